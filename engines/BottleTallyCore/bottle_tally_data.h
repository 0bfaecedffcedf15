// The engine record of the bottle summary module: the record head of the instrument-
// configuration build, then the module's settings. The module front end fills it;
// DoBottleTally reads it.
#pragma once

#include <vector>

#include "engines/BottleTallyCore/bottle_tally_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

#ifndef CASTFLOW_INSTRUMENT_CONFIG
#error "the bottle summary record needs the instrument-configuration head (link cf_framework_core_con)"
#endif

struct SBottleTallyData : SModuleData, SBottleTallySettings {
  ~SBottleTallyData() override {
    Empty(AverageCalcArray);
    Empty(DeriveCalcArray);
  }

  // The input's variables in header order, without the bottle, byte-count, flag, modulo
  // and pump columns; element k stands for the k-th input column that is not one of them.
  CCalcArray AverageCalcArray;
  std::vector<int> SelectArray;   // one flag per AverageCalcArray element: 1 averaged
  CCalcArray DeriveCalcArray;     // derived variables, in output order
};
