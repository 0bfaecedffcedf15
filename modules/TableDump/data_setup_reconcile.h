// The columns on offer when the first input file changes: the file's variables, each
// chosen unless the same variable (calc id, ordinal and unit) was in the setup and not
// chosen there; and the variables of the setup that the file no longer has, which the
// user is asked about (castflow::AcceptMissingVariables).
#pragma once

#include <string>
#include <vector>

#include "platform/quantity/calc_array.h"

namespace castflow::tabledump_module {

struct ReconciledSetup {
  std::vector<int> flags;             // one per variable of the file
  std::vector<std::string> missing;   // full names of the setup's variables the file lacks
};

// An empty setup takes every variable chosen.
ReconciledSetup ReconcileVariables(const CCalcArray& setupVariables, const std::vector<int>& setupFlags,
                                   const CCalcArray& fileVariables);

}  // namespace castflow::tabledump_module
