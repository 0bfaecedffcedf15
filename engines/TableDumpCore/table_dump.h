// The text output engine: one input .cnv in, a text header (.hdr) and a text table (.asc)
// of the chosen columns out.
#pragma once

#include "engines/TableDumpCore/table_dump_data.h"

// Writes the .hdr and .asc files of data->InputPath as the record asks; both are put in
// place only once both are whole. Returns 1 when done or stopped during the table (a
// stopped file leaves neither output and older ones as they were), 0 when the file failed
// (the reason was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoTableDump(STableDumpData* data);
