// The instrument-configuration build's part of the File Setup page: the instrument
// configuration file (.con) of the modules that read one, its selection and
// modification, and what the configuration changes in the page's other steps.
#ifdef CASTFLOW_INSTRUMENT_CONFIG

#include "framework/pages/file_page_instrument.h"
#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/wait_cursor.h"
#include "platform/rigsetup_ui/config_dialogs_ui.h"
#include "platform/toolbox/path_helpers.h"

namespace {

constexpr const char* kCannotOpenCaption = "Cannot Open Instrument Configuration File";

}  // namespace

// ---- Start-up and the page's other steps ----

BOOL FilePageInstrument::InitInstrumentConfig() {
  // The suite's configuration dialogs, unless the program (or a test) installed its own.
  castflow::InstallInstrumentConfigDialogs();
  // 1: a /C file, already loaded by SetInstrumentPath.
  if (!m_Module.m_InstrumentPath.empty()) {
    m_Setup.InstrumentPath = m_Module.m_InstrumentPath;
    return m_Owner.CheckInstrumentConfig(2);
  }
  // 2: no configuration file in the setup.
  if (!IsFile(m_Setup.InstrumentPath)) {
    if (m_Module.m_InputFileArray.GetSize() > 0) {
      if (CModulePropSheet* sheet = ModuleSheet()) {
        sheet->m_ErrorText =
            "This program must be shutdown. Your program setup file\ndoes not contain a complete instrument "
            "configuration path.";
      }
      return FALSE;
    }
    m_Page.EnableWindow(IDC_INSTRUMENT_MODIFY, FALSE);
    m_InputList.EnableSelection(FALSE);
    return TRUE;
  }
  // 3.
  if (LoadInstrumentConfig()) m_ConfigConfirmed = m_Owner.CheckInstrumentConfig(1);
  return TRUE;
}

BOOL FilePageInstrument::LoadInstrumentConfig() {
  CConfigCTD& config = m_Module.m_ConfigCTD;
  if (config.SelectConFile(m_Setup.InstrumentPath)) return TRUE;
  // A file that cannot be used leaves no configuration behind, not the one of an
  // earlier setup.
  const std::string reason = config.GetLastError();
  config.SetCTD(nullptr);
  config.SetPath(m_Setup.InstrumentPath);
  m_Owner.PageMessageBox(reason, kCannotOpenCaption, MB_OK | MB_ICONWARNING);
  return FALSE;
}

void FilePageInstrument::RefreshControls() {
  if (!m_Page.IsCreated()) return;
  m_Page.SetDlgItemText(IDC_INSTRUMENT_PATH, m_Setup.InstrumentPath);
  m_Page.CheckDlgButton(IDC_INSTRUMENT_MATCH, m_Setup.InstrumentMatch ? BST_CHECKED : BST_UNCHECKED);
}

void FilePageInstrument::EnableControls(BOOL processing) {
  for (int id : {IDC_INSTRUMENT_SELECT, IDC_INSTRUMENT_MODIFY, IDC_INSTRUMENT_MATCH}) m_Page.EnableWindow(id, !processing);
}

BOOL FilePageInstrument::CheckBeforeRun() {
  if (CheckInstrumentPath(TRUE)) return TRUE;
  m_InputList.SkipNextDirectoryCheck();
  m_Page.PostClick(IDC_INSTRUMENT_SELECT);
  return FALSE;
}

BOOL FilePageInstrument::ConfirmBeforeRun() {
  if (m_ConfigConfirmed) return TRUE;
  if (!m_Owner.CheckInstrumentConfig(2)) return FALSE;
  m_ConfigConfirmed = 1;
  return TRUE;
}

void FilePageInstrument::OnSetupRestored() {
  const bool isFile = IsFile(m_Setup.InstrumentPath);
  const bool loaded = isFile && LoadInstrumentConfig();
  m_Page.EnableWindow(IDC_INSTRUMENT_MODIFY, isFile);
  m_InputList.EnableSelection(isFile);
  UndoChanges();
  // The restored data setup is checked against the configuration that stays.
  if (loaded) m_ConfigConfirmed = m_Owner.CheckInstrumentConfig(1);
}

void FilePageInstrument::OnSetupOpened() {
  const bool isFile = IsFile(m_Setup.InstrumentPath);
  if (isFile && LoadInstrumentConfig()) m_ConfigConfirmed = m_Owner.CheckInstrumentConfig(1);
  m_Page.EnableWindow(IDC_INSTRUMENT_MODIFY, isFile);
  m_InputList.EnableSelection(isFile);
  ForgetBackup();
}

void FilePageInstrument::OnSetupSaved() { ForgetBackup(); }

void FilePageInstrument::OnSetupDefaults() {
  m_Page.EnableWindow(IDC_INSTRUMENT_MODIFY, FALSE);
  m_InputList.EnableSelection(FALSE);
}

BOOL FilePageInstrument::CheckInstrumentPath(BOOL requireFile) {
  castflow::CWaitCursor wait;
  const std::string path = FixPath(m_Setup.InstrumentPath);
  if (!IsPathValid(path)) {
    m_Owner.PageMessageBox(path + " cannot be found.", "Instrument Configuration File Not Found", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  if (requireFile && !IsFile(path)) {
    m_Owner.PageMessageBox(path + " is a directory.", "Instrument Configuration File Not Selected", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  return TRUE;
}

// ---- Backups of modified configuration files ----

void FilePageInstrument::UndoChanges() {
  if (!m_ConfigModified) return;
  MessageBox(&m_Page,
             "Program must undo the modifications made to your instrument configuration file,\nso that all your "
             "output variables can be calculated.",
             "Notice", MB_OK | MB_ICONINFORMATION);
  CConfigCTD& config = m_Module.m_ConfigCTD;
  for (InstrumentBackup& backup : m_InstrumentBackups) {
    if (!backup.modified) continue;
    // Each backup goes back to the file it was taken from.
    config.WriteConFile(backup.path, *backup.ctd, 1);
    if (backup.path == m_Setup.InstrumentPath) config.SetCTD(std::move(backup.ctd));
  }
  ForgetBackup();
}

void FilePageInstrument::ForgetBackup() {
  m_InstrumentBackups.clear();
  m_ConfigModified = 0;
}

#endif
