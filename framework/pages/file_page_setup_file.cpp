// The File Setup page's program setup buttons (Open, Save, Save As, Restore), a path typed
// into the setup file's edit, and the save decisions at OK, Exit, Cancel and Open.
#include "framework/pages/file_page_setup_file.h"

#include "framework/pages/module_prop_sheet.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/ui/file_dialogs.h"

namespace {

// Decides when the setup record is read from or written to its program setup file, and when it
// goes back to the working copy. The buttons, the typed path and the save decisions share
// OpenSetup, SaveSetup and SaveSetupAs, which report through m_OpenOk, m_SaveAsOk or a BOOL
// result. A typed path is put into the module first and taken back if the operation fails. A save
// that cannot write to the current path falls back to the Save As dialog.
std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, so a char above 127 has to pass
  // through unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// ---- The buttons ----

void FilePageSetupFile::OpenSetup() {
  m_OpenOk = FALSE;
  const std::string current = m_Module.m_SetupPath;
  // Starts with the setup file when it exists, else in that path.
  std::string chosen = IsFile(current) ? current : (IsDirectory(current) ? current : ExtractDirectory(current));
  if (!castflow::ui::GetOpenFileName(&m_Page, "Open Program Setup File",
                                     "Ascii Program Setup File (*.psa)|*.psa|Program Setup File (*.psu)|*.psu||",
                                     chosen, "psa"))
    return;
  if (!QuerySaveSetup()) return;
  m_OpenOk = m_Module.OpenSetupFile(chosen.c_str(), TRUE);
  if (!m_OpenOk) return;
  // The input list is checked against the newly loaded record before the working copy is taken and
  // the controls are refreshed from the result.
  m_InputList.RecheckInputList();
  m_Owner.CopySetupToWork();
  m_Owner.RefreshControls();
  m_Page.SetDlgItemText(IDC_STATUS, "Not processing");
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  m_Instrument.OnSetupOpened();
#endif
}

void FilePageSetupFile::SaveSetupClicked() {
  if (!SaveSetup()) return;
  m_Owner.CopySetupToWork();
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  m_Instrument.OnSetupSaved();
#endif
}

void FilePageSetupFile::SaveSetupAs() {
  // Cleared before the dialog, because SaveSetup and OnSetupPathTyped read it afterwards and a
  // cancel has to count as a failure.
  m_SaveAsOk = FALSE;
  const std::string current = m_Module.m_SetupPath;
  // Proposes the setup file's name without its extension.
  std::string chosen = ExtractExtension(current).empty() ? current : SetExtension(current, "");
  if (!castflow::ui::GetSaveFileName(&m_Page, "Save Program Setup File As", "Ascii Program Setup File (*.psa)|*.psa||",
                                     chosen, "psa", true))
    return;
  m_SaveAsOk = m_Module.WritePsaFile(chosen.c_str());
  if (!m_SaveAsOk) return;
  m_Owner.CopySetupToWork();
  m_Page.SetDlgItemText(IDC_SETUP_PATH, m_Module.m_SetupPath);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  m_Instrument.OnSetupSaved();
#endif
}

void FilePageSetupFile::RestoreSetup() {
  m_Restoring = TRUE;
  m_Owner.CopyWorkToSetup();
  m_InputList.RecheckInputList();
  m_Owner.RefreshControls();
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  m_Instrument.OnSetupRestored();
#endif
  m_Restoring = FALSE;
}

void FilePageSetupFile::ShowSetupPath() {
  if (m_Page.IsCreated()) m_Page.SetDlgItemText(IDC_SETUP_PATH, m_Module.m_SetupPath);
}

// ---- A path typed into the edit ----

void FilePageSetupFile::OnSetupPathTyped(int newFocusId) {
  const std::string old = m_Module.m_SetupPath;
  // A typed path is no more than an argument for Open or Save As; when the focus goes to another
  // control, the edit shows the module's path again.
  if (newFocusId != IDC_SETUP_OPEN && newFocusId != IDC_SETUP_SAVE_AS) {
    m_Page.SetDlgItemText(IDC_SETUP_PATH, old);
    return;
  }
  const std::string typed = FixPath(m_Page.GetDlgItemText(IDC_SETUP_PATH));
  const std::string extension = Lower(ExtractExtension(typed));
  auto refuse = [&](const std::string& text, const char* caption) {
    MessageBox(&m_Page, text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
    m_Page.SetDlgItemText(IDC_SETUP_PATH, old);
  };
  if (newFocusId == IDC_SETUP_OPEN) {
    const char* caption = "Cannot Open Program Setup File";
    // With an existing /data, "/data/a.psa" is reported as a missing file, while "/data/x" has no
    // extension and is reported as a missing directory.
    if (!IsPathValid(typed)) {
      const std::string dir = ExtractDirectory(typed);
      if (!extension.empty() && IsDirectory(dir)) {
        refuse("File " + ExtractFileName(typed) + " cannot be found.", caption);
      } else {
        refuse("Directory " + typed + " cannot be found.", caption);
      }
      return;
    }
    // An existing directory passes this test, and OpenSetup then starts its dialog there. The
    // extension is already in lower case, so "A.PSA" passes too.
    if (IsFile(typed) && extension != "psa" && extension != "psu") {
      refuse("File " + ExtractFileName(typed) + " does not have a '.psa' or '.psu' extension.", caption);
      return;
    }
    m_Module.m_SetupPath = typed;
    // The focus went to the Open button, whose own click could still follow and bring up the
    // dialog a second time.
    m_Owner.SuppressClick(IDC_SETUP_OPEN);
    OpenSetup();
    if (!m_OpenOk) {
      m_Module.m_SetupPath = old;
      m_Page.SetDlgItemText(IDC_SETUP_PATH, old);
    }
    return;
  }
  // Save As.
  const char* caption = "Cannot 'Save As' Program Setup File";
  if (extension != "psa") {
    refuse("File " + typed + " does not have a '.psa' extension.", caption);
    return;
  }
  const std::string dir = extension.empty() ? typed : ExtractDirectory(typed);
  if (!IsDirectory(dir)) {
    refuse("Directory " + dir + " cannot be found.", caption);
    return;
  }
  m_Module.m_SetupPath = typed;
  m_Owner.SuppressClick(IDC_SETUP_SAVE_AS);
  SaveSetupAs();
  if (!m_SaveAsOk) {
    m_Module.m_SetupPath = old;
    m_Page.SetDlgItemText(IDC_SETUP_PATH, old);
  }
}

// ---- Save decisions ----

void FilePageSetupFile::RevertEditsKeepingLastProcessed() {
  // Read before CopyWorkToSetup overwrites it: with 7 in the record and 3 in the working copy, 7
  // survives, or 0 after a new selection.
  const int lastProcessed = m_ClearLastProcessedOnCancel ? 0 : m_Setup.LastProcessed;
  m_Owner.CopyWorkToSetup();
  m_Setup.LastProcessed = lastProcessed;
}

// A save that did not happen (the file could not be written and Save As was cancelled)
// keeps the sheet open, so that the changes are not lost behind the user's back.
BOOL FilePageSetupFile::QuerySaveSetup() {
  // TRUE lets the caller go on. A change in LastProcessed alone is saved without a question; an
  // unchanged setup still gets as far as the question when its file is not in order.
  if (m_Owner.IsSetupUnchanged()) {
    if (m_Owner.IsLastProcessedChanged()) return SaveSetup();
    if (m_Module.IsSetupFileOk()) return TRUE;
  }
  CModulePropSheet* sheet = ModuleSheet();
  // Without a sheet, or with confirmation switched off, the changes are saved unasked.
  if (sheet == nullptr || !sheet->m_ConfirmSetupChange) return SaveSetup();
  const std::string text = "Do you want to save your changes to " + m_Module.m_SetupPath + "?";
  switch (MessageBox(&m_Page, text.c_str(), "Program Setup Has Changed", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return SaveSetup();
    case IDNO:
      // The edits go; a new LastProcessed is still kept.
#ifdef CASTFLOW_INSTRUMENT_CONFIG
      if (!m_Owner.IsSetupUnchanged()) m_Instrument.UndoChanges();
#endif
      if (m_Owner.IsLastProcessedChanged()) {
        RevertEditsKeepingLastProcessed();
        SaveSetup();
      }
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL FilePageSetupFile::SaveSetup() {
  // A direct write leaves the working copy alone, so SaveSetupClicked refreshes it afterwards. The
  // fallback through SaveSetupAs does that itself and also asks for a new path.
  if (m_Module.HasPsaPath() && m_Module.WritePsaFile(m_Module.m_SetupPath.c_str())) {
    ShowSetupPath();
    return TRUE;
  }
  SaveSetupAs();
  return m_SaveAsOk;
}

void FilePageSetupFile::SaveLastProcessedAtCancel() {
  if (!m_Owner.IsLastProcessedChanged()) return;
  // Reverting first means that the file receives the working copy plus LastProcessed, not the
  // edits being cancelled.
  if (!m_Owner.IsSetupUnchanged()) RevertEditsKeepingLastProcessed();
  SaveSetup();
}
