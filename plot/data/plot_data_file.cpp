/*
 * Turns a parsed .cnv header into a table of columns and manages the value arrays attached to
 * them. Opening takes a path, reading the header rebuilds the table, and only then can buffers be
 * allocated, because their length depends on the header's counts, the file type and the file
 * length. Column objects and their states sit in two parallel arrays, so one index serves both.
 * Lookups, spans and display names work from that table, while the buffer slots are reached under
 * a mutex.
 */
#include "plot/data/plot_data_file.h"

#include <filesystem>

#include "framework/cnv_input/cnv_input.h"
#include "platform/msgbox/message_box.h"
#include "platform/quantity/calc_ids.h"
#include "platform/quantity/unit_table.h"

namespace {

using castflow::PlotHeader;

constexpr const char* kFileErrorCaption = "Converted File Error";

// The file opens for reading (a directory does not).
bool CanRead(const std::string& path) {
  castflow::CnvInput in;
  return !path.empty() && in.Open(path);
}

// Calc ids of the columns the reader treats specially.
using castflow::kConductivityCalcId;
using castflow::kDensityCalcId;
using castflow::kElapsedTimeCalcId;
using castflow::kSalinityCalcId;
using castflow::kScanCountCalcId;
using castflow::kUnitHours;
using castflow::kUnitMinutes;
using castflow::kUnitSeconds;
using castflow::kUnitSigmaTheta;
// Elapsed-time units of the synthetic columns: seconds, minutes, hours.
constexpr int kElapsedUnits[3] = {kUnitSeconds, kUnitMinutes, kUnitHours};

}  // namespace

std::string CPlotDataFile::GetFileName() const { return std::filesystem::path(path_).filename().string(); }

// The result is false in every case, so a caller can report and return in one statement.
bool CPlotDataFile::Fail(const std::string& text, const char* caption) const {
  MessageBox(nullptr, text.c_str(), caption, MB_OK | MB_ICONWARNING);
  return false;
}

bool CPlotDataFile::Open(const std::string& path, bool showError) {
  // The test comes before anything is cleared, so a path that cannot be read leaves the previous
  // file's path and columns in place.
  if (!CanRead(path)) {
    if (showError) Fail(path + " could not be opened.", kFileErrorCaption);
    return false;
  }
  Clear(true);
  path_ = path;
  return true;
}

bool CPlotDataFile::ReadHeader() {
  castflow::CnvInput in;
  // Open keeps only the path, so the file is opened anew here and may have vanished in between.
  if (path_.empty() || !in.Open(path_)) return Fail(path_ + " could not be opened.", kFileErrorCaption);
  // The header is read into a record of its own: a failure leaves the earlier columns.
  PlotHeader header;
  std::string error;
  if (!castflow::ReadPlotHeader(in, &header, &error)) {
    return Fail(error + " in " + GetFileName() + ".", kFileErrorCaption);
  }
  // Stored only after the header parsed, so that a failure leaves the length that belongs to the
  // earlier columns. BufferLength needs it later, and the Clear inside TakeHeader does not reset
  // it.
  fileLength_ = in.Length();
  TakeHeader(header);
  return true;
}

// Adds to both parallel arrays in one step. ValidColumn tests only the size of state_, so a column
// added to columns_ alone would be refused by the accessors, and later indexes would no longer
// match.
void CPlotDataFile::AddColumn(std::unique_ptr<CCalc> calc, double spanMin, double spanMax) {
  columns_.Add(std::move(calc));
  ColumnState state;
  state.spanMin = spanMin;
  state.spanMax = spanMax;
  state_.push_back(std::move(state));
}

