// The span of each column of a written file: its least and greatest value, bad values
// left out, widened row by row for the "# span" lines.
#pragma once

#include <cstddef>

namespace castflow {

// Widens minimum[j] and maximum[j] (j below count) to take in values[j], unless that is
// the bad value: exactly `if (v < minimum) minimum = v; if (v > maximum) maximum = v`
// for each usable v, so a NaN, or a -0 beside a 0, leaves the span as it was.
void WidenSpans(const double* values, std::size_t count, double* minimum, double* maximum);

}  // namespace castflow
