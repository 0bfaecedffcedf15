// Which scans of a file the plot reader stores: copied into each plot data file before a
// run from the plot setup ("ProcessScansToEnd", "ScansToProcess", "SkipAtStart",
// "SkipBetweenPoints", "PlotBadScans").
#pragma once

struct SPlotScanOptions {
  int ScansToProcess = 0;     // 0: to the end of the file
  int SkipAtStart = 0;        // scans passed over at the start of the file
  int SkipBetweenPoints = 0;  // 0: every scan; n: every n-th scan
  int PlotBadScans = 0;       // 0: scans whose flag marks them bad are hidden
};
