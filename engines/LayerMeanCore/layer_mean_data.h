// The engine record of the bin averaging module: the record head, then the module's
// settings. The module front end fills it; DoLayerMean reads it.
#pragma once

#include "framework/core/module_data.h"
#include "framework/setup_values/ranged_int.h"

// BinType values.
constexpr int BIN_TYPE_PRESSURE = 0;
constexpr int BIN_TYPE_PRESSURE_NO_INTERPOLATION = 1;
constexpr int BIN_TYPE_DEPTH = 2;
constexpr int BIN_TYPE_SCAN_NUMBER = 3;
constexpr int BIN_TYPE_TIME_SECONDS = 4;
constexpr int BIN_TYPE_TIME_HOURS = 5;
constexpr int BIN_TYPE_DEPTH_NO_INTERPOLATION = 6;

// CastToProcess values.
constexpr int CAST_UP_AND_DOWN = 0;
constexpr int CAST_DOWN = 1;
constexpr int CAST_UP = 2;

struct SLayerMeanData : SModuleData {
  int BinType = BIN_TYPE_PRESSURE;
  double BinSize = 1.0;            // in the unit of the bin type
  int IncludeNumberScans = 0;      // add the column nbin (scans per bin)
  int ExcludeMarkedBad = 1;        // drop scans whose flag column holds the bad flag
  int ScansToSkip = 0;             // scans skipped at the start of the data
  CRangedInt CastToProcess{CAST_UP_AND_DOWN, 0, 2, 0};  // value, low, high, initial
  int IncludeSurfaceBin = 0;
  double SurfaceBinMinVal = 0.0;
  double SurfaceBinMaxVal = 0.0;
  double SurfaceBinVal = 0.0;      // bin-variable value of the surface bin row
};