// Column order matters here: the header's columns come first, so that an index below
// headerColumns_ means a column stored in the file, and the synthetic and derived ones follow.
void CPlotDataFile::TakeHeader(PlotHeader& header) {
  Clear(true);
  nvalues_ = header.nvalues;
  badFlag_ = header.badFlag;
  interval_ = header.interval;
  startTime_ = header.startTime;
  fileType_ = header.fileType;
  dataOffset_ = header.dataOffset;
  headerColumns_ = header.columns.GetSize();
  for (int i = 0; i < headerColumns_; ++i) {
    // The header record dies with ReadHeader, so the table gets clones of its own. Indexing the
    // spans by column is valid because ReadPlotHeader succeeds only with one span per named
    // column.
    AddColumn(header.columns.GetAt(i)->Clone(), header.spanMin[i], header.spanMax[i]);
  }
  // Both flags tell whether the header itself has the column; they stay false when a synthetic one
  // is added below.
  hasScanCount_ = FindColumn(kScanCountCalcId) >= 0;
  hasElapsedTime_ = FindColumn(kElapsedTimeCalcId) >= 0;
  if (!hasScanCount_) AddColumn(CreateCalcObject(kScanCountCalcId), 1.0, nvalues_);
  if (interval_ > 0.0 && !hasElapsedTime_) {
    // The divisor runs 1, 60, 3600 in step with the units. With 7200 scans at 0.5 seconds the
    // three spans end at 3600 seconds, 60 minutes and 1 hour.
    double divisor = 1.0;
    for (int unit : kElapsedUnits) {
      std::unique_ptr<CCalc> calc = CreateCalcObject(kElapsedTimeCalcId);
      calc->SetUnitID(unit);
      AddColumn(std::move(calc), 0.0, nvalues_ * interval_ / divisor);
      divisor *= 60.0;
    }
  }
  // Derived salinity and sigma-theta for each sensor pair with pressure, temperature and
  // conductivity.
  pressureColumn_ = FindPressure(headerColumns_);
  if (pressureColumn_ >= 0) {
    pressureUnit_ = columns_.GetAt(pressureColumn_)->GetUnitID();
    for (int j = 0; j < 2; ++j) {
      DerivedPair& pair = pairs_[j];
      pair.temperature = FindTemperature(j, headerColumns_);
      pair.conductivity = FindColumn(kConductivityCalcId, j, headerColumns_);
      if (pair.temperature < 0 || pair.conductivity < 0) {
        // Resets the whole pair, so a temperature found without its conductivity does not leave a
        // half-filled pair behind.
        pair = DerivedPair();
        continue;
      }
      pair.temperatureUnit = columns_.GetAt(pair.temperature)->GetUnitID();
      pair.conductivityUnit = columns_.GetAt(pair.conductivity)->GetUnitID();
      std::unique_ptr<CCalc> salinity = CreateCalcObject(kSalinityCalcId);
      salinity->SetOrdinal(j);
      // The size before the add is the index the new column is about to get; the density below
      // relies on the same order.
      pair.salinity = columns_.GetSize();
      AddColumn(std::move(salinity), 0.0, 0.0);
      std::unique_ptr<CCalc> density = CreateCalcObject(kDensityCalcId);
      density->SetOrdinal(j);
      density->SetUnitID(kUnitSigmaTheta);
      pair.density = columns_.GetSize();
      AddColumn(std::move(density), 0.0, 0.0);
    }
  }
  NumberDuplicates();
}

// Numbers equal header columns 1, 2, 3 in file order and leaves a column without an equal at 0. If
// columns 0, 2 and 5 are equal, column 0 finds the others and gives them 2 and 3, then takes 1
// itself because next has moved past 2. Columns already numbered are skipped, since they belong to
// an earlier group.
void CPlotDataFile::NumberDuplicates() {
  for (int i = 0; i < headerColumns_; ++i) {
    if (state_[i].duplicate != 0) continue;
    int next = 2;
    for (int k = i + 1; k < headerColumns_; ++k) {
      if (state_[k].duplicate == 0 && CalcObjectsEqual(*columns_.GetAt(i), *columns_.GetAt(k))) {
        state_[k].duplicate = next++;
      }
    }
    if (next > 2) state_[i].duplicate = 1;
  }
}

// Only the pointer to the flag is kept, so the flag must outlive the reads that use it.
void CPlotDataFile::SetProgressTarget(HWND window, std::atomic<int>* stopFlag) {
  progressWindow_ = window;
  stopFlag_ = stopFlag;
}

