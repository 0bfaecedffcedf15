// The File Setup page's start: which program setup file the sheet works with, the input
// list and the values a client set, and the automatic start.
#include <filesystem>
#include <system_error>

#include "framework/core/run_report.h"
#include "framework/core_ui/setup_file_dialog.h"
#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/window/engine_messages.h"

namespace {


// The same folder, by file identity when both exist, else by their spelling.
bool SameDirectory(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return AbsolutePath(a) == AbsolutePath(b);
}

bool EndsWithPsa(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == ".PSA";
}

}  // namespace

BOOL CFilePropPage::OnInitDialog() {
  m_pModule->AttachPage(this);
  CModulePropSheet* sheet = GetModuleSheet();
  if (sheet != nullptr) sheet->m_IconId = m_IconId;

  // 1-4: the program setup file.
  if (!m_pModule->m_SetupPath.empty()) {
    // A client loaded it (LoadProgramSetup).
    ReadIniSettings(FALSE);
  } else {
    ResolveProgramSetup();
    if (sheet != nullptr && sheet->m_Error) return TRUE;
  }
  // 5.
  m_pModule->m_SetupPath = AbsolutePath(m_pModule->m_SetupPath);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  if (!InitInstrumentConfig()) {
    if (sheet != nullptr) sheet->m_Error = TRUE;
    return TRUE;
  }
#endif

  // 6: the input list, the client's when it set one.
  int accepted = 0;
  int listed = 0;
  if (m_pModule->m_InputFileArray.GetSize() > 0) {
    CExStringArray list = m_pModule->m_InputFileArray;
    listed = list.GetSize();
    accepted = CheckInputFileList(m_pModule->m_InputDir, list);
    const bool newSelection = accepted > 0 && !IsStoredSelection(m_pModule->m_InputDir, list);
    m_pSetup->InputDir = m_pModule->m_InputDir;
    if (accepted > 0) {
      m_InputFileArray = list;
      // Other files than the setup's are a new selection, as if picked in the file box:
      // the count of files done and the output name of the stored list belong to those
      // files, not to these. The same list keeps both, and so does a count the client
      // handed over for its list (a resumed batch line).
      if (newSelection) {
        if (!m_pModule->m_LastProcessedGiven) m_pSetup->LastProcessed = 0;
        UpdateOutputFile(TRUE);
      }
    } else {
      InvalidInputList();
    }
  } else if (m_InputFileArray.GetSize() > 0) {
    CExStringArray list = m_InputFileArray;
    listed = list.GetSize();
    accepted = CheckInputFileList(m_pSetup->InputDir, list);
    if (accepted > 0) {
      m_InputFileArray = list;
    } else {
      InvalidInputList();
    }
  }
  // Refused files will not be processed: a program that runs the module tells its user.
  if (accepted < listed) castflow::ReportInputFilesRefused(listed - accepted);
  // 7: what the client set replaces the setup's values.
  if (!m_pModule->m_OutputDir.empty()) m_pSetup->OutputDir = m_pModule->m_OutputDir;
  if (!m_pModule->m_NameAppend.empty()) m_pSetup->NameAppend = m_pModule->m_NameAppend;
  if (!m_pModule->m_OutputFile.empty()) m_pSetup->OutputFile = m_pModule->m_OutputFile;

  // 8.
  RefreshControls();
  CopySetupToWork();
  m_ClearLastProcessedOnCancel = FALSE;

  // 9.
  if (m_AutoStart && accepted > 0 && !m_InitialLoad) {
    m_StartPending = true;
    PostMessage(this, WM_START_STOP, 0, 0);
  } else if (m_AutoStart && listed == 0) {
    // Asked to start at once with nothing to process: say why nothing starts, as Start
    // Process would.
    PageMessageBox("Input files have not been selected.", "Cannot Start Process", MB_OK | MB_ICONWARNING);
  }
  return TRUE;
}

bool CFilePropPage::IsStoredSelection(const std::string& dir, const CExStringArray& list) const {
  const CExStringArray& stored = m_pSetup->InputFileArray;
  if (stored.GetSize() != list.GetSize() || !SameDirectory(dir, m_pSetup->InputDir)) return false;
  for (int i = 0; i < list.GetSize(); ++i)
    if (stored.GetAt(i) != list.GetAt(i)) return false;
  return true;
}

void CFilePropPage::ResolveProgramSetup() {
  if (!ReadIniSettings(TRUE) || m_pModule->m_SetupPath.empty()) MakeDefaultSetupPath(FALSE);
  bool announce = false;
  const std::string path = m_pModule->m_SetupPath;
  if (IsFile(path)) {
    if (m_pModule->OpenSetupFile(path.c_str(), FALSE)) return;
    // An unreadable file: written over only when the user says so.
    if (!EndsWithPsa(path) || AskOverwriteOrRename() == 0) MakeDefaultSetupPath(TRUE);
  } else {
    MakeDefaultSetupPath(FALSE);
    announce = true;
  }
  // 4: a default setup, written at once.
  m_pSetup->SetModuleDefaults();
  if (!m_pModule->WritePsaFile(m_pModule->m_SetupPath.c_str())) {
    if (CModulePropSheet* sheet = GetModuleSheet()) sheet->m_Error = TRUE;
    return;
  }
  WriteIniSettings();
  OnDefaultSetupCreated();
  if (announce) {
    const std::string text = "A default program setup file has been created:\n\n" + m_pModule->m_SetupPath + ".";
    MessageBox(this, text.c_str(), "Default program settup file", MB_OK);
  }
}

BOOL CFilePropPage::MakeDefaultSetupPath(BOOL numbered) {
  std::string path = m_pModule->m_SetupPath;
  std::string base;
  if (!path.empty() && IsFile(path)) {
    base = ExtractDirectory(AbsolutePath(path));
  } else if (!path.empty() && IsDirectory(path)) {
    base = AbsolutePath(path);
  } else if (!path.empty() && IsDirectory(ExtractDirectory(AbsolutePath(path)))) {
    // A file that does not exist (yet): its directory, when that is there.
    base = ExtractDirectory(AbsolutePath(path));
  } else {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) return FALSE;
    base = current.string();
  }
  if (base.empty() || base.back() != '/') base += '/';
  const std::string name = m_pSetup->GetDefaultFileName();
  m_pModule->m_SetupPath = base + name;
  if (numbered && IsPathValid(m_pModule->m_SetupPath)) {
    const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    for (int n = 1;; ++n) {
      const std::string candidate = base + stem + "_" + std::to_string(n) + ".psa";
      if (!IsPathValid(candidate)) {
        m_pModule->m_SetupPath = candidate;
        break;
      }
    }
  }
  return TRUE;
}

int CFilePropPage::AskOverwriteOrRename() {
  if (!EndsWithPsa(m_pModule->m_SetupPath)) return 0;
  return castflow::AskOverwriteOrRename(m_pModule->m_SetupPath, this);
}
