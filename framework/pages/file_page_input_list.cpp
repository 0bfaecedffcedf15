// The File Setup page's input and output files: the checks of every selection, the input
// selection box, typed directories and names, and the controls that show them.
#include "framework/pages/file_page_input_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/core/run_report.h"
#include "framework/pages/folder_browser.h"
#include "framework/pages/header_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/recorded_files.h"
#include "framework/pages/wait_cursor.h"
#include "framework/pages/input_header_check.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/ui/file_dialogs.h"

namespace {

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The same folder, by file identity when both exist, else by their spelling.
bool SameDirectory(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return AbsolutePath(a) == AbsolutePath(b);
}

}  // namespace

// ---- The checks of a list ----

int FilePageInputList::CheckList(const std::string& dir, CExStringArray& list) {
  m_FirstToDo.clear();
  CExStringArray accepted(0, 10);
  CCalcArray firstVariables;
  std::string firstName;
  bool haveFirst = false;
  std::vector<std::string> dropped;
  for (const std::string& name : std::vector<std::string>(list.begin(), list.end())) {
    const std::string path = JoinPath(dir, name);
    if (!CheckCnvHeader(path)) continue;
    if (!haveFirst) {
      if (!m_Owner.OnInputFilesChanged(path)) continue;
      if (!ReadInputVariables(path, firstVariables, nullptr)) continue;
      haveFirst = true;
      firstName = name;
      accepted.Add(name);
      continue;
    }
    CCalcArray variables;
    if (!ReadInputVariables(path, variables, nullptr)) continue;
    if (variables != firstVariables) {
      dropped.push_back(name);
      continue;
    }
    accepted.Add(name);
  }
  if (!m_Owner.AcceptDroppedFiles(firstName, dropped)) return 0;
  if (accepted.GetSize() > 0) list = accepted;
  return accepted.GetSize();
}

int FilePageInputList::CheckGivenList(const std::string& dir, CExStringArray& list) {
  const std::string outputDir = !m_Module.m_OutputDir.empty() ? m_Module.m_OutputDir : m_Setup.OutputDir;
  const std::vector<std::string> names(list.begin(), list.end());
  const std::vector<char> done = castflow::FilesRecordedDone(m_Module, dir, names, outputDir);
  const std::size_t doneCount = static_cast<std::size_t>(std::count(done.begin(), done.end(), 1));
  // With none done, or all, the list is checked as a whole.
  if (doneCount == 0 || doneCount == names.size()) return m_Owner.CheckInputFileList(dir, list);
  CExStringArray toDo = list;
  toDo.RemoveAll();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (done[i] == 0) toDo.Add(names[i]);
  if (m_Owner.CheckInputFileList(dir, toDo) <= 0) return 0;
  m_FirstToDo = JoinPath(dir, toDo.GetAt(0));
  CExStringArray kept = list;
  kept.RemoveAll();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (done[i] != 0 || std::find(toDo.begin(), toDo.end(), names[i]) != toDo.end()) kept.Add(names[i]);
  list = kept;
  return kept.GetSize();
}

int FilePageInputList::CheckStartList(int& listed) {
  int accepted = 0;
  listed = 0;
  CExStringArray& inputs = m_Setup.InputFileArray;
  if (m_Module.m_InputFileArray.GetSize() > 0) {
    CExStringArray list = m_Module.m_InputFileArray;
    listed = list.GetSize();
    accepted = CheckGivenList(m_Module.m_InputDir, list);
    const bool newSelection = accepted > 0 && !IsStoredSelection(m_Module.m_InputDir, list);
    m_Setup.InputDir = m_Module.m_InputDir;
    if (accepted > 0) {
      inputs = list;
      // Other files than the setup's are a new selection, as if picked in the file box:
      // the count of files done and the output name of the stored list belong to those
      // files, not to these. The same list keeps both, and so does a count the client
      // handed over for its list (a resumed batch line).
      if (newSelection) {
        if (!m_Module.m_LastProcessedGiven) m_Setup.LastProcessed = 0;
        UpdateOutputFile(TRUE);
      }
    } else {
      InvalidInputList();
    }
  } else if (inputs.GetSize() > 0) {
    CExStringArray list = inputs;
    listed = list.GetSize();
    accepted = CheckGivenList(m_Setup.InputDir, list);
    if (accepted > 0) {
      inputs = list;
    } else {
      InvalidInputList();
    }
  }
  // Refused files will not be processed: a program that runs the module tells its user,
  // and a run of what is left is no complete run of the list.
  m_ListCut = accepted < listed;
  if (accepted < listed) castflow::ReportInputFilesRefused(listed - accepted);
  return accepted;
}

