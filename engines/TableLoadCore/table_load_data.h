// The engine record of the text import module: the record head, then the unit and size
// of the step between scans and one variable per text column, in column order. The
// module front end fills it; DoTableLoad reads it.
#pragma once

#include "engines/TableLoadCore/table_load_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct STableLoadData : SModuleData {
  CRangedInt ScanIntervalVariable = castflow::tableload_settings::kDefaultIntervalVariable;
  double ScanIntervalValue = castflow::tableload_settings::kDefaultInterval;  // greater than 0
  CCalcArray CalcArray;  // one variable per input column
};
