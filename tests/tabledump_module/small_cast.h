// Small converted files and data setups for the module's tests.
#pragma once

#include <string>
#include <vector>

class CTableDumpPsu;

namespace castflow::test {

// Three scans of the given columns (short names of the variable table): 1, 2, 3 in every
// column but the flag, which is 0.
std::string SmallCast(const std::vector<std::string>& columns = {"prDM", "t090C", "flag"});

// A data setup of three variables, pressure, temperature and flag, the temperature not
// chosen.
void ThreeVariables(CTableDumpPsu& setup);

}  // namespace castflow::test
