// Numbers in header lines, printed without the process locale.
#pragma once

#include <string>

namespace castflow::layermean {

// As printf "%g".
std::string FormatG(double value);
// As printf "%1.<decimals>f".
std::string FormatFixed(double value, int decimals);
// As printf "%02d".
std::string TwoDigits(int value);

}  // namespace castflow::layermean
