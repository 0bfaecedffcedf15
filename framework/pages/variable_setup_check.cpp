/*
 * Words the question about variables that the new input files lack, and decides whether the data
 * setup may lose them. A false result makes the caller put its old setup back.
 */
#include "framework/pages/variable_setup_check.h"

#include "framework/pages/module_prop_sheet.h"

namespace castflow {

namespace {
constexpr std::size_t kNamesShown = 10;
}

std::string MissingVariablesText(const std::vector<std::string>& missingNames) {
  std::string text = "The following variables are included in the data setup,\nbut are missing from the input files:\n\n";
  for (std::size_t i = 0; i < missingNames.size() && i < kNamesShown; ++i) {
    if (i > 0) text += ",\n";
    text += missingNames[i];
  }
  // Twelve missing names give ten names and this closing line; exactly ten give no closing line.
  if (missingNames.size() > kNamesShown) text += ",\nand other variables not shown.";
  return text;
}

bool AcceptMissingVariables(CFilePropPage& page, const std::vector<std::string>& missingNames, bool initialLoad) {
  CModulePropSheet* sheet = page.GetModuleSheet();
  // With the warning switched off the removal is accepted unasked. A page without a sheet still
  // asks.
  if (sheet != nullptr && !sheet->m_DataSetupWarning) return true;
  const std::string question =
      MissingVariablesText(missingNames) + "\n\nIs it OK to remove these variables from the data setup?";
  if (page.PageMessageBox(question, "Data Setup Has Become Inconsistent", MB_YESNO | MB_ICONQUESTION) == IDYES)
    return true;
  // The selection is cleared only on the first load; a later refusal just returns false.
  if (initialLoad) {
    page.PageMessageBox("To preserve your data setup, input file selections will be cleared.", "Notice",
                        MB_OK | MB_ICONINFORMATION);
    page.ClearInputFiles();
  }
  return false;
}

}  // namespace castflow
