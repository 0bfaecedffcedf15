// The scan marking engine: one scan mark file (.mrk) in, one bottle scan range file
// (.bsr) out.
#pragma once

#include "engines/FlagPickCore/flag_pick_data.h"

// Reads the marks of data->InputPath and writes one range per mark, in scan order, to
// data->OutputPath. Returns 1 when done or stopped, 0 when the file failed (the reason
// was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoFlagPick(SFlagPickData* data);
