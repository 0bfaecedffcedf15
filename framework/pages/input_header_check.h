// Checks of an input file's header, and its data variables as calc objects.
#pragma once

#include <string>

#include "platform/quantity/calc_array.h"

// Checks the header of an input file before it is accepted: the entries "nquan" and
// "nvalues" (both > 0, nquan and the name lines at most kMaxColumns), "units", "interval", "start_time", "bad_flag" and, in a .cnv file,
// "file_type", each after the one before it. Shows a warning box "Input File Error" naming
// what is wrong and returns 0; returns 1 for a sound header.
int CheckCnvHeader(const std::string& path);

// Fills `array` with one calc object per data variable named in the file's header, in
// column order, skipping unknown names and the calc ids of excludedIds (a list ended by
// -1; may be null). Returns 1; or 0 with the array as it was and, when errorText is given,
// the reason in it ("... in file.cnv."). A user polynomial (id 87) takes its long name as
// its label, without its first labelSkip characters (the plotting module skips the
// polynomial's own name, number and comma: 9).
int ReadCnvVariables(const std::string& path, CCalcArray& array, const int* excludedIds,
                     std::string* errorText, int labelSkip = 0);
