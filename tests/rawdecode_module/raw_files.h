// Generated raw casts and the module's program setups for the tests of the raw data
// converter module.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "modules/RawDecode/raw_decode_psu.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/cnv_read.h"

namespace castflow::test {

// A type-8 cast of `scans` scans with its configuration beside it (<name>.con).
void WriteRawCast(const std::filesystem::path& raw, int scans);

// Pressure, temperature, conductivity, salinity and the scan count: prDM, t090C, c0S/m,
// sal00, scan.
void AddCoreVariables(CCalcArray& array);

// Writes a .psa of the module: the core variables, `con` as the configuration, output
// into `outputDir`, then `adjust`.
std::string WriteRawDecodeSetup(const std::filesystem::path& path, const std::string& con,
                                const std::string& outputDir,
                                const std::function<void(CRawDecodePsu&)>& adjust = nullptr);

}  // namespace castflow::test
