// One streaming pass over the scans of a plot data file: only the fields of buffered
// columns, the flag and the inputs of a needed derived pair are parsed.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/cnv_input/cnv_input.h"
#include "framework/cnv/cnv_values.h"
#include "platform/msgbox/message_box.h"
#include "plot/data/plot_data_file.h"
#include "plot/data/plot_messages.h"
#include "plot/data/seawater_inputs.h"

namespace {

constexpr const char* kProcessErrorCaption = "Process Error";
constexpr int kFlagId = 20;
constexpr int kValueWidth = 11;
// An ASCII row longer than the engines take is damage, not data.
using castflow::kMaxRowLength;

// Where one column's values of this read go, and the range of its good values.
struct Sink {
  int column = -1;
  std::shared_ptr<std::vector<float>> floats;
  std::shared_ptr<std::vector<double>> doubles;
  double min = 0.0, max = 0.0;
  bool any = false;

  void Store(std::size_t point, double value, bool bad) {
    if (floats) (*floats)[point] = static_cast<float>(value);
    else (*doubles)[point] = value;
    if (bad) return;
    if (!any || value < min) min = value;
    if (!any || value > max) max = value;
    any = true;
  }
};

}  // namespace

class CPlotScanReader {
 public:
  explicit CPlotScanReader(CPlotDataFile& file) : f_(file) {}
  bool Run();