std::size_t CPlotDataFile::BufferLength() const {
  // Besides sparing an empty allocation, this keeps the binary row size below from being a zero
  // divisor.
  if (nvalues_ <= 0 || headerColumns_ <= 0) return 0;
  const std::int64_t bytes = std::max<std::int64_t>(0, fileLength_ - dataOffset_);
  // A binary row is 4 bytes a column; the shortest ASCII row is one character a value,
  // blanks between them and CR LF.
  const std::int64_t rowBytes = fileType_ == castflow::kPlotFileBinary ? 4LL * headerColumns_ : 2LL * headerColumns_ + 1;
  // The extra row covers a last one cut short or lacking its line end. Three ASCII columns need at
  // least 7 bytes a row, so 19 bytes give 2 full rows, and the added one makes room for a third
  // without CR LF.
  const std::int64_t rows = bytes / rowBytes + 1;
  // A header that claims far more scans than the file has bytes for therefore does not lead to a
  // huge allocation.
  return static_cast<std::size_t>(std::min<std::int64_t>(nvalues_, rows));
}

void CPlotDataFile::AllocateBuffer(int column, bool isFloat) {
  if (!ValidColumn(column)) return;
  std::lock_guard<std::mutex> lock(buffers_);
  ColumnState& state = state_[column];
  // A change of kind drops the old array, so a column holds floats or doubles but not both. Asking
  // again for the same kind keeps the existing array and its values.
  if (state.isFloat != isFloat) {
    state.floats.reset();
    state.doubles.reset();
  }
  state.isFloat = isFloat;
  if (isFloat && !state.floats) state.floats = std::make_shared<std::vector<float>>(BufferLength(), 0.0f);
  if (!isFloat && !state.doubles) state.doubles = std::make_shared<std::vector<double>>(BufferLength(), 0.0);
}

void CPlotDataFile::FreeBuffer(int column) {
  if (!ValidColumn(column)) return;
  std::lock_guard<std::mutex> lock(buffers_);
  state_[column].floats.reset();
  state_[column].doubles.reset();
}

void CPlotDataFile::FreeAllBuffers() {
  std::lock_guard<std::mutex> lock(buffers_);
  for (ColumnState& state : state_) {
    state.floats.reset();
    state.doubles.reset();
  }
}

bool CPlotDataFile::HasBuffer(int column) const {
  if (!ValidColumn(column)) return false;
  std::lock_guard<std::mutex> lock(buffers_);
  return state_[column].floats != nullptr || state_[column].doubles != nullptr;
}

bool CPlotDataFile::IsFloatBuffer(int column) const { return ValidColumn(column) && state_[column].isFloat; }

// The local share ends on return, so the raw pointer lives only as long as the slot or another
// holder keeps the array.
const float* CPlotDataFile::GetFloatBuffer(int column) const {
  FloatData data = ShareFloatBuffer(column);
  return data ? data->data() : nullptr;
}

const double* CPlotDataFile::GetDoubleBuffer(int column) const {
  DoubleData data = ShareDoubleBuffer(column);
  return data ? data->data() : nullptr;
}

CPlotDataFile::FloatData CPlotDataFile::ShareFloatBuffer(int column) const {
  if (!ValidColumn(column)) return nullptr;
  std::lock_guard<std::mutex> lock(buffers_);
  return state_[column].floats;
}

CPlotDataFile::DoubleData CPlotDataFile::ShareDoubleBuffer(int column) const {
  if (!ValidColumn(column)) return nullptr;
  std::lock_guard<std::mutex> lock(buffers_);
  return state_[column].doubles;
}

int CPlotDataFile::GetDuplicateNumber(int i) const { return ValidColumn(i) ? state_[i].duplicate : 0; }

// A missing pair holds -1 in its indexes; the test against headerColumns_ has already turned
// negative arguments away, so -1 cannot match.
bool CPlotDataFile::IsDerivedColumn(int i) const {
  if (i < headerColumns_ || !ValidColumn(i)) return false;
  for (const DerivedPair& pair : pairs_) {
    if (i == pair.salinity || i == pair.density) return true;
  }
  return false;
}