bool FilePageInputList::IsStoredSelection(const std::string& dir, const CExStringArray& list) const {
  const CExStringArray& stored = m_Setup.InputFileArray;
  if (stored.GetSize() != list.GetSize() || !SameDirectory(dir, m_Setup.InputDir)) return false;
  for (int i = 0; i < list.GetSize(); ++i)
    if (stored.GetAt(i) != list.GetAt(i)) return false;
  return true;
}

void FilePageInputList::RecheckInputList() {
  CExStringArray& inputs = m_Setup.InputFileArray;
  if (inputs.GetSize() == 0) return;
  CExStringArray list = inputs;
  if (m_Owner.CheckInputFileList(m_Setup.InputDir, list) > 0) {
    inputs = list;
  } else {
    InvalidInputList();
  }
}

BOOL FilePageInputList::IsInputFileMissing(const std::string& path) {
  if (path.empty()) return TRUE;
  if (IsFile(path)) return FALSE;
  m_Owner.PageMessageBox(path + " was not found.\n\nInput file selections will be cleared.", "Input File Is Missing",
                         MB_OK | MB_ICONINFORMATION);
  ClearInputFiles();
  return TRUE;
}

BOOL FilePageInputList::ReadInputVariables(const std::string& path, CCalcArray& variables, const int* excludedIds) {
  std::string error;
  if (ReadCnvVariables(path, variables, excludedIds, &error)) return TRUE;
  m_Owner.PageMessageBox(error, "Input File Error", MB_OK | MB_ICONWARNING);
  return FALSE;
}

void FilePageInputList::ClearInputFiles() {
  m_Setup.ClearInputFiles();
  if (m_Page.IsCreated()) {
    m_Page.ComboResetContent(IDC_INPUT_LIST);
    ShowInputCount(0);
  }
  UpdateHeaderPage();
}

void FilePageInputList::InvalidInputList() {
  m_Owner.PageMessageBox("Input file selections will be cleared.", "Input File List Is Invalid",
                         MB_OK | MB_ICONINFORMATION);
  m_Setup.ClearInputFiles();
}

BOOL FilePageInputList::CheckInputDir() { return CheckDirectory(m_Setup.InputDir, "Input Directory Not Found"); }

BOOL FilePageInputList::CheckOutputDir() { return CheckDirectory(m_Setup.OutputDir, "Output Directory Not Found"); }

BOOL FilePageInputList::CheckDirectory(const std::string& path, const char* caption) {
  castflow::CWaitCursor wait;
  const std::string dir = FixPath(path);
  if (IsPathValid(dir)) return TRUE;
  // A name with blanks at its ends is shown as it was given, in quotes: the blanks are
  // not part of the name looked for.
  const bool blankEnds = !path.empty() && (path.front() == ' ' || path.back() == ' ');
  m_Owner.PageMessageBox((blankEnds ? "\"" + path + "\"" : dir) + " cannot be found.", caption,
                         MB_OK | MB_ICONWARNING);
  return FALSE;
}

bool FilePageInputList::TakeSkippedDirectoryCheck() {
  if (m_CheckDirectoriesOnSelect) return false;
  m_CheckDirectoriesOnSelect = TRUE;
  return true;
}

// ---- The controls ----

void FilePageInputList::ShowInputCount(int n) {
  if (m_Page.IsCreated()) m_Page.SetDlgItemText(IDC_INPUT_COUNT, "Input files, " + std::to_string(n) + " selected");
}