 private:
  bool Fail(const std::string& text) const {
    MessageBox(nullptr, text.c_str(), kProcessErrorCaption, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Reads the next row into values_ (fields not parsed stay bad); false at the end. A
  // damaged row is read as bad values and counted.
  bool ReadRow();
  // False when the row is damaged: a NUL byte, not one value a column, a field that does not read.
  bool ParseAsciiRow(std::string_view row);
  double Clean(double value) const {
    if (!std::isfinite(value) || std::fabs(value - bad_) <= 5e-35) return bad_;
    return value;
  }
  bool Stopped() const { return f_.stopFlag_ != nullptr && f_.stopFlag_->load() != 0; }

  CPlotDataFile& f_;
  castflow::CnvInput in_;
  castflow::RowValueReader reader_;  // of the fields and tokens of each column
  int columns_ = 0;              // header columns
  double bad_ = 0.0;
  std::vector<int> parsed_;      // header columns whose fields are read
  std::vector<double> values_;   // the current row, one entry per header column
  std::vector<std::string_view> tokens_;
  long long damaged_ = 0;        // rows passed over as damaged
  bool cutShort_ = false;        // a row too long to be data ended the read
};

bool CPlotScanReader::ReadRow() {
  if (f_.fileType_ == castflow::kPlotFileBinary) {
    std::size_t available = 0;
    const char* record = in_.ReadBytes(static_cast<std::size_t>(columns_) * 4, &available);
    if (record == nullptr) {
      if (available > 0) ++damaged_;  // a record cut short by the end of the file
      return false;
    }
    for (int c : parsed_) {
      values_[c] = Clean(castflow::DecodeBinaryValue(record + 4 * c, f_.columns_.GetAt(c)->GetCalcID(), bad_));
    }
    return true;
  }
  std::string_view row;
  const castflow::LineStatus status = in_.ReadLine(row, kMaxRowLength);
  if (status == castflow::LineStatus::kEnd) return false;
  if (status == castflow::LineStatus::kTooLong) {
    // No row of data is that long; the reader cannot get past it.
    ++damaged_;
    cutShort_ = true;
    return false;
  }
  if (status == castflow::LineStatus::kNoCrLf && row.empty()) return false;
  if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
  if (!ParseAsciiRow(row)) ++damaged_;
  return true;
}

bool CPlotScanReader::ParseAsciiRow(std::string_view row) {
  double value = 0.0;
  if (row.find('\0') != std::string_view::npos) {
    for (int c : parsed_) values_[c] = bad_;
    return false;
  }
  bool sound = true;
  if (row.size() == static_cast<std::size_t>(columns_) * kValueWidth) {
    // The suite's fixed layout: a field that does not read is bad, its neighbours are not.
    for (int c : parsed_) {
      const bool read =
          reader_.ReadText(row.substr(static_cast<std::size_t>(c) * kValueWidth, kValueWidth), c, &value);
      values_[c] = read ? Clean(value) : bad_;
      sound &= read;
    }
    return sound;
  }
  // Values separated by blanks; a row without exactly one value a column is bad throughout.
  tokens_.clear();
  std::size_t i = 0;
  while (i < row.size()) {
    while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) ++i;
    if (i == row.size()) break;
    const std::size_t start = i;
    while (i < row.size() && row[i] != ' ' && row[i] != '\t') ++i;
    tokens_.push_back(row.substr(start, i - start));
  }
  const bool whole = tokens_.size() == static_cast<std::size_t>(columns_);
  for (int c : parsed_) {
    const bool read = whole && reader_.ReadText(tokens_[c], c, &value);
    values_[c] = read ? Clean(value) : bad_;
    sound &= read;
  }
  return sound && whole;
}

bool CPlotScanReader::Run() {
  const SPlotScanOptions& options = f_.options_;
  const std::string name = f_.GetFileName();
  const int skipAtStart = std::max(0, options.SkipAtStart);
  const long long n = static_cast<long long>(f_.nvalues_) - skipAtStart;
  if (n < 1) return Fail("'Scans to skip at start' is greater than the number of scans in " + name + ".");
  const long long toRead = (options.ScansToProcess <= 0 || options.ScansToProcess > n) ? n : options.ScansToProcess;
  const int step = std::max(0, options.SkipBetweenPoints);
  if (step != 0 && toRead / step == 0) {
    return Fail("'Scans to skip between points' is greater than the number of scans to process in " + name + ".");
  }
  const bool partial = toRead < f_.nvalues_ || step != 0;

  columns_ = f_.headerColumns_;
  bad_ = f_.badFlag_;
  if (columns_ <= 0 || !in_.Open(f_.path_) || !in_.Seek(f_.dataOffset_)) {
    return Fail(f_.path_ + " could not be opened.");
  }
  // Past the scans skipped at the start.
  if (f_.fileType_ == castflow::kPlotFileBinary) {
    in_.Seek(f_.dataOffset_ + static_cast<std::int64_t>(skipAtStart) * columns_ * 4);
  } else {
    std::string_view row;
    for (int i = 0; i < skipAtStart; ++i) {
      if (in_.ReadLine(row, kMaxRowLength) != castflow::LineStatus::kLine) break;
    }
  }

  // New arrays for every buffered column, so that arrays handed out stay as they are.
  const long long possible = step != 0 ? (toRead + step - 1) / step : toRead;
  const std::size_t length = std::min<std::size_t>(f_.BufferLength(), static_cast<std::size_t>(possible));
  std::vector<Sink> sinks(f_.state_.size());
  std::vector<Sink*> headerSinks, syntheticSinks;
  {
    std::lock_guard<std::mutex> lock(f_.buffers_);
    for (std::size_t c = 0; c < f_.state_.size(); ++c) {
      const auto& state = f_.state_[c];
      if (!state.floats && !state.doubles) continue;
      Sink& sink = sinks[c];
      sink.column = static_cast<int>(c);
      if (state.floats) sink.floats = std::make_shared<std::vector<float>>(length, 0.0f);
      else sink.doubles = std::make_shared<std::vector<double>>(length, 0.0);
    }
  }
  const int flagColumn = f_.FindColumn(kFlagId);
  const bool hideBad = options.PlotBadScans == 0 && flagColumn >= 0;
  bool needPair[2] = {false, false};
  for (int j = 0; j < 2; ++j) {
    const auto& pair = f_.pairs_[j];
    needPair[j] = pair.salinity >= 0 && (sinks[pair.salinity].column >= 0 || sinks[pair.density].column >= 0);
  }
  std::vector<bool> parse(columns_, false);
  for (int c = 0; c < columns_; ++c) {
    if (sinks[c].column >= 0) {
      parse[c] = true;
      headerSinks.push_back(&sinks[c]);
    }
  }
  if (hideBad) parse[flagColumn] = true;
  for (int j = 0; j < 2; ++j) {
    if (!needPair[j]) continue;
    parse[f_.pressureColumn_] = parse[f_.pairs_[j].temperature] = parse[f_.pairs_[j].conductivity] = true;
  }
  for (int c = 0; c < columns_; ++c) {
    if (parse[c]) parsed_.push_back(c);
  }
  values_.assign(columns_, bad_);
  // Synthetic columns: the scan count, then elapsed seconds, minutes and hours.
  const int firstSynthetic = columns_;
  int syntheticCount = 0;
  for (int c = firstSynthetic; c < f_.GetColumnCount() && !f_.IsDerivedColumn(c); ++c) ++syntheticCount;
  for (int c = firstSynthetic; c < firstSynthetic + syntheticCount; ++c) {
    if (sinks[c].column >= 0) syntheticSinks.push_back(&sinks[c]);
  }

  SendMessage(f_.progressWindow_, WM_PROGRESS_RANGE, 0, 100);
  const long long every = std::max<long long>(1, toRead / 100);
  int percent = 0;
  bool stopped = false;
  std::size_t point = 0;
  for (long long i = 0; i < toRead && point < length; ++i) {
    if (!ReadRow()) break;
    if (step == 0 || i % step == 0) {
      const bool hidden = hideBad && values_[flagColumn] == bad_;
      for (Sink* sink : headerSinks) {
        const double value = hidden ? bad_ : values_[sink->column];
        sink->Store(point, value, value == bad_);
      }
      for (Sink* sink : syntheticSinks) {
        const long long scan = skipAtStart + i;
        double value;
        const int k = sink->column - firstSynthetic - (f_.hasScanCount_ ? 0 : 1);
        if (k < 0) value = static_cast<double>(scan + 1);
        else value = static_cast<double>(scan) * f_.interval_ / std::pow(60.0, k);
        sink->Store(point, hidden ? bad_ : value, hidden);
      }
      for (int j = 0; j < 2; ++j) {
        if (!needPair[j]) continue;
        const auto& pair = f_.pairs_[j];
        const double p = values_[f_.pressureColumn_], t = values_[pair.temperature], c = values_[pair.conductivity];
        const bool bad = hidden || p == bad_ || t == bad_ || c == bad_;
        castflow::DerivedPoint derived{bad_, bad_};
        if (!bad) {
          derived = castflow::ComputeDerivedPoint(castflow::PressureInDecibars(p, f_.pressureUnit_),
                                                  castflow::TemperatureIpts68(t, pair.temperatureUnit),
                                                  castflow::ConductivitySiemens(c, pair.conductivityUnit));
        }
        if (sinks[pair.salinity].column >= 0) sinks[pair.salinity].Store(point, derived.salinity, bad);
        if (sinks[pair.density].column >= 0) sinks[pair.density].Store(point, derived.sigmaTheta, bad);
      }
      ++point;
    }
    if ((i + 1) % every == 0) {
      if (Stopped()) {
        stopped = true;
        break;
      }
      percent = std::min(percent + 1, 100);
      SendMessage(f_.progressWindow_, WM_PROGRESS_POS, static_cast<WPARAM>(percent), 0);
    }
  }
  in_.Close();
  if (!stopped) SendMessage(f_.progressWindow_, WM_PROGRESS_POS, 100, 0);
  f_.damagedRows_ = damaged_;
  if (damaged_ > 0) {
    // The picture leaves these rows out: the page shows it and writes it on standard error.
    std::string notice = name + ": " + std::to_string(damaged_) + (damaged_ == 1 ? " row" : " rows") +
                         " passed over as damaged";
    if (cutShort_) notice += "; the read ended at a row too long to be data";
    SendMessage(f_.progressWindow_, WM_PROCESS_NOTICE, reinterpret_cast<WPARAM>(notice.c_str()), 0);
  }

  // Put the new arrays in place with their ranges.
  {
    std::lock_guard<std::mutex> lock(f_.buffers_);
    for (auto& state : f_.state_) state.measured = false;
    for (Sink& sink : sinks) {
      if (sink.column < 0) continue;
      auto& state = f_.state_[sink.column];
      if (sink.floats) sink.floats->resize(point);
      if (sink.doubles) sink.doubles->resize(point);
      state.floats = sink.floats;
      state.doubles = sink.doubles;
      state.dataMin = sink.any ? sink.min : 0.0;
      state.dataMax = sink.any ? sink.max : 0.0;
      state.measured = true;
      if (f_.IsDerivedColumn(sink.column)) {
        state.spanMin = state.dataMin;
        state.spanMax = state.dataMax;
      }
    }
  }
  f_.pointCount_ = static_cast<int>(point);
  f_.partialRead_ = partial;
  for (int j = 0; j < 2; ++j) {
    if (!needPair[j]) continue;
    for (int column : {f_.pairs_[j].salinity, f_.pairs_[j].density}) {
      if (sinks[column].column >= 0) SendMessage(f_.progressWindow_, WM_DERIVED_RANGE, static_cast<WPARAM>(column), 0);
    }
  }
  return true;
}

bool CPlotDataFile::ReadScans() {
  CPlotScanReader reader(*this);
  return reader.Run();
}
