// What the plot window needs from the plotting module: the run's working copy and the
// program setup record, the plot data of every input file with the columns bound to the
// five axes, the run's flags, the places the module remembers (window rectangle, cursor
// and legend positions, which of them were open), and the calls back into the module and
// its setup sheet.
#pragma once

#include <QPoint>
#include <QRect>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/window_handle.h"

class CChartViewPsu;
class CPlotDataFile;

namespace castflow::plot {

// Kept by the module object (and its .ini file) across plot windows.
struct SPlotWindowPlaces {
  QRect window;            // screen rectangle of the plot window; empty: the default
  QPoint cursor{-1, -1};   // top left of the cursor window; (-1, -1): beside the plot window
  QPoint colorLegend{-1, -1};
  QPoint symbolLegend{-1, -1};
  bool cursorWasOpen = false;  // to reopen after a chart was made anew
  bool legendWasOpen = false;
  bool cursorOpen = false;     // the module's cursor-window flag
};

struct SPlotViewContext {
  CChartViewPsu* working = nullptr;  // the run's copy: what the charts show
  CChartViewPsu* setup = nullptr;    // the program setup record: output settings, axis pages
  std::vector<const CPlotDataFile*> files;
  std::array<int, 5> columns{};
  SPlotWindowPlaces* places = nullptr;

  bool automatic = false;          // automatic run: every chart is output, then the window closes
  bool minimized = false;          // the module runs minimized
  bool overwriteWarning = true;    // the module's "Overwrite Output File Warning"

  // The "Output File Already Exists" question (answers 301..305, 2); by default the
  // framework's dialog.
  std::function<int(std::string& path, HWND owner, int fileCount)> askOverwrite;
  // Whether a plot run is going (the window then builds nothing and starts nothing).
  std::function<bool()> runGoing;
  // Asks the File Setup page to start the plot run again.
  std::function<void()> startPlotRun;
  // The setup sheet's page shows its settings again / gets the focus on a control.
  std::function<void(int page)> refreshAxisPage;
  std::function<void(int page, int control)> focusSetupControl;
  // The automatic output ended; false when a chart could not be output.
  std::function<void(bool completed)> automaticOutputDone;
  // The places changed (the module copies them).
  std::function<void()> placesChanged;
  // The window is going away (the module forgets it).
  std::function<void()> destroyed;
};

}  // namespace castflow::plot