// Derived columns are created with a span of 0 to 0, as the header has none for them, so they go
// through the range, which can hold measured values.
double CPlotDataFile::GetSpanMin(int i) const {
  if (!ValidColumn(i)) return 0.0;
  return IsDerivedColumn(i) ? GetRangeMin(i) : state_[i].spanMin;
}

double CPlotDataFile::GetSpanMax(int i) const {
  if (!ValidColumn(i)) return 0.0;
  return IsDerivedColumn(i) ? GetRangeMax(i) : state_[i].spanMax;
}

double CPlotDataFile::GetRangeMin(int i) const {
  if (!ValidColumn(i)) return 0.0;
  return partialRead_ && state_[i].measured ? state_[i].dataMin : state_[i].spanMin;
}

double CPlotDataFile::GetRangeMax(int i) const {
  if (!ValidColumn(i)) return 0.0;
  return partialRead_ && state_[i].measured ? state_[i].dataMax : state_[i].spanMax;
}

// Searches header columns only, so synthetic and derived columns are not found here; an n beyond
// the header count is cut to it.
int CPlotDataFile::FindColumn(int calcId, int ordinal, int n) const {
  const int count = (n <= 0 || n > headerColumns_) ? headerColumns_ : n;
  for (int i = 0; i < count; ++i) {
    const CCalc* calc = columns_.GetAt(i);
    if (calc->GetCalcID() == calcId && (ordinal < 0 || calc->GetOrdinal() == ordinal)) return i;
  }
  return -1;
}

// The order of the ids is a preference that outranks file order: with id 95 in column 0 and id 64
// in column 4, the result is 4.
int CPlotDataFile::FindPressure(int n) const {
  for (int id : {64, 65, 67, 95}) {
    const int found = FindColumn(id, 0, n);
    if (found >= 0) return found;
  }
  return -1;
}

int CPlotDataFile::FindTemperature(int ordinal, int n) const {
  for (int id : {115, 81, 116, 97}) {
    const int found = FindColumn(id, ordinal, n);
    if (found >= 0) return found;
  }
  return -1;
}

// Unlike FindColumn this covers synthetic and derived columns too. The derived flag separates a
// salinity stored in the file from a computed one with the same id, unit and ordinal.
int CPlotDataFile::FindAxisColumn(int calcId, int unitId, int ordinal, int duplicateNumber, bool derived) const {
  for (int i = 0; i < GetColumnCount(); ++i) {
    const CCalc* calc = columns_.GetAt(i);
    if (calc->GetCalcID() == calcId && calc->GetUnitID() == unitId && calc->GetOrdinal() == ordinal &&
        state_[i].duplicate == duplicateNumber && IsDerivedColumn(i) == derived)
      return i;
  }
  return -1;
}

std::string CPlotDataFile::GetDisplayName(int i) const {
  if (!ValidColumn(i)) return std::string();
  std::string name = IsDerivedColumn(i) ? "Derived " : "";
  name += columns_.GetAt(i)->FullName();
  switch (state_[i].duplicate) {
    case 0: break;
    case 1: name += ", 1st"; break;
    case 2: name += ", 2nd"; break;
    case 3: name += ", 3rd"; break;
    default: name += ", " + std::to_string(state_[i].duplicate) + "th"; break;
  }
  return name;
}

// The path is left alone, because TakeHeader clears while the path is still needed. Arrays shared
// with a chart survive, since only this object's references are dropped.
void CPlotDataFile::Clear(bool force) {
  if (!force && columns_.IsEmpty()) return;
  {
    std::lock_guard<std::mutex> lock(buffers_);
    state_.clear();
  }
  Empty(columns_);
  headerColumns_ = 0;
  fileType_ = castflow::kPlotFileUnknown;
  nvalues_ = 0;
  hasScanCount_ = hasElapsedTime_ = false;
  pressureColumn_ = pressureUnit_ = -1;
  pairs_[0] = pairs_[1] = DerivedPair();
  pointCount_ = 0;
  partialRead_ = false;
}
