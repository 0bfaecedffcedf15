/*
 * Reacts to changes of the first input file and decides whether a run may start. A new first file
 * has its scan interval read for display, then its variables are checked against the setup's
 * CalcArray and FilterParams. When the page opens, the same check runs before the data page is
 * refreshed, so that page shows the interval just read.
 */
#include "modules/KernelSmooth/kernel_smooth_file_page.h"

#include "framework/pages/input_header_facts.h"
#include "framework/pages/same_interval_list.h"
#include "framework/pages/variable_setup_check.h"
#include "modules/KernelSmooth/kernel_smooth_data_page.h"

namespace castflow::kernelsmooth_module {

const int kExcludedCalcIds[] = {8, 9, 11, 20, 41, 42, 69, 72, 73, 84, 85, -1};

}  // namespace castflow::kernelsmooth_module

BOOL CKernelSmoothFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(FirstInputPathToDo(Work().GetInputFilePath(0)));
  RefreshDataPage();
  return TRUE;
}

BOOL CKernelSmoothFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  // A missing file is not treated as an error here: the method returns TRUE without a message, and
  // the interval and variables stay as they were.
  if (IsInputFileMissing(firstInputPath)) {
    m_InitialLoad = FALSE;
    return TRUE;
  }
  std::string unit, value, error;
  if (!castflow::ReadInputInterval(firstInputPath, &unit, &value, &error)) {
    m_InitialLoad = FALSE;
    PageMessageBox(error, "Input File Error", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  // Stored only after a successful read, so a file that cannot be read leaves the previous
  // interval texts in place.
  m_IntervalUnit = unit;
  m_IntervalValue = value;
  CKernelSmoothPsu& setup = Setup();
  return castflow::CheckVariableDataSetup(*this, firstInputPath, castflow::kernelsmooth_module::kExcludedCalcIds,
                                          setup.CalcArray, setup.FilterParams);
}

void CKernelSmoothFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CKernelSmoothFilePage::CanStartProcessing() {
  if (Setup().HasFilter()) return TRUE;
  m_AutoStart = FALSE;
  PageMessageBox("Kernel smooths have not been specified.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  // The click is posted only when the data page could be shown. It reaches that page's OnClicked,
  // which opens the filter dialog, so the user lands where the filters are entered.
  if (TurnToDataPage()) m_pDataPage->PostClick(IDC_SPECIFY_SMOOTHS);
  return FALSE;
}

int CKernelSmoothFilePage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  return CheckInputListSameInterval(*this, dir, list);
}
