/*
 * Decides per variable whether an input can give it, prunes a module's list by that rule and lets
 * the user take the pruning back. Both CheckDerivedDataSetup overloads end in the one that takes a
 * rule; the facts version only wraps CanDeriveFromInput. AskRemoveInconsistentVariables gives the
 * verdict, and FALSE from it restores the list.
 */
#include "framework/pages/derived_setup_check.h"

#include "framework/pages/module_prop_sheet.h"

namespace {

constexpr int kNamesShown = 10;

}  // namespace

bool CanDeriveFromInput(const CCalc& calc, const SDerivedInputFacts& f) {
  const int o = calc.GetOrdinal() == 1 ? 1 : 0;
  switch (calc.GetCalcID()) {
    case 0:
    case 18: return f.timeInSeconds;
    case 13: return f.c0 && f.c1;
    // Ordinal 0 needs no fact at all; every other ordinal needs the secondary pair.
    case 15: return calc.GetOrdinal() == 0 || (f.t1 && f.c1);
    case 16:
    case 71: return f.t0 && f.t1 && f.c0 && f.c1;
    case 51: return f.timeInSeconds && f.oxCurrent[o] && f.oxTemperature[o];
    case 55: return f.timeInSeconds && f.oxVoltage[o];
    case 62:
    case 63: return o == 0 ? f.t0 : f.t1;
    // Temperature and conductivity must share the ordinal: t0 with c1 gives neither one.
    case 70: return o == 0 ? f.t0 && f.c0 : f.t1 && f.c1;
    case 82: return f.t0 && f.t1;
    default: return true;
  }
}

BOOL AskRemoveInconsistentVariables(CFilePropPage& page, const std::string& list) {
  CModulePropSheet* sheet = page.GetModuleSheet();
  if (sheet != nullptr && !sheet->m_DataSetupWarning) {
    // Without the warning the removal stands; the user still learns what went.
    page.PageMessageBox(list, "Data Setup Has Become Inconsistent", MB_OK | MB_ICONINFORMATION);
    return TRUE;
  }
  return page.PageMessageBox(list + "\n\nIs it OK to remove these variables from the data setup?",
                             "Data Setup Has Become Inconsistent", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

int CheckDerivedDataSetup(CFilePropPage& page, CCalcArray& array, const SDerivedInputFacts& facts, BOOL firstCheck) {
  return CheckDerivedDataSetup(
      page, array, [&facts](const CCalc& calc) { return CanDeriveFromInput(calc, facts); }, firstCheck);
}

int CheckDerivedDataSetup(CFilePropPage& page, CCalcArray& array, const std::function<bool(const CCalc&)>& canDerive,
                          BOOL firstCheck) {
  // Holds the full list for the names and for the restore.
  CCalcArray kept;
  Assign(kept, array);
  std::string names;
  int removed = 0;
  for (int i = array.GetSize() - 1; i >= 0; --i)
    if (!canDerive(*array.GetAt(i))) array.RemoveAt(i);
  // The rule runs a second time here, over the copy, so that the names come in list order;
  // `canDerive` must therefore give the same answer on both calls.
  for (const auto& calc : kept) {
    if (canDerive(*calc)) continue;
    ++removed;
    if (removed <= kNamesShown) names += (removed > 1 ? ",\n" : "") + calc->FullName();
  }
  if (removed == 0) return 1;
  // Ten removed variables are all named without this tail; with twelve, ten names and the tail
  // appear.
  if (removed > kNamesShown) names += ",\nand other variables not shown.";
  const std::string list =
      "The following variables are included in the data setup,\nbut cannot be derived from the input files:\n\n" + names;
  if (AskRemoveInconsistentVariables(page, list)) return 1;
  // The list is whole again before the notice and the clearing of the input files.
  array.Swap(kept);
  if (firstCheck) {
    page.PageMessageBox("To preserve your data setup, input file selections will be cleared.", "Notice",
                        MB_OK | MB_ICONINFORMATION);
    page.ClearInputFiles();
  }
  return 0;
}