void FilePageInputList::UpdateOutputFile(BOOL preset) {
  const CExStringArray& inputs = m_Setup.InputFileArray;
  const bool one = inputs.GetSize() == 1 && m_Owner.OffersOutputFile();
  if (one) {
    if (preset) m_Setup.OutputFile = SetExtension(inputs.GetAt(0), m_Owner.GetOutputFileExtension());
  } else {
    m_Setup.OutputFile.clear();
  }
  if (!m_Page.IsCreated()) return;
  m_Page.ShowWindow(IDC_OUTPUT_FILE_LABEL, one ? SW_SHOW : SW_HIDE);
  m_Page.ShowWindow(IDC_OUTPUT_FILE, one ? SW_SHOW : SW_HIDE);
  if (one) m_Page.SetDlgItemText(IDC_OUTPUT_FILE, m_Setup.OutputFile);
}

void FilePageInputList::UpdateHeaderPage() {
  CPropertySheet* sheet = m_Page.GetSheet();
  if (m_pHeaderPage == nullptr || sheet == nullptr) return;
  const bool hasFiles = m_Setup.InputFileArray.GetSize() > 0;
  const int index = sheet->GetPageIndex(m_pHeaderPage);
  if (hasFiles && index < 0) {
    sheet->AddPage(m_pHeaderPage);
  } else if (hasFiles && m_pHeaderPage->IsFilled()) {
    m_pHeaderPage->FillFileList();
  } else if (!hasFiles && index >= 0) {
    m_pHeaderPage->MarkUnfilled();
    sheet->RemovePage(index);
  }
}

void FilePageInputList::FillInputList() {
  const CExStringArray& inputs = m_Setup.InputFileArray;
  m_Page.ComboResetContent(IDC_INPUT_LIST);
  for (const std::string& name : inputs) m_Page.ComboAddString(IDC_INPUT_LIST, name);
  if (inputs.GetSize() > 0) m_Page.ComboSetCurSel(IDC_INPUT_LIST, 0);
}

void FilePageInputList::RefreshControls() {
  if (m_Page.IsCreated()) {
    m_Page.SetDlgItemText(IDC_INPUT_DIR, m_Setup.InputDir);
    ShowInputCount(m_Setup.InputFileArray.GetSize());
    FillInputList();
    m_Page.SetDlgItemText(IDC_OUTPUT_DIR, m_Setup.OutputDir);
    m_Page.SetDlgItemText(IDC_NAME_APPEND, m_Setup.NameAppend);
  }
  UpdateOutputFile(FALSE);
}

void FilePageInputList::EnableSelection(BOOL enable) { m_Page.EnableWindow(IDC_INPUT_SELECT, enable); }

void FilePageInputList::StartInDirectory(const std::string& dir) {
  m_Setup.InputDir = dir;
  m_Page.SetDlgItemText(IDC_INPUT_DIR, dir);
  ClearInputFiles();
  EnableSelection(TRUE);
  m_Setup.OutputDir = dir;
  m_Page.SetDlgItemText(IDC_OUTPUT_DIR, dir);
  UpdateOutputFile(FALSE);
  m_Owner.RefreshDataPage();
  UpdateHeaderPage();
}

// ---- The buttons ----

