// The text import engine: one column text file (.asc) in, one ASCII .cnv out.
#pragma once

#include "engines/TableLoadCore/table_load_data.h"

// Reads data->InputPath, names its columns after data->CalcArray and writes
// data->OutputPath. Returns 1 when done or stopped, 0 when the file failed (the reason
// was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoTableLoad(STableLoadData* data);
