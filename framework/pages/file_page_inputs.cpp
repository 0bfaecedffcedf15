// The File Setup page's input files: the checks of every selection, the input selection
// box, and the controls that show the base setup.
#include <algorithm>

#include "framework/pages/dropped_files.h"
#include "framework/pages/edited_list_question.h"
#include "framework/pages/file_prop_page.h"
#include "framework/pages/header_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/wait_cursor.h"
#include "framework/pages/input_header_check.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/ui/file_dialogs.h"

namespace {

// An empty directory gives the bare name, not "/name", and a trailing slash is not doubled: "data"
// and "data/" both turn "a.cnv" into "data/a.cnv".
std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

// The first file to pass the header check, the module's check and the reading of its variables
// becomes the reference; a file that fails any of these is passed over and the next one is tried.
// With a, b and c, where only b has other variables, the question names b; on Yes the list becomes
// a and c and 2 is returned, on No the list stays as it was and 0 is returned.
int CFilePropPage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  CExStringArray accepted(0, 10);
  CCalcArray firstVariables;
  std::string firstName;
  bool haveFirst = false;
  std::vector<std::string> dropped;
  for (const std::string& name : std::vector<std::string>(list.begin(), list.end())) {
    const std::string path = JoinPath(dir, name);
    if (!CheckCnvHeader(path)) continue;
    if (!haveFirst) {
      if (!OnInputFilesChanged(path)) continue;
      if (!ReadInputVariables(path, firstVariables, nullptr)) continue;
      haveFirst = true;
      firstName = name;
      accepted.Add(name);
      continue;
    }
    CCalcArray variables;
    if (!ReadInputVariables(path, variables, nullptr)) continue;
    // Only files whose variables could be read but differ reach the question; unreadable ones were
    // already reported by ReadInputVariables.
    if (variables != firstVariables) {
      dropped.push_back(name);
      continue;
    }
    accepted.Add(name);
  }
  if (!AcceptDroppedFiles(firstName, dropped)) return 0;
  if (accepted.GetSize() > 0) list = accepted;
  return accepted.GetSize();
}

BOOL CFilePropPage::AcceptDroppedFiles(const std::string& firstName, const std::vector<std::string>& dropped) {
  if (dropped.empty()) return TRUE;
  castflow::DroppedFiles question("set of data variables");
  for (const std::string& name : dropped) question.Add(firstName, name);
  const std::string caption = m_pModule->GetDisplayName() + ": Different Data Variables";
  return castflow::AskToAcceptEditedList(*this, question.Question(), caption) == IDYES ? TRUE : FALSE;
}

// An empty path counts as missing without a box. One missing file clears the whole selection, not
// just its own entry.
BOOL CFilePropPage::IsInputFileMissing(const std::string& path) {
  if (path.empty()) return TRUE;
  if (IsFile(path)) return FALSE;
  PageMessageBox(path + " was not found.\n\nInput file selections will be cleared.", "Input File Is Missing",
                 MB_OK | MB_ICONINFORMATION);
  ClearInputFiles();
  return TRUE;
}

// The failure is shown here, so callers only have to skip the file.
BOOL CFilePropPage::ReadInputVariables(const std::string& path, CCalcArray& variables, const int* excludedIds) {
  std::string error;
  if (ReadCnvVariables(path, variables, excludedIds, &error)) return TRUE;
  PageMessageBox(error, "Input File Error", MB_OK | MB_ICONWARNING);
  return FALSE;
}

void CFilePropPage::ClearInputFiles() {
  m_pSetup->ClearInputFiles();
  if (IsCreated()) {
    ComboResetContent(IDC_INPUT_LIST);
    ShowInputCount(0);
  }
  // Outside the IsCreated test because the Header View page belongs to the sheet, not to this
  // page's controls.
  UpdateHeaderPage();
}

void CFilePropPage::InvalidInputList() {
  PageMessageBox("Input file selections will be cleared.", "Input File List Is Invalid", MB_OK | MB_ICONINFORMATION);
  m_pSetup->ClearInputFiles();
}

BOOL CFilePropPage::CheckInputDir() {
  castflow::CWaitCursor wait;
  const std::string dir = FixPath(m_pSetup->InputDir);
  if (IsPathValid(dir)) return TRUE;
  PageMessageBox(dir + " cannot be found.", "Input Directory Not Found", MB_OK | MB_ICONWARNING);
  return FALSE;
}

BOOL CFilePropPage::CheckOutputDir() {
  castflow::CWaitCursor wait;
  const std::string dir = FixPath(m_pSetup->OutputDir);
  if (IsPathValid(dir)) return TRUE;
  PageMessageBox(dir + " cannot be found.", "Output Directory Not Found", MB_OK | MB_ICONWARNING);
  return FALSE;
}

void CFilePropPage::ShowInputCount(int n) {
  if (IsCreated()) SetDlgItemText(IDC_INPUT_COUNT, "Input files, " + std::to_string(n) + " selected");
}

// An output name is kept only for exactly one input file, when the module offers one; otherwise
// the stored name is cleared, even before the window exists. Without preset a stored name
// survives.
void CFilePropPage::UpdateOutputFile(BOOL preset) {
  const bool one = m_InputFileArray.GetSize() == 1 && OffersOutputFile();
  if (one) {
    if (preset) m_pSetup->OutputFile = SetExtension(m_InputFileArray.GetAt(0), GetOutputFileExtension());
  } else {
    m_pSetup->OutputFile.clear();
  }
  if (!IsCreated()) return;
  ShowWindow(IDC_OUTPUT_FILE_LABEL, one ? SW_SHOW : SW_HIDE);
  ShowWindow(IDC_OUTPUT_FILE, one ? SW_SHOW : SW_HIDE);
  if (one) SetDlgItemText(IDC_OUTPUT_FILE, m_pSetup->OutputFile);
}

