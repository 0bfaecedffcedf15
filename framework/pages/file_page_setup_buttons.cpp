// The File Setup page's program setup buttons (Open, Save, Save As, Restore) and the
// output directory's "Select...".
#include "framework/pages/file_prop_page.h"
#include "framework/pages/folder_browser.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/ui/file_dialogs.h"

// Moves a program setup between three places: the file on disk, the module's setup record and the
// working copy that Restore goes back to. Open and Save As leave their result in m_OpenOk or
// m_SaveAsOk, which stays FALSE when the dialog is cancelled. The working copy is refreshed after
// a load or save that succeeded, so a failure leaves it as the point to return to.
void CFilePropPage::OnOpenSetup() {
  m_OpenOk = FALSE;
  const std::string current = m_pModule->m_SetupPath;
  // Starts with the setup file when it exists, else in that path.
  std::string chosen = IsFile(current) ? current : (IsDirectory(current) ? current : ExtractDirectory(current));
  if (!castflow::ui::GetOpenFileName(this, "Open Program Setup File",
                                     "Ascii Program Setup File (*.psa)|*.psa|Program Setup File (*.psu)|*.psu||",
                                     chosen, "psa"))
    return;
  // Asked after the file dialog, so that a cancelled dialog brings no save question, and before
  // the load that replaces the record.
  if (!QuerySaveSetup()) return;
  m_OpenOk = m_pModule->OpenSetupFile(chosen.c_str(), TRUE);
  if (!m_OpenOk) return;
  RecheckInputList();
  CopySetupToWork();
  RefreshControls();
  SetDlgItemText(IDC_STATUS, "Not processing");
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  OnInstrumentOpened();
#endif
}

void CFilePropPage::RecheckInputList() {
  if (m_InputFileArray.GetSize() == 0) return;
  CExStringArray list = m_InputFileArray;
  // Checks a copy, so that the page's array is replaced only when the check returns a count above
  // zero.
  if (CheckInputFileList(m_pSetup->InputDir, list) > 0) {
    m_InputFileArray = list;
  } else {
    InvalidInputList();
  }
}

void CFilePropPage::OnSaveSetup() {
  if (!SaveSetup()) return;
  CopySetupToWork();
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  OnInstrumentSaved();
#endif
}

void CFilePropPage::OnSaveSetupAs() {
  m_SaveAsOk = FALSE;
  const std::string current = m_pModule->m_SetupPath;
  // Proposes the setup file's name without its extension.
  std::string chosen = ExtractExtension(current).empty() ? current : SetExtension(current, "");
  if (!castflow::ui::GetSaveFileName(this, "Save Program Setup File As", "Ascii Program Setup File (*.psa)|*.psa||",
                                     chosen, "psa", true))
    return;
  m_SaveAsOk = m_pModule->WritePsaFile(chosen.c_str());
  if (!m_SaveAsOk) return;
  CopySetupToWork();
  SetDlgItemText(IDC_SETUP_PATH, m_pModule->m_SetupPath);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  OnInstrumentSaved();
#endif
}

void CFilePropPage::OnRestoreSetup() {
  // Stays TRUE up to the last step, the hook included; an early return added in between would
  // leave it set.
  m_Restoring = TRUE;
  CopyWorkToSetup();
  RecheckInputList();
  RefreshControls();
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  OnInstrumentRestored();
#endif
  m_Restoring = FALSE;
}

void CFilePropPage::OnSelectOutputDir() {
  // While the flag is FALSE the browse starts in StartDir without calling CheckOutputDir; once it
  // is TRUE, OutputDir is used if that check passes.
  if (!m_CheckDirectoriesOnSelect) {
    m_CheckDirectoriesOnSelect = TRUE;
    castflow::g_BrowseInitialFolder = m_pModule->m_StartDir;
  } else {
    castflow::g_BrowseInitialFolder = CheckOutputDir() ? m_pSetup->OutputDir : m_pModule->m_StartDir;
  }
  if (!BrowseForFolder(this, "Select Output Directory")) return;
  m_pSetup->OutputDir = castflow::g_BrowseChosenFolder;
  SetDlgItemText(IDC_OUTPUT_DIR, m_pSetup->OutputDir);
}
