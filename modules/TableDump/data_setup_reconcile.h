// The columns on offer when the first input file changes: the file's variables, each
// chosen unless it was in the setup before and not chosen then; and the variables of the
// setup that the file no longer has, which the user is asked about.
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

// "The following variables are included in the data setup, ..." with up to ten names,
// ending in the question whether they may be removed.
std::string MissingVariablesQuestion(const std::vector<std::string>& missing);

}  // namespace castflow::tabledump_module