// Adds the page when files appear and removes it when none are left. A page already in the sheet
// is refilled only if it was filled before; an unfilled one is left alone.
void CFilePropPage::UpdateHeaderPage() {
  CPropertySheet* sheet = GetSheet();
  if (m_pHeaderPage == nullptr || sheet == nullptr) return;
  const bool hasFiles = m_InputFileArray.GetSize() > 0;
  const int index = sheet->GetPageIndex(m_pHeaderPage);
  if (hasFiles && index < 0) {
    sheet->AddPage(m_pHeaderPage);
  } else if (hasFiles && m_pHeaderPage->IsFilled()) {
    m_pHeaderPage->FillFileList();
  } else if (!hasFiles && index >= 0) {
    // Marked before removal, so a page added again later is not taken as still showing the old
    // files.
    m_pHeaderPage->MarkUnfilled();
    sheet->RemovePage(index);
  }
}

void CFilePropPage::FillInputList() {
  ComboResetContent(IDC_INPUT_LIST);
  for (const std::string& name : m_InputFileArray) ComboAddString(IDC_INPUT_LIST, name);
  if (m_InputFileArray.GetSize() > 0) ComboSetCurSel(IDC_INPUT_LIST, 0);
}

void CFilePropPage::RefreshControls() {
  if (IsCreated()) {
    SetDlgItemText(IDC_SETUP_PATH, m_pModule->m_SetupPath);
    SetDlgItemText(IDC_INPUT_DIR, m_pSetup->InputDir);
    ShowInputCount(m_InputFileArray.GetSize());
    FillInputList();
    SetDlgItemText(IDC_OUTPUT_DIR, m_pSetup->OutputDir);
    SetDlgItemText(IDC_NAME_APPEND, m_pSetup->NameAppend);
  }
  // Runs without a window too, since it also corrects the output name in the setup; FALSE keeps a
  // name the setup already holds.
  UpdateOutputFile(FALSE);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  RefreshInstrumentControls();
#endif
#ifdef CASTFLOW_PLOTTING
  RefreshOutputControls();
#endif
  RefreshDataPage();
  UpdateHeaderPage();
}

void CFilePropPage::OnSelectInputFiles() { SelectInputFiles(); }

void CFilePropPage::SelectInputFiles() {
  // 1: a directory that has gone is replaced by the start directory.
  if (!m_CheckDirectoriesOnSelect) {
    // The skip is good for one call only; the next selection checks the directory again.
    m_CheckDirectoriesOnSelect = TRUE;
  } else if (!CheckInputDir()) {
    m_pSetup->InputDir = m_pModule->m_StartDir;
    // InputDir now equals the start directory, so choosing files there would look like no change
    // below. The flag forces the edit to be updated and the output directory to be compared; it
    // stays set if this selection is cancelled or refused.
    m_pModule->m_InputDirReset = 1;
  }
  // 2.
  m_SelectOk = FALSE;
  std::string directory;
  std::vector<std::string> names;
  if (!castflow::ui::GetOpenFileNames(this, "Select One or More Input Files", GetInputFileFilter().c_str(),
                                      m_pSetup->InputDir, directory, names) ||
      names.empty())
    return;
  // 3: byte order, as the names are spelled.
#ifdef CASTFLOW_PLOTTING
  // The plotting build keeps the order the user picked the files in, unless the sheet's
  // Sort Input Files option is on.
  CModulePropSheet* moduleSheet = GetModuleSheet();
  if (moduleSheet == nullptr || moduleSheet->m_SortInputFiles) std::stable_sort(names.begin(), names.end());
#else
  // Plain string order puts "cast10.cnv" before "cast2.cnv". The order matters beyond display,
  // since the first acceptable file sets the variables the others must match.
  std::sort(names.begin(), names.end());
#endif
  CExStringArray list(0, 10);
  for (const std::string& name : names) list.Add(name);
  // The check cuts the local list down to the accepted files; on 0 the previous selection is still
  // in place.
  if (CheckInputFileList(directory, list) <= 0) return;
  // 4.
  m_InputFileArray = list;
  ShowInputCount(list.GetSize());
  FillInputList();
  if (directory != m_pSetup->InputDir || m_pModule->m_InputDirReset) {
    SetDlgItemText(IDC_INPUT_DIR, directory);
    m_pSetup->InputDir = directory;
    m_pModule->m_InputDirReset = 0;
    if (m_pSetup->OutputDir != directory) {
      const std::string text = "Do you want to change the output directory to " + directory + "?";
      if (MessageBox(this, text.c_str(), "Input Directory Has Changed", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        SetDlgItemText(IDC_OUTPUT_DIR, directory);
        m_pSetup->OutputDir = directory;
      }
    }
  }
  UpdateOutputFile(TRUE);
  RefreshDataPage();
  UpdateHeaderPage();
  // Without a run record, ChooseFilesToSkip reads this count as the number of leading files
  // already done, so a value from the old list would mark new files as finished.
  m_pSetup->LastProcessed = 0;
  ClearLastProcessedMark();
  m_ClearLastProcessedOnCancel = TRUE;
  m_SelectOk = TRUE;
}
