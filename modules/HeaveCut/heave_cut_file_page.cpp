/*
 * Checks the first input file for pressure data and keeps the data page showing the current setup.
 * Opening the page runs the check on the first file, then refreshes the data page.
 */
#include "modules/HeaveCut/heave_cut_file_page.h"

#include "framework/pages/derived_input_refusal.h"
#include "framework/pages/has_variable.h"
#include "modules/HeaveCut/heave_cut_data_page.h"
#include "platform/ui/user_exception.h"

BOOL CHeaveCutFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(Work().GetInputFilePath(0));
  RefreshDataPage();
  return TRUE;
}

BOOL CHeaveCutFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  // The flag is cleared before any return, so a later call never counts as the initial load.
  const BOOL initialLoad = m_InitialLoad;
  m_InitialLoad = FALSE;
  if (IsInputFileMissing(firstInputPath)) return TRUE;
  try {
    if (castflow::HasPressureVariable(firstInputPath)) return TRUE;
  } catch (const castflow::ui::UserException&) {
    return FALSE;
  }
  return RefuseFirstInput(*this, "Pressure data is missing", firstInputPath, initialLoad);
}

void CHeaveCutFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}
