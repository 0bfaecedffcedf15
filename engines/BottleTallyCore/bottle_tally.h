// The bottle summary engine: one bottle file (.ros) in, one bottle summary (.btl) out.
#pragma once

#include "engines/BottleTallyCore/bottle_tally_data.h"

// Groups the scans of data->InputPath by bottle and writes their averages, standard
// deviations, derived values and (optionally) minimums and maximums to data->OutputPath.
// Returns 1 when done or stopped, 0 when the file failed (the reason was reported to the
// page first).
extern "C" __attribute__((visibility("default"))) int DoBottleTally(SBottleTallyData* data);
