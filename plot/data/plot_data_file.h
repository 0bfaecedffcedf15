// The plot data of one input .cnv file: its columns (the header's named columns, then
// synthetic scan-count and elapsed-time columns when the file has none, then the derived
// salinity and sigma-theta pairs of TS plots), their spans and measured ranges, and the
// buffers of the columns a plot needs, filled by one streaming pass over the scans.
//
// Buffers are shared, reference-counted arrays. A read fills new arrays and only then puts
// them in place, and never writes into an array it has handed out, so a chart that holds
// the arrays of the last run (ShareFloatBuffer, ShareDoubleBuffer) keeps showing them
// while the worker reads again. The stream is open only inside Open, ReadHeader and
// ReadScans.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/quantity/calc_array.h"
#include "platform/window/window_handle.h"
#include "plot/data/plot_header.h"
#include "plot/data/plot_scan_options.h"

class CPlotDataFile {
 public:
  using FloatData = std::shared_ptr<const std::vector<float>>;
  using DoubleData = std::shared_ptr<const std::vector<double>>;

  CPlotDataFile() = default;
  CPlotDataFile(const CPlotDataFile&) = delete;
  CPlotDataFile& operator=(const CPlotDataFile&) = delete;

  // Checks that the file can be read and takes its path, dropping every earlier column.
  // A failure with showError shows "<path> could not be opened." ("Converted File Error").
  bool Open(const std::string& path, bool showError);
  // Reads the header: columns, spans, start time, bad flag, file type. A failure shows
  // "<reason> in <file name>." ("Converted File Error") and keeps the earlier columns.
  bool ReadHeader();

  // Progress goes to `window` (WM_PROGRESS_RANGE, WM_PROGRESS_POS, WM_DERIVED_RANGE);
  // the read ends early, keeping its points, when *stopFlag becomes nonzero.
  void SetProgressTarget(HWND window, std::atomic<int>* stopFlag);
  void SetScanOptions(const SPlotScanOptions& options) { options_ = options; }
  const SPlotScanOptions& GetScanOptions() const { return options_; }

  // Buffers of the columns a plot needs: float (isFloat) or double, one entry per scan.
  void AllocateBuffer(int column, bool isFloat);
  void FreeBuffer(int column);
  void FreeAllBuffers();
  bool HasBuffer(int column) const;
  bool IsFloatBuffer(int column) const;
  // The column's data of the last read (GetPointCount entries); null when the column has
  // no buffer of that kind. Valid until the next read or free; charts keep the shared form.
  const float* GetFloatBuffer(int column) const;
  const double* GetDoubleBuffer(int column) const;
  FloatData ShareFloatBuffer(int column) const;
  DoubleData ShareDoubleBuffer(int column) const;

  // Fills the buffers from the scans (scan options applied). A failure shows its reason
  // ("Process Error"); a stopped read keeps its points and succeeds.
  bool ReadScans();

  // ---- The file and its columns ----
  const std::string& GetPath() const { return path_; }
  std::string GetFileName() const;
  CCalc* GetColumn(int i) const { return columns_.GetAt(i); }
  int GetHeaderColumnCount() const { return headerColumns_; }
  int GetColumnCount() const { return columns_.GetSize(); }
  castflow::PlotFileType GetFileType() const { return fileType_; }
  int GetValueCount() const { return nvalues_; }  // the header's nvalues
  float GetBadFlag() const { return badFlag_; }
  double GetInterval() const { return interval_; }  // seconds per scan; 0 when not in seconds
  const struct tm& GetStartTime() const { return startTime_; }
  bool HasScanCountColumn() const { return hasScanCount_; }
  bool HasElapsedTimeColumn() const { return hasElapsedTime_; }
  int GetPointCount() const { return pointCount_; }
  bool IsPartialRead() const { return partialRead_; }
  // Rows of the last read passed over as damaged (their points are bad values).
  long long GetDamagedRowCount() const { return damagedRows_; }
  int GetDuplicateNumber(int i) const;
  bool IsDerivedColumn(int i) const;
  // Derived columns of sensor pair j (0 primary, 1 secondary); -1 when absent.
  int GetPressureColumn() const { return pressureColumn_; }
  int GetDerivedSalinityColumn(int j) const { return (j == 0 || j == 1) ? pairs_[j].salinity : -1; }
  int GetDerivedDensityColumn(int j) const { return (j == 0 || j == 1) ? pairs_[j].density : -1; }

  // The header's span of column i (for a derived column its range).
  double GetSpanMin(int i) const;
  double GetSpanMax(int i) const;
  // The range measured by the last read when it was partial and buffered the column, else
  // the span.
  double GetRangeMin(int i) const;
  double GetRangeMax(int i) const;

  // The first of the first n header columns (n 0: all) of that calc id and, when ordinal
  // is not negative, that ordinal; -1 when none.
  int FindColumn(int calcId, int ordinal = -1, int n = 0) const;
  int FindPressure(int n = 0) const;                 // ids 64, 65, 67, 95, ordinal 0
  int FindTemperature(int ordinal, int n = 0) const;  // ids 115, 81, 116, 97
  // The first column of all whose variable, duplicate number and derived flag all match.
  int FindAxisColumn(int calcId, int unitId, int ordinal, int duplicateNumber, bool derived) const;
  // "Derived " for derived columns, the variable's full name, then ", 1st", ", 2nd" ...
  std::string GetDisplayName(int i) const;

  // Frees every buffer and empties the columns (without force only when there are any).
  void Clear(bool force);

 private:
  struct ColumnState {
    double spanMin = 0.0, spanMax = 0.0;  // header span, or set for synthetic and derived
    double dataMin = 0.0, dataMax = 0.0;  // measured by the last read
    bool measured = false;                // the last read had a buffer for the column
    bool isFloat = true;
    std::shared_ptr<std::vector<float>> floats;
    std::shared_ptr<std::vector<double>> doubles;
    int duplicate = 0;
  };
  struct DerivedPair {
    int temperature = -1, conductivity = -1, salinity = -1, density = -1;
    int temperatureUnit = -1, conductivityUnit = -1;
  };
  friend class CPlotScanReader;

  bool ValidColumn(int i) const { return i >= 0 && i < static_cast<int>(state_.size()); }
  void TakeHeader(castflow::PlotHeader& header);
  void AddColumn(std::unique_ptr<CCalc> calc, double spanMin, double spanMax);
  void NumberDuplicates();
  // Entries a buffer needs: nvalues, but no more rows than the file can hold.
  std::size_t BufferLength() const;
  bool Fail(const std::string& text, const char* caption) const;

  std::string path_;
  CCalcArray columns_;
  std::vector<ColumnState> state_;
  int headerColumns_ = 0;
  castflow::PlotFileType fileType_ = castflow::kPlotFileUnknown;
  int nvalues_ = 0;
  float badFlag_ = 0.0f;
  double interval_ = 0.0;
  struct tm startTime_ = {};
  bool hasScanCount_ = false;
  bool hasElapsedTime_ = false;
  std::int64_t dataOffset_ = 0;
  std::int64_t fileLength_ = 0;
  int pressureColumn_ = -1;
  int pressureUnit_ = -1;
  DerivedPair pairs_[2];
  SPlotScanOptions options_;
  HWND progressWindow_ = nullptr;
  std::atomic<int>* stopFlag_ = nullptr;
  int pointCount_ = 0;
  bool partialRead_ = false;
  long long damagedRows_ = 0;
  // Guards the buffer slots: the worker puts new arrays in place while the window may
  // take shares of the old ones.
  mutable std::mutex buffers_;
};
