// The wild-point edit engine: one input .cnv in, the same scans out with wild values of
// chosen variables set to the bad value.
#pragma once

#include <cstddef>

#include "engines/SpikeTrimCore/spike_trim_data.h"

// Edits each selected variable of data->CalcArray block by block and writes
// data->OutputPath. Returns 1 when done or stopped, 0 when the file failed (the reason
// was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoSpikeTrim(SSpikeTrimData* data);

namespace castflow::spiketrim {

// Blocks of at most this many values (scans times columns) are held in memory; longer
// ones are read again from the file for each pass. Tests lower it.
inline constexpr std::size_t kDefaultBlockValues = 4194304;
void SetBlockValueLimit(std::size_t values);

}  // namespace castflow::spiketrim
