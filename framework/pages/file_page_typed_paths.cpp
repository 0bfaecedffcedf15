// Directories and names typed into the File Setup page's edits, taken when the edit loses
// the focus.
#include "framework/pages/file_prop_page.h"
#include "platform/toolbox/path_helpers.h"

namespace {

// Takes over what the user typed when an edit loses the focus. Names go straight into the setup
// record, while paths are first tested and then either stored or replaced by the old value. A
// typed input directory or setup path also starts the matching dialog, and the old path comes back
// if that does not succeed. Names are stored once more when the page is left.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void CFilePropPage::OnEditKillFocus(int id, int newFocusId) {
  // Once OK or Cancel has been carried out, a late loss of focus must not change the record any
  // more.
  if (m_OKDone || m_CancelDone) return;
  // Names are kept whatever takes the focus, so that "Exit" right after typing keeps them.
  if (id == IDC_NAME_APPEND || id == IDC_OUTPUT_FILE) {
    StoreTypedNames();
    return;
  }
  // Paths are taken only when the user goes on working on the page.
  if (newFocusId == IDOK || newFocusId == IDCANCEL) return;
  // An edit the user has not touched is left alone, so tabbing through the page starts no dialog
  // and shows no message.
  if (!GetEditModify(id)) return;
  // Cleared before the handlers run: their message boxes and dialogs move the focus again, and a
  // flag still set could have the same text handled twice.
  SetEditModify(id, FALSE);
  switch (id) {
    case IDC_SETUP_PATH:
      OnSetupPathTyped(newFocusId);
      break;
    case IDC_INPUT_DIR:
      OnInputDirTyped();
      break;
    case IDC_OUTPUT_DIR:
      OnOutputDirTyped();
      break;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
    case IDC_INSTRUMENT_PATH:
      OnInstrumentPathTyped();
      break;
#endif
    default:
      break;
  }
}

void CFilePropPage::OnInputDirTyped() {
  const std::string typed = FixPath(GetDlgItemText(IDC_INPUT_DIR));
  const std::string old = m_pSetup->InputDir;
  // An emptied edit counts as no input: the old directory returns without a message.
  if (typed.empty()) {
    SetDlgItemText(IDC_INPUT_DIR, old);
    return;
  }
  if (!IsDirectory(typed)) {
    const std::string text = "Directory " + typed + " cannot be found.";
    MessageBox(this, text.c_str(), "Cannot Select Input Files", MB_OK | MB_ICONINFORMATION);
    SetDlgItemText(IDC_INPUT_DIR, old);
    return;
  }
  // The file box opens in the typed directory.
  m_pSetup->InputDir = typed;
  m_CheckDirectoriesOnSelect = FALSE;
  // SelectInputFiles runs right here, so a click on the button that may have taken the focus must
  // not start it again.
  SuppressClick(IDC_INPUT_SELECT);
  SelectInputFiles();
  // A selection that did not succeed also undoes the typed directory, which keeps the directory
  // and the input list together.
  if (!m_SelectOk) {
    m_pSetup->InputDir = old;
    SetDlgItemText(IDC_INPUT_DIR, old);
  }
}

void CFilePropPage::OnOutputDirTyped() {
  const std::string typed = FixPath(GetDlgItemText(IDC_OUTPUT_DIR));
  // No dialog follows here. The edit is rewritten because FixPath may have changed the text that
  // was typed.
  if (!typed.empty() && IsDirectory(typed)) {
    m_pSetup->OutputDir = typed;
    SetDlgItemText(IDC_OUTPUT_DIR, typed);
    return;
  }
  if (!typed.empty()) {
    const std::string text = "Directory " + typed + " cannot be found.";
    MessageBox(this, text.c_str(), "Cannot Select Output Directory", MB_OK | MB_ICONINFORMATION);
  }
  SetDlgItemText(IDC_OUTPUT_DIR, m_pSetup->OutputDir);
}

void CFilePropPage::OnSetupPathTyped(int newFocusId) {
  const std::string old = m_pModule->m_SetupPath;
  // The focus has to land on Open or Save As for the text to be used; otherwise the edit returns
  // to the module's path.
  if (newFocusId != IDC_SETUP_OPEN && newFocusId != IDC_SETUP_SAVE_AS) {
    SetDlgItemText(IDC_SETUP_PATH, old);
    return;
  }
  const std::string typed = FixPath(GetDlgItemText(IDC_SETUP_PATH));
  const std::string extension = Lower(ExtractExtension(typed));
  auto refuse = [&](const std::string& text, const char* caption) {
    MessageBox(this, text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
    SetDlgItemText(IDC_SETUP_PATH, old);
  };
  if (newFocusId == IDC_SETUP_OPEN) {
    const char* caption = "Cannot Open Program Setup File";
    // The wording depends on the extension: "b.psa" in an existing directory is a missing file, a
    // path without an extension a missing directory.
    if (!IsPathValid(typed)) {
      const std::string dir = ExtractDirectory(typed);
      if (!extension.empty() && IsDirectory(dir)) {
        refuse("File " + ExtractFileName(typed) + " cannot be found.", caption);
      } else {
        refuse("Directory " + typed + " cannot be found.", caption);
      }
      return;
    }
    if (IsFile(typed) && extension != "psa" && extension != "psu") {
      refuse("File " + ExtractFileName(typed) + " does not have a '.psa' or '.psu' extension.", caption);
      return;
    }
    // OnOpenSetup takes its starting point from m_SetupPath, so the typed path is stored before
    // the call and the old one put back if m_OpenOk stays FALSE.
    m_pModule->m_SetupPath = typed;
    SuppressClick(IDC_SETUP_OPEN);
    OnOpenSetup();
    if (!m_OpenOk) {
      m_pModule->m_SetupPath = old;
      SetDlgItemText(IDC_SETUP_PATH, old);
    }
    return;
  }
  // Save As.
  const char* caption = "Cannot 'Save As' Program Setup File";
  // Stricter than Open, which also takes .psu: Save As writes .psa files.
  if (extension != "psa") {
    refuse("File " + typed + " does not have a '.psa' extension.", caption);
    return;
  }
  const std::string dir = extension.empty() ? typed : ExtractDirectory(typed);
  if (!IsDirectory(dir)) {
    refuse("Directory " + dir + " cannot be found.", caption);
    return;
  }
  m_pModule->m_SetupPath = typed;
  SuppressClick(IDC_SETUP_SAVE_AS);
  OnSaveSetupAs();
  if (!m_SaveAsOk) {
    m_pModule->m_SetupPath = old;
    SetDlgItemText(IDC_SETUP_PATH, old);
  }
}

void CFilePropPage::StoreTypedNames() {
  // Without a window there is no text to read, and the record keeps its names.
  if (!IsCreated()) return;
  m_pSetup->NameAppend = GetDlgItemText(IDC_NAME_APPEND);
  // The output file counts only while it is shown: with exactly one input file, when the
  // module offers it.
  if (m_InputFileArray.GetSize() == 1 && OffersOutputFile()) m_pSetup->OutputFile = GetDlgItemText(IDC_OUTPUT_FILE);
}

BOOL CFilePropPage::OnKillActive() {
  // Covers leaving the page while a name edit still has the focus; TRUE allows the page to be
  // left.
  StoreTypedNames();
  return TRUE;
}
