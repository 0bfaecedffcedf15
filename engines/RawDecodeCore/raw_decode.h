// The raw data converter: one raw data file (.hex or binary .dat) with its instrument
// configuration (.con) into a converted data file (.cnv), a bottle file (.ros) or both.
//
// Besides its record, a conversion reads:
// - the "Raw Decode" section of the suite's "CastflowSuite.ini": "TDW 76 digiquartz freq
//   stored in" ("3 bytes" or "4 bytes"), "TDW 76 wrap conductivity freq" (read, unused),
//   "TDW 6971 plus volt range" ("0-5V" or "0-10V"), "disable serial number check"
//   ("no" or "yes");
// - the extra options text: "rawdecode:skip N" (scans to skip), "rawdecode:t0pcor X" and
//   "rawdecode:t1pcor X" (pressure corrections of the temperatures), "rawdecode:pump"
//   (only scans with the pump on), "rawdecode:nomatch" (no header check);
// - the raw file's companions beside it, in any letter case: .HDR (merged header), .BSR,
//   .BL and .AFM (bottle scan ranges; an .AFM is converted into the .BL).
#pragma once

#include "engines/RawDecodeCore/raw_decode_data.h"

#define RAWDECODE_EXPORT extern "C" __attribute__((visibility("default")))

// Converts data->InputPath. Returns 1 when the file was converted or the run was stopped
// during its scan loop, 0 when it failed (the reason was reported to the page first).
// Outputs are written to temporary files beside them and renamed into place only by a
// finished or stopped run; a stopped run whose .cnv would replace the raw file leaves the
// raw file as it was.
RAWDECODE_EXPORT int DoRawDecode(SRawDecodeData* data);
