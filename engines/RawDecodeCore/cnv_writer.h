// The converter's writer: the headers of the converted data file (.cnv) and the bottle
// file (.ros), one row per scan in either, the running span of every column and the
// reserved lines patched at the end. Writes to run.cnv and run.ros (either may be null).
#pragma once

#include "engines/RawDecodeCore/conversion_run.h"

namespace castflow::rawdecode {

// Both headers through "*END*", the reserved lines written as blanks. False, after
// "Error, can't open " with its name, when the merged header file cannot be read.
bool WriteHeaders(Run& run);

// The interval into the reserved interval lines, once it is known.
bool PatchInterval(Run& run);

// One scan: the bottle-range state, the calculator's value of every column, the rows of
// both files and the spans. T, S and P are the driver's values for the scan. False when
// the calculator refused a column (the run's calculator error is then set).
bool WriteScan(Run& run, double T, double S, double P);

// The scan was read but not written ("rawdecode:pump" with the pump off): it still
// counts in the raw file's scan numbering.
void SkipScan(Run& run);

// "# nvalues" of each file and "# span" of every .cnv column. False when a patch failed.
bool PatchCounts(Run& run);

}  // namespace castflow::rawdecode
