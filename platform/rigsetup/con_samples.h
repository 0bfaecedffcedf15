// Ready-made configurations of every instrument type: the starting point of a new
// configuration, and complete samples with plausible calibrations for tests and
// demonstrations.
#pragma once

#include <memory>
#include <string>

#include "platform/rigsetup/ctd.h"

namespace castflow {

// The channel layout usual for the instrument type (temperature, conductivity and
// pressure, then voltage sensors) with default coefficients and no serial numbers; null
// for an unknown type.
std::unique_ptr<CCTD> MakeDefaultCTD(int instrumentType);

// The same layout with serial numbers, calibration dates and coefficients in the
// published calibration forms that give ocean-like values (temperatures of a few to
// about 30 deg C for 3 to 6 kHz, conductivity near 0 S/m in air and 3 to 6 S/m in
// seawater, PAR, oxygen and optical sensors in their usual ranges); null for an unknown type.
std::unique_ptr<CCTD> MakeSampleCTD(int instrumentType);

// Writes MakeSampleCTD(instrumentType) to path. False with *error set on failure.
bool WriteSampleConFile(const std::string& path, int instrumentType, std::string* error);

}  // namespace castflow
