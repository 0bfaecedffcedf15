// The raw data converter: one raw data file (.hex or binary .dat) with its instrument
// configuration (.con) into a converted data file (.cnv), a bottle file (.ros) or both.
#pragma once

#include "engines/RawDecodeCore/raw_decode_data.h"

#define RAWDECODE_EXPORT extern "C" __attribute__((visibility("default")))

// Converts data->InputPath. Returns 1 when the file was converted or the run was stopped
// during its scan loop, 0 when it failed (the reason was reported to the page first).
// Only a finished or stopped run replaces an output file, and never half-written.
RAWDECODE_EXPORT int DoRawDecode(SRawDecodeData* data);
