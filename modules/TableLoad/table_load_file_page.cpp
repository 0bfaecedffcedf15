/*
 * Counts the columns of the text input and keeps the column names consistent with that count. The
 * count of the first file is held in m_ColumnCount, which sizes the names dialog, limits how many
 * names survive a change of files and decides whether a run may start. Lists of input files are
 * cut down to those that agree with their first usable file.
 */
#include "modules/TableLoad/table_load_file_page.h"

#include <filesystem>
#include <vector>

#include "engines/TableLoadCore/text_table.h"
#include "framework/pages/dropped_files.h"
#include "framework/pages/module_prop_sheet.h"
#include "modules/TableLoad/table_load_data_page.h"
#include "platform/msgbox/message_box.h"

namespace castflow::tableload_module {

int ColumnCount(const std::string& path) {
  const tableload::TextColumnCount count = tableload::CountTextColumns(path);
  if (!count.opened) {
    MessageBox(nullptr, (path + " could not be opened.").c_str(), "Input File Error", MB_OK | MB_ICONWARNING);
    return 0;
  }
  // A file that opens but yields no columns falls through to the second box, which gives the
  // reason found by the counter.
  if (count.columns > 0) return count.columns;
  const std::string text = count.error + " in " + std::filesystem::path(path).filename().string() + ".";
  MessageBox(nullptr, text.c_str(), "Input File Error", MB_OK | MB_ICONWARNING);
  return 0;
}

}  // namespace castflow::tableload_module

namespace {

// Both "data" and "data/" with "a.asc" give "data/a.asc"; an empty directory leaves the name as it
// is.
std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

namespace tl = castflow::tableload_module;

BOOL CTableLoadFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  if (Work().InputFileArray.GetSize() > 0)
    OnInputFilesChanged(Work().GetInputFilePath(0));
  else
    m_InitialLoad = FALSE;
  return TRUE;
}

BOOL CTableLoadFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  m_InitialLoad = FALSE;
  if (IsInputFileMissing(firstInputPath)) return TRUE;
  const int previous = m_ColumnCount;
  // A file that can't be counted sets this to 0, and the names are then left alone.
  m_ColumnCount = tl::ColumnCount(firstInputPath);
  CCalcArray& names = Setup().CalcArray;
  // With 12 names and a file of 9 columns, the question offers to remove 3. Fewer names than
  // columns is accepted here and stopped later by CanStartProcessing.
  if (m_ColumnCount != 0 && names.GetSize() > m_ColumnCount) {
    CModulePropSheet* sheet = GetModuleSheet();
    if (sheet == nullptr || sheet->m_DataSetupWarning) {
      const std::string text =
          "The input files selected have fewer columns than the previous selections.\nIs it OK to remove the " +
          std::to_string(names.GetSize() - m_ColumnCount) + " extra column names from the data setup.\n";
      if (PageMessageBox(text, "Data Setup Has Become Inconsistent", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // On refusal the names stay, so the count that went with them is put back.
        m_ColumnCount = previous;
        return 0;
      }
    }
    names.Truncate(m_ColumnCount);
  }
  // Returns the count itself and not just TRUE, because CheckInputFileList compares the other
  // files with it.
  return m_ColumnCount;
}

void CTableLoadFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CTableLoadFilePage::CanStartProcessing() {
  // The test for more than 0 matters: with no file counted and no names, 0 would equal 0 and the
  // run would start.
  if (m_ColumnCount > 0 && Setup().CalcArray.GetSize() == m_ColumnCount) return TRUE;
  m_AutoStart = FALSE;
  PageMessageBox("All " + std::to_string(m_ColumnCount) + " columns must have a name selected.",
                 "Cannot Start Process", MB_OK | MB_ICONWARNING);
  // The click is posted once the data page is showing, so the user lands in the dialog where the
  // names are missing.
  if (TurnToDataPage()) m_pDataPage->PostClick(IDC_SELECT_COLUMN_NAMES);
  return FALSE;
}

int CTableLoadFilePage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  CExStringArray accepted(0, 10);
  std::string firstName;
  int firstCount = 0;
  castflow::DroppedFiles dropped("number of columns");
  for (const std::string& name : std::vector<std::string>(list.begin(), list.end())) {
    const std::string path = JoinPath(dir, name);
    if (firstCount == 0) {
      // The first file that can be counted and passes the data-setup check.
      if (tl::ColumnCount(path) == 0) continue;
      // The count above has already ruled out a missing file, for which OnInputFilesChanged
      // returns TRUE; that would pass here as a count of 1.
      firstCount = OnInputFilesChanged(path);
      // When the user keeps the extra names, this file is passed over and the next one is tried as
      // the first.
      if (firstCount == 0) continue;
      firstName = name;
      accepted.Add(name);
      continue;
    }
    const int count = tl::ColumnCount(path);
    if (count == 0) continue;
    if (count != firstCount) {
      dropped.Add(firstName, name);
      continue;
    }
    accepted.Add(name);
  }
  if (dropped.Any()) {
    const std::string caption = m_pModule->GetDisplayName() + ": Different Number of Columns";
    // Any answer but Yes returns 0 with the caller's list unchanged.
    if (PageMessageBox(dropped.Question(), caption, MB_YESNO | MB_ICONWARNING) != IDYES) return 0;
  }
  if (accepted.GetSize() > 0) list = accepted;
  return accepted.GetSize();
}