void FilePageInputList::SelectInputFiles() {
  // 1: a directory that has gone is replaced by the start directory.
  if (!TakeSkippedDirectoryCheck() && !CheckInputDir()) {
    m_Setup.InputDir = m_Module.m_StartDir;
    m_Module.m_InputDirReset = 1;
  }
  // 2.
  m_SelectOk = FALSE;
  std::string directory;
  std::vector<std::string> names;
  if (!castflow::ui::GetOpenFileNames(&m_Page, "Select One or More Input Files", m_Owner.GetInputFileFilter().c_str(),
                                      m_Setup.InputDir, directory, names) ||
      names.empty())
    return;
  // 3: byte order, as the names are spelled.
#ifdef CASTFLOW_PLOTTING
  // The plotting build keeps the order the user picked the files in, unless the sheet's
  // Sort Input Files option is on.
  CModulePropSheet* moduleSheet = ModuleSheet();
  if (moduleSheet == nullptr || moduleSheet->m_SortInputFiles) std::stable_sort(names.begin(), names.end());
#else
  std::sort(names.begin(), names.end());
#endif
  CExStringArray list(0, 10);
  for (const std::string& name : names) list.Add(name);
  if (m_Owner.CheckInputFileList(directory, list) <= 0) return;
  // 4.
  m_Setup.InputFileArray = list;
  ShowInputCount(list.GetSize());
  FillInputList();
  if (directory != m_Setup.InputDir || m_Module.m_InputDirReset) {
    m_Page.SetDlgItemText(IDC_INPUT_DIR, directory);
    m_Setup.InputDir = directory;
    m_Module.m_InputDirReset = 0;
    if (m_Setup.OutputDir != directory) {
      const std::string text = "Do you want to change the output directory to " + directory + "?";
      if (MessageBox(&m_Page, text.c_str(), "Input Directory Has Changed", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_Page.SetDlgItemText(IDC_OUTPUT_DIR, directory);
        m_Setup.OutputDir = directory;
      }
    }
  }
  UpdateOutputFile(TRUE);
  m_Owner.RefreshDataPage();
  UpdateHeaderPage();
  m_Setup.LastProcessed = 0;
  m_ListCut = false;  // the list chosen now is the list
  m_Owner.OnNewInputSelection();
  m_SelectOk = TRUE;
}

void FilePageInputList::SelectOutputDir() {
  if (TakeSkippedDirectoryCheck()) {
    castflow::g_BrowseInitialFolder = m_Module.m_StartDir;
  } else {
    castflow::g_BrowseInitialFolder = CheckOutputDir() ? m_Setup.OutputDir : m_Module.m_StartDir;
  }
  if (!BrowseForFolder(&m_Page, "Select Output Directory")) return;
  m_Setup.OutputDir = castflow::g_BrowseChosenFolder;
  m_Page.SetDlgItemText(IDC_OUTPUT_DIR, m_Setup.OutputDir);
}

// ---- Typed into the edits ----

void FilePageInputList::OnInputDirTyped() {
  const std::string typed = FixPath(m_Page.GetDlgItemText(IDC_INPUT_DIR));
  const std::string old = m_Setup.InputDir;
  if (typed.empty()) {
    m_Page.SetDlgItemText(IDC_INPUT_DIR, old);
    return;
  }
  if (!IsDirectory(typed)) {
    const std::string text = "Directory " + typed + " cannot be found.";
    MessageBox(&m_Page, text.c_str(), "Cannot Select Input Files", MB_OK | MB_ICONINFORMATION);
    m_Page.SetDlgItemText(IDC_INPUT_DIR, old);
    return;
  }
  // The file box opens in the typed directory.
  m_Setup.InputDir = typed;
  SkipNextDirectoryCheck();
  m_Owner.SuppressClick(IDC_INPUT_SELECT);
  SelectInputFiles();
  if (!m_SelectOk) {
    m_Setup.InputDir = old;
    m_Page.SetDlgItemText(IDC_INPUT_DIR, old);
  }
}

void FilePageInputList::OnOutputDirTyped() {
  const std::string typed = FixPath(m_Page.GetDlgItemText(IDC_OUTPUT_DIR));
  if (!typed.empty() && IsDirectory(typed)) {
    m_Setup.OutputDir = typed;
    m_Page.SetDlgItemText(IDC_OUTPUT_DIR, typed);
    return;
  }
  if (!typed.empty()) {
    const std::string text = "Directory " + typed + " cannot be found.";
    MessageBox(&m_Page, text.c_str(), "Cannot Select Output Directory", MB_OK | MB_ICONINFORMATION);
  }
  m_Page.SetDlgItemText(IDC_OUTPUT_DIR, m_Setup.OutputDir);
}

void FilePageInputList::StoreTypedNames() {
  if (!m_Page.IsCreated()) return;
  m_Setup.NameAppend = m_Page.GetDlgItemText(IDC_NAME_APPEND);
  // The output file counts only while it is shown: with exactly one input file, when the
  // module offers it.
  if (m_Setup.InputFileArray.GetSize() == 1 && m_Owner.OffersOutputFile())
    m_Setup.OutputFile = m_Page.GetDlgItemText(IDC_OUTPUT_FILE);
}
