// The engine record of the derived-variables module: the record head (with the
// instrument configuration path), then the derived variables in output column order.
// The module front end fills it; DoDerive reads it.
#pragma once

#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct SDeriveData : SModuleData {
  CCalcArray CalcArray;  // a deep copy of the setup's; the record owns it
};
