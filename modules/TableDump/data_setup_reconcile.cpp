#include "modules/TableDump/data_setup_reconcile.h"

namespace castflow::tabledump_module {

namespace {
constexpr std::size_t kNamesShown = 10;
}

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

std::string MissingVariablesQuestion(const std::vector<std::string>& missing) {
  std::string text = "The following variables are included in the data setup,\nbut are missing from the input files:\n\n";
  for (std::size_t i = 0; i < missing.size() && i < kNamesShown; ++i) text += (i > 0 ? ",\n" : "") + missing[i];
  if (missing.size() > kNamesShown) text += ",\nand other variables not shown.";
  return text + "\n\nIs it OK to remove these variables from the data setup?";
}

}  // namespace castflow::tabledump_module
