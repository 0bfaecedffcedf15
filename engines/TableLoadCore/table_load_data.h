// The engine record of the text import module: the record head, then the unit and size
// of the step between scans and one variable per text column, in column order. The
// module front end fills it; DoTableLoad reads it.
#pragma once

#include "engines/TableLoadCore/table_load_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

struct STableLoadData : SModuleData, STableLoadSettings {
  CCalcArray CalcArray;  // one variable per input column
};
