// The cast split engine: one .cnv in, its downcast and (unless only the downcast is
// asked for) its upcast out, each a .cnv of its own.
#pragma once

#include <string>

#include "engines/CastHalvesCore/split_data.h"

// The files of one half: "d" (downcast) or "u" (upcast) put before the file name of
// the output path, in the same folder: out/cast01_x.cnv gives out/dcast01_x.cnv.
std::string SplitHalfPath(const std::string& outputPath, char half);

// Splits data->InputPath at the first scan of greatest pressure. Returns 1 when done or
// stopped, 0 when the file failed (the reason was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoSplit(SSplitData* data);
