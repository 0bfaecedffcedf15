// The derived-variables engine: one input .cnv in, the same scans with one column per
// derived variable (before the flag) out.
#pragma once

#include "engines/ExtraVarsCore/derive_data.h"

// Derives the variables of data->CalcArray for data->InputPath into data->OutputPath.
// Returns 1 when done or stopped, 0 when the file failed (the reason was reported to the
// page first).
extern "C" __attribute__((visibility("default"))) int DoDerive(SDeriveData* data);
