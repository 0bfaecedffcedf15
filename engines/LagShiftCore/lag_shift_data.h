// The engine record of the sensor alignment module: the record head, then the variables
// to advance and the advance of each, in seconds. The module front end fills it;
// DoLagShift reads it.
#pragma once

#include <vector>

#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct SLagShift_Data : SModuleData {
  CCalcArray CalcArray;                // the variables, in the input header's order
  std::vector<double> AdvanceValues;   // seconds, one per CalcArray element
};
