/*
 * Builds a page with one drop-down list and one check box, and moves both values between the
 * controls and the setup record that the file page owns. ShowFields writes the record to the
 * controls and ReadFields stores them back.
 */
#include "modules/Split/split_data_page.h"

#include "platform/ui/edit_readers.h"

namespace {

constexpr const char* kFilesLabel = "Output files";
// The position in this list is the stored value of OutputFiles: 0 for both halves, 1 for the
// downcast alone. Reordering the texts would change the meaning of saved setups.
constexpr const char* kFileChoices[] = {"Upcast and downcast", "Downcast"};
constexpr int kFileChoiceCount = 2;
constexpr const char* kExcludeText = "Exclude scans marked bad";

}  // namespace

CBuildDlg BuildSplitDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_SPLIT_FILES_LABEL, kFilesLabel, t.FindExtent(kFilesLabel) + 8, 12);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_SPLIT_FILES, "", t.FindMaxExtent(kFileChoices, kFileChoiceCount) + 20,
               32);
  t.PosRight(IDC_SPLIT_FILES, IDC_SPLIT_FILES_LABEL, 0);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_SPLIT_EXCLUDE_BAD, kExcludeText, t.FindExtent(kExcludeText) + 20, 10);
  t.PosBelow(IDC_SPLIT_EXCLUDE_BAD, IDC_SPLIT_FILES_LABEL, 12);
  t.SetMargins(8, 6);
  return t;
}

CSplitDataPage::CSplitDataPage(CSplitFilePage* filePage)
    : CDataSetupPage(filePage, BuildSplitDataTemplate()), m_pSplitFilePage(filePage) {
  filePage->SetDataPage(this);
}

BOOL CSplitDataPage::OnInitDialog() {
  // The list must have its entries before ShowFields can select one by index.
  FillCombo(this, IDC_SPLIT_FILES, kFileChoices, kFileChoiceCount);
  ShowFields();
  return TRUE;
}

void CSplitDataPage::ShowFields() {
  if (!IsCreated()) return;
  const CSplitPsu& setup = m_pSplitFilePage->Setup();
  ComboSetCurSel(IDC_SPLIT_FILES, setup.OutputFiles.value);
  CheckDlgButton(IDC_SPLIT_EXCLUDE_BAD, setup.ExcludeMarkedBad ? BST_CHECKED : BST_UNCHECKED);
}

void CSplitDataPage::ReadFields() {
  CSplitPsu& setup = m_pSplitFilePage->Setup();
  setup.OutputFiles.SetValue(ComboGetCurSel(IDC_SPLIT_FILES));
  setup.ExcludeMarkedBad = IsDlgButtonChecked(IDC_SPLIT_EXCLUDE_BAD) == BST_CHECKED ? 1 : 0;
}
