// The "# sensor" lines of the converter's output headers: one per configured channel,
// with its label, the sensor's name, serial number, calibration date and the corrections
// applied to it.
#pragma once

#include <string>
#include <vector>

#include "engines/RawDecodeCore/conversion_run.h"

namespace castflow::rawdecode {

// The lines, each "# sensor %d = %s", in slot order.
std::vector<std::string> SensorLines(const Run& run);

// "%12.4e" with one exponent digit removed: the 11-character number of the tpcor and
// cpcor parts.
std::string CorrectionText(double value);

}  // namespace castflow::rawdecode
