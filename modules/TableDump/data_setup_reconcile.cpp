#include "modules/TableDump/data_setup_reconcile.h"

namespace castflow::tabledump_module {

ReconciledSetup ReconcileVariables(const CCalcArray& setupVariables, const std::vector<int>& setupFlags,
                                   const CCalcArray& fileVariables) {
  ReconciledSetup result;
  result.flags.assign(static_cast<std::size_t>(fileVariables.GetSize()), 1);
  std::vector<bool> taken(static_cast<std::size_t>(fileVariables.GetSize()), false);
  for (int i = 0; i < setupVariables.GetSize(); ++i) {
    const CCalc& old = *setupVariables.GetAt(i);
    bool found = false;
    // Each old variable hands its choice to the first equal variable not yet matched, so
    // two columns of one kind keep their own choices.
    for (int j = 0; j < fileVariables.GetSize() && !found; ++j) {
      if (taken[j] || !CalcObjectsEqual(old, *fileVariables.GetAt(j))) continue;
      taken[j] = true;
      found = true;
      result.flags[j] = i < static_cast<int>(setupFlags.size()) ? setupFlags[i] : 1;
    }
    if (!found) result.missing.push_back(old.FullName());
  }
  return result;
}

}  // namespace castflow::tabledump_module
