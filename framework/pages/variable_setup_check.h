// The data-setup check of a module whose data setup is a list of the input's variables
// with one setting each (an advance, a filter, a select flag): run when the input
// selection changes, it takes the first file's variables and carries each old setting
// over to the variable of the same type, asking before variables that the new files lack
// are dropped.
#pragma once

#include <string>
#include <vector>

#include "framework/pages/file_prop_page.h"
#include "platform/quantity/calc_array.h"

namespace castflow {

// The box of missing variables: lists them and, when the sheet's "Inconsistent Data
// Setup Warning" option is on, asks whether they may be removed. True when the new data
// setup stays; false when it is refused (after the "Notice" box and a cleared input
// selection when the page was loading its first selection).
bool AcceptMissingVariables(CFilePropPage& page, const std::vector<std::string>& missingNames, bool initialLoad);

// The text that names the missing variables: ten names, then "and other variables not shown.".
std::string MissingVariablesText(const std::vector<std::string>& missingNames);

// The check for the first input file `path`; calcs and settings are the module's own
// setup (settings has calcs' length). `fresh` is the setting of a new variable. Returns
// FALSE when the file is refused or the user keeps the old data setup.
template <class TSetting>
BOOL CheckVariableDataSetup(CFilePropPage& page, const std::string& path, const int* excludedIds, CCalcArray& calcs,
                            std::vector<TSetting>& settings, const TSetting& fresh = TSetting()) {
  const bool initialLoad = page.m_InitialLoad != FALSE;
  page.m_InitialLoad = FALSE;
  if (page.IsInputFileMissing(path)) return TRUE;
  if (calcs.IsEmpty()) {
    if (!page.ReadInputVariables(path, calcs, excludedIds)) return FALSE;
    settings.assign(static_cast<std::size_t>(calcs.GetSize()), fresh);
    return TRUE;
  }
  CCalcArray oldCalcs(calcs);
  std::vector<TSetting> oldSettings = settings;
  if (!page.ReadInputVariables(path, calcs, excludedIds)) return FALSE;
  if (calcs == oldCalcs) return TRUE;

  // Each old variable hands its setting to the first new variable of its type.
  std::vector<TSetting> newSettings(static_cast<std::size_t>(calcs.GetSize()), fresh);
  std::vector<std::string> missing;
  for (int i = 0; i < oldCalcs.GetSize(); ++i) {
    int found = -1;
    for (int j = 0; j < calcs.GetSize() && found < 0; ++j)
      if (CalcObjectsAreSameType(*oldCalcs[i], *calcs[j])) found = j;
    if (found < 0) {
      missing.push_back(oldCalcs[i]->FullName());
    } else if (static_cast<std::size_t>(i) < oldSettings.size()) {
      newSettings[static_cast<std::size_t>(found)] = oldSettings[static_cast<std::size_t>(i)];
    }
  }
  if (!missing.empty() && !AcceptMissingVariables(page, missing, initialLoad)) {
    calcs = oldCalcs;
    settings = oldSettings;
    return FALSE;
  }
  settings = std::move(newSettings);
  return TRUE;
}

}  // namespace castflow
