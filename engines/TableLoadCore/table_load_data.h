// The engine record of the text import module: the record head, then the unit and size
// of the step between scans and one variable per text column, in column order. The
// module front end fills it; DoTableLoad reads it.
#pragma once

#include "framework/core/module_data.h"
#include "framework/setup_values/ranged_int.h"
#include "platform/quantity/calc_array.h"

struct STableLoadData : SModuleData {
  CRangedInt ScanIntervalVariable{0, 0, 2, 0};  // 0 seconds, 1 decibars, 2 meters
  double ScanIntervalValue = 0.5;               // greater than 0
  CCalcArray CalcArray;                         // one variable per input column
};
