// What the plot window keeps per view for building its charts: one chart and one refresh
// flag per input file, the settings the shown chart was built with, its zoom, the
// date/time flags of the X axis, the highlighted legend cell, the contour box and the TS
// zoom flags. The plot window owns it; everything starts as at the window's creation.
#pragma once

#include <QPointer>

#include <array>
#include <string>
#include <vector>

#include "plot/builder/contour_annotations.h"
#include "plot/chart/chart_widget.h"
#include "plot/ranges/serial_date.h"

class CAxis;

namespace castflow::plot {

// The scale settings of one axis as a chart was built with them.
struct SAxisBuildState {
  int LinearScale = 1;
  int AutoRange = 1;
  double FixedMinimum = 0.0;
  double FixedMaximum = 0.0;
  int AutoDivisions = 1;
  int MajorDivisions = 0;
  int MinorDivisions = 0;
  int ReverseScale = 0;

  static SAxisBuildState Of(const CAxis& axis);
  bool operator==(const SAxisBuildState&) const = default;
};

struct SChartBuiltWith {
  int activeAxisCount = 0;
  int subsetCount = 0;
  int plotType = -1;
  bool overlay = false;
  bool multiFile = false;
  std::array<SAxisBuildState, 5> axes{};
  bool dateTimeAllowed = false;
  int showDateTime = 0;  // of axis 0, while a date/time axis was allowed
};

struct SDateTimeFlags {
  bool elapsedTime = false;  // the X variable is elapsed time (id 84)
  bool allowed = false;
  bool on = false;
  int elapsedUnit = 0;       // unit id of the elapsed time
  SCalendarRecord start;     // the file's start time
};

// The legend cell whose curves are highlighted; -1 stands for any row or column.
struct SLegendHighlight {
  int row = -1;
  int column = -1;
  int color = 0x00FFFF;
  int symbol = 0;
  // True when the curve of file j on multiple axis k is highlighted.
  bool Matches(int j, int k) const {
    return (row == -1 && column == k - 1) || (row == j && column == -1) || (row == j && column == k - 1);
  }
};

// TS zoom: the program setup's TS ranges saved while a zoomed box is plotted.
struct STsZoomState {
  bool saveNeeded = true;
  bool restorePending = false;
  std::array<int, 2> autoRange{};
  std::array<double, 2> fixedMinimum{};
  std::array<double, 2> fixedMaximum{};
};

struct SPlotViewState {
  std::vector<QPointer<chart::ChartWidget>> charts;  // per input file; null: none
  std::vector<bool> refresh;                         // per input file
  bool chartCreatedBefore = false;
  SChartBuiltWith builtWith;
  bool zoomed = false;  // the shown chart's zoom at the start of the last build
  SDateTimeFlags dateTime;
  SLegendHighlight highlight;
  ContourBox contourBox;
  STsZoomState tsZoom;
  // What the menu bar was last built for.
  bool menuOverlay = false;
  bool menuMultiFile = false;
  // The contour range message of the last build, for the plot window to show once
  // after the chart is painted; taken (and emptied) by TakeRangeMessage.
  std::string rangeMessage;

  // Sizes the per-file lists for `files` input files, dropping every chart.
  void Reset(int files);
  std::string TakeRangeMessage();
};

}  // namespace castflow::plot
