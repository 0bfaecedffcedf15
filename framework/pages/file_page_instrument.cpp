// The instrument-configuration build's part of the File Setup page: the instrument
// configuration file (.con) of the modules that read one, its selection and
// modification, and what the configuration changes in the page's other steps.
#ifdef CASTFLOW_INSTRUMENT_CONFIG

#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/wait_cursor.h"
#include "platform/rigsetup_ui/config_dialogs_ui.h"
#include "platform/toolbox/path_helpers.h"

namespace {

constexpr const char* kCannotOpenCaption = "Cannot Open Instrument Configuration File";

}  // namespace

// ---- Start-up and the page's other steps ----

BOOL CFilePropPage::InitInstrumentConfig() {
  // The suite's configuration dialogs, unless the program (or a test) installed its own.
  castflow::InstallInstrumentConfigDialogs();
  // 1: a /C file, already loaded by SetInstrumentPath.
  if (!m_pModule->m_InstrumentPath.empty()) {
    m_pSetup->InstrumentPath = m_pModule->m_InstrumentPath;
    return CheckInstrumentConfig(2);
  }
  // 2: no configuration file in the setup.
  if (!IsFile(m_pSetup->InstrumentPath)) {
    if (m_pModule->m_InputFileArray.GetSize() > 0) {
      if (CModulePropSheet* sheet = GetModuleSheet()) {
        sheet->m_ErrorText =
            "This program must be shutdown. Your program setup file\ndoes not contain a complete instrument "
            "configuration path.";
      }
      return FALSE;
    }
    EnableWindow(IDC_INSTRUMENT_MODIFY, FALSE);
    EnableWindow(IDC_INPUT_SELECT, FALSE);
    return TRUE;
  }
  // 3.
  if (LoadInstrumentConfig()) m_ConfigConfirmed = CheckInstrumentConfig(1);
  return TRUE;
}

BOOL CFilePropPage::LoadInstrumentConfig() {
  CConfigCTD& config = m_pModule->m_ConfigCTD;
  if (config.SelectConFile(m_pSetup->InstrumentPath)) return TRUE;
  // A file that cannot be used leaves no configuration behind, not the one of an
  // earlier setup.
  const std::string reason = config.GetLastError();
  config.SetCTD(nullptr);
  config.SetPath(m_pSetup->InstrumentPath);
  PageMessageBox(reason, kCannotOpenCaption, MB_OK | MB_ICONWARNING);
  return FALSE;
}

void CFilePropPage::RefreshInstrumentControls() {
  if (!IsCreated()) return;
  SetDlgItemText(IDC_INSTRUMENT_PATH, m_pSetup->InstrumentPath);
  CheckDlgButton(IDC_INSTRUMENT_MATCH, m_pSetup->InstrumentMatch ? BST_CHECKED : BST_UNCHECKED);
}

void CFilePropPage::EnableInstrumentControls(BOOL processing) {
  for (int id : {IDC_INSTRUMENT_SELECT, IDC_INSTRUMENT_MODIFY, IDC_INSTRUMENT_MATCH}) EnableWindow(id, !processing);
}

BOOL CFilePropPage::CheckInstrumentBeforeRun() {
  if (CheckInstrumentPath(TRUE)) return TRUE;
  m_CheckDirectoriesOnSelect = FALSE;
  PostClick(IDC_INSTRUMENT_SELECT);
  return FALSE;
}

BOOL CFilePropPage::ConfirmInstrumentBeforeRun() {
  if (m_ConfigConfirmed) return TRUE;
  if (!CheckInstrumentConfig(2)) return FALSE;
  m_ConfigConfirmed = 1;
  return TRUE;
}

void CFilePropPage::OnInstrumentRestored() {
  const bool isFile = IsFile(m_pSetup->InstrumentPath);
  const bool loaded = isFile && LoadInstrumentConfig();
  EnableWindow(IDC_INSTRUMENT_MODIFY, isFile);
  EnableWindow(IDC_INPUT_SELECT, isFile);
  UndoInstrumentChanges();
  // The restored data setup is checked against the configuration that stays.
  if (loaded) m_ConfigConfirmed = CheckInstrumentConfig(1);
}

void CFilePropPage::OnInstrumentOpened() {
  const bool isFile = IsFile(m_pSetup->InstrumentPath);
  if (isFile && LoadInstrumentConfig()) m_ConfigConfirmed = CheckInstrumentConfig(1);
  EnableWindow(IDC_INSTRUMENT_MODIFY, isFile);
  EnableWindow(IDC_INPUT_SELECT, isFile);
  ForgetInstrumentBackup();
}

void CFilePropPage::OnInstrumentSaved() { ForgetInstrumentBackup(); }

void CFilePropPage::OnInstrumentDefaults() {
  EnableWindow(IDC_INSTRUMENT_MODIFY, FALSE);
  EnableWindow(IDC_INPUT_SELECT, FALSE);
}

BOOL CFilePropPage::CheckInstrumentPath(BOOL requireFile) {
  castflow::CWaitCursor wait;
  const std::string path = FixPath(m_pSetup->InstrumentPath);
  if (!IsPathValid(path)) {
    PageMessageBox(path + " cannot be found.", "Instrument Configuration File Not Found", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  if (requireFile && !IsFile(path)) {
    PageMessageBox(path + " is a directory.", "Instrument Configuration File Not Selected", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  return TRUE;
}

// ---- Backups of modified configuration files ----

void CFilePropPage::UndoInstrumentChanges() {
  if (!m_ConfigModified) return;
  MessageBox(this,
             "Program must undo the modifications made to your instrument configuration file,\nso that all your "
             "output variables can be calculated.",
             "Notice", MB_OK | MB_ICONINFORMATION);
  CConfigCTD& config = m_pModule->m_ConfigCTD;
  for (InstrumentBackup& backup : m_InstrumentBackups) {
    if (!backup.modified) continue;
    // Each backup goes back to the file it was taken from.
    config.WriteConFile(backup.path, *backup.ctd, 1);
    if (backup.path == m_pSetup->InstrumentPath) config.SetCTD(std::move(backup.ctd));
  }
  ForgetInstrumentBackup();
}

void CFilePropPage::ForgetInstrumentBackup() {
  m_InstrumentBackups.clear();
  m_ConfigModified = 0;
}

#endif
