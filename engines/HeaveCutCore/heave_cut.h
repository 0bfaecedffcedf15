// The loop editing engine: one input .cnv in, the same rows out with the flag column set
// to the bad value on the scans where the instrument went too slowly or back up, and on
// the surface soak.
#pragma once

#include "engines/HeaveCutCore/heave_cut_data.h"

// Marks the scans and writes data->OutputPath. Returns 1 when done or stopped, 0 when the
// file failed (the reason was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoHeaveCut(SHeaveCutData* data);
