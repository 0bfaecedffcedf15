// Axis ranges and data transformations of the plot window: the range every axis is drawn
// with, overlay offsets, reversed axes, extra X axes re-expressed in another axis's scale,
// and date/time X axes as serial dates. Built over the run's working setup, the plot data
// files, the column bound to each of the five axes (the same index in every file) and the
// file shown; the plot window owns it. No Qt.
#pragma once

#include <array>
#include <vector>

#include "plot/ranges/axis_data.h"
#include "plot/ranges/serial_date.h"

class CChartViewPsu;
class CAxis;
class CPlotDataFile;

class CAxisRanges {
 public:
  static constexpr double kLogFloor = 1e-8;

  CAxisRanges(const CChartViewPsu& setup, std::vector<const CPlotDataFile*> files, std::array<int, 5> columns,
              int currentFile);
  void SetCurrentFile(int file) { current_ = file; }
  int GetCurrentFile() const { return current_; }
  // The plot type in effect: an overlay type shown with one file is drawn as its plain type.
  int GetEffectivePlotType() const;
  bool IsOverlay() const;

  // The range of axis k (TS axes for TS plots) as handed to the chart, unreversed.
  double GetAxisMinimum(int k) const;
  double GetAxisMaximum(int k) const;
  // Value v of axis `from` in the coordinates of axis `to`. A source range of zero width
  // gives the middle of the target; a value at or below 0 on a log axis gives the bad flag.
  double MapAxisValue(int from, int to, double v) const;

  // The data of axis k in file j as the reader holds them.
  CAxisData AxisData(int j, int k) const;
  // Transformations into owned copies; bad values stay as they are.
  // File j of an overlay shifted by Offset[k-1] x j (unchanged data for j 0 or offset 0).
  CAxisData ApplyOverlayOffset(const CAxisData& data, int k, int j) const;
  // Every value negated (reversed axes).
  static CAxisData NegateAxisData(const CAxisData& data);
  // Values of axis `from` re-expressed in the coordinates of axis `to` (data of a reversed
  // linear axis already negated); unchanged data when both ranges are the same.
  CAxisData MapAxisData(int to, int from, const CAxisData& data) const;
  static CAxisData MakeDoubleCopy(const CAxisData& data);

  // ---- Date/time X axis ----
  // Plot type 0 (effective), X variable a time (84, 85, 117), axis 0 linear with automatic
  // divisions and not reversed.
  bool IsDateTimeAllowed() const;
  // Allowed and ShowDateTime set.
  bool IsDateTimeOn() const;
  // The X data of file j as serial dates (an owned double copy).
  CAxisData ConvertTimeAxisData(const CAxisData& data, int j) const;
  // One X value (data or range end) of file j as a serial date.
  double ToSerialDate(double value, int j) const;
  // Elapsed time of the current file's axis 0 (in its unit) from and to serial dates.
  double SerialDateToElapsed(double serial) const;
  double ElapsedToSerialDate(double value) const;

 private:
  const CAxis& PlotAxis(int k) const;
  const CPlotDataFile* File(int j) const;
  int FileCount() const { return static_cast<int>(files_.size()); }
  // Data range of axis k: the current file's, or over all files with overlay.
  bool DataRange(int k, double* low, double* high) const;
  // Serial date where elapsed time 0 of file j lies, and days per unit of its X column.
  double ElapsedOrigin(int j) const;
  double DaysPerUnit(int j) const;
  int XCalcId(int j) const;
  double BadFlag() const;

  const CChartViewPsu& setup_;
  std::vector<const CPlotDataFile*> files_;
  std::array<int, 5> columns_;
  int current_;
};
