// Numbers in .cnv header lines, printed as printf would in the "C" locale whatever the
// process locale is.
#pragma once

#include <string>

namespace castflow {

// As printf "%g".
std::string FormatG(double value);
// As printf "%1.<decimals>f".
std::string FormatFixed(double value, int decimals);
// As printf "%02d".
std::string TwoDigits(int value);

}  // namespace castflow
