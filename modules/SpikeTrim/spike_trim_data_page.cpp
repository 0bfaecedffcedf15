/*
 * Builds a settings page and moves values between its controls and a setup record owned by the
 * file page. The template is measured from the label texts, ShowFields copies the record into the
 * controls, and ReadFields copies the controls back. Both reach the record through the file page,
 * so this page holds no settings of its own. The constructor makes the page known to the file
 * page, and the button hands the record's own select flags to the variable dialog.
 */
#include "modules/SpikeTrim/spike_trim_data_page.h"

#include "framework/pages/var_select_dlg.h"
#include "modules/SpikeTrim/spike_trim_file_page.h"
#include "framework/pages/setting_edit.h"

namespace {

constexpr int kRowHeight = 12;
constexpr int kEditWidth = 48;
constexpr int kCheckHeight = 10;
constexpr int kCheckBoxExtra = 20;  // the box in front of a check box's text
constexpr int kButtonExtra = 12;
constexpr int kButtonHeight = 14;
constexpr const char* kPassOne = "Standard deviations for pass one";
constexpr const char* kPassTwo = "Standard deviations for pass two";
constexpr const char* kBlock = "Scans per block";
constexpr const char* kMinDelta = "Keep data within this distance of the mean";
constexpr const char* kExclude = "Exclude scans marked bad";
constexpr const char* kSelect = "Select Spike Trim Variables...";

}  // namespace

CBuildDlg BuildSpikeTrimDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  // The longest of the four labels sets the width for all of them, so that the edits line up in
  // one column. A longer label added to the rows would have to be measured here instead.
  const int labelWidth = t.FindExtent(kMinDelta) + 8;
  struct Row {
    int label;
    const char* text;
    int edit;
  };
  const Row rows[] = {{IDC_SPIKE_PASS_ONE_LABEL, kPassOne, IDC_SPIKE_PASS_ONE},
                      {IDC_SPIKE_PASS_TWO_LABEL, kPassTwo, IDC_SPIKE_PASS_TWO},
                      {IDC_SPIKE_BLOCK_LABEL, kBlock, IDC_SPIKE_BLOCK},
                      {IDC_SPIKE_MIN_DELTA_LABEL, kMinDelta, IDC_SPIKE_MIN_DELTA}};
  // Zero stands for "no row yet": the first label has nothing to stand below. Each later label
  // hangs 4 below the one before it, so the order of the array is the order on the page.
  int above = 0;
  for (const Row& row : rows) {
    t.SetControl(STYLE_LABEL, CLASS_STATIC, row.label, row.text, labelWidth, kRowHeight);
    if (above != 0) t.PosBelow(row.label, above, 4);
    t.SetControl(STYLE_EDIT, CLASS_EDIT, row.edit, "", kEditWidth, kRowHeight);
    t.PosRight(row.edit, row.label, 0);
    above = row.label;
  }
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_SPIKE_EXCLUDE_BAD, kExclude, t.FindExtent(kExclude) + kCheckBoxExtra,
               kCheckHeight);
  t.PosBelow(IDC_SPIKE_EXCLUDE_BAD, IDC_SPIKE_MIN_DELTA_LABEL, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SPIKE_SELECT_VARIABLES, kSelect,
               t.FindExtent(kSelect) + kButtonExtra, kButtonHeight);
  t.PosBelow(IDC_SPIKE_SELECT_VARIABLES, IDC_SPIKE_EXCLUDE_BAD, 12);
  t.SetMargins(8, 6);
  return t;
}

CSpikeTrimDataPage::CSpikeTrimDataPage(CSpikeTrimFilePage* filePage)
    : CDataSetupPage(filePage, BuildSpikeTrimDataTemplate()), m_pSpikeFilePage(filePage) {
  filePage->SetDataPage(this);
}

BOOL CSpikeTrimDataPage::OnInitDialog() {
  ShowFields();
  return TRUE;
}

void CSpikeTrimDataPage::ShowFields() {
  // The file page can exist before this page has a window. Nothing is lost by returning, since
  // OnInitDialog shows the record once the controls are there.
  if (!IsCreated()) return;
  const CSpikeTrimPsu& setup = m_pSpikeFilePage->Setup();
  DoubleToEdit(setup.StdDevPassOne, this, IDC_SPIKE_PASS_ONE, "%g");
  DoubleToEdit(setup.StdDevPassTwo, this, IDC_SPIKE_PASS_TWO, "%g");
  IntToEdit(setup.ScansPerBlock, this, IDC_SPIKE_BLOCK);
  DoubleToEdit(setup.MinDelta, this, IDC_SPIKE_MIN_DELTA, "%g");
  CheckDlgButton(IDC_SPIKE_EXCLUDE_BAD, setup.ExcludeMarkedBad ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(IDC_SPIKE_SELECT_VARIABLES, setup.InputFileArray.GetSize() > 0 ? TRUE : FALSE);
}

void CSpikeTrimDataPage::ReadFields() {
  CSpikeTrimPsu& setup = m_pSpikeFilePage->Setup();
  // The label constants are passed as field names, so a name given here matches the text beside
  // the edit.
  EditToSetting(this, IDC_SPIKE_PASS_ONE, setup.StdDevPassOne, setup.kPassLimitRange, kPassOne);
  EditToSetting(this, IDC_SPIKE_PASS_TWO, setup.StdDevPassTwo, setup.kPassLimitRange, kPassTwo);
  EditToSetting(this, IDC_SPIKE_BLOCK, setup.ScansPerBlock, setup.kScansPerBlockRange, kBlock);
  EditToSetting(this, IDC_SPIKE_MIN_DELTA, setup.MinDelta, setup.kMinDeltaRange, kMinDelta);
  setup.ExcludeMarkedBad = IsDlgButtonChecked(IDC_SPIKE_EXCLUDE_BAD) == BST_CHECKED ? 1 : 0;
}

void CSpikeTrimDataPage::OnClicked(int id) {
  if (id != IDC_SPIKE_SELECT_VARIABLES) return;
  CSpikeTrimPsu& setup = m_pSpikeFilePage->Setup();
  // The dialog gets the flags as a bare pointer, so there must be one for each variable. With 5
  // variables and 3 flags, two zeros (not selected) are added; surplus flags are cut off.
  setup.SelectArray.resize(static_cast<std::size_t>(setup.CalcArray.GetSize()), 0);
  if (setup.CalcArray.IsEmpty()) return;
  DoSelectVariablesDlg(setup.CalcArray, setup.SelectArray.data(), "Select Spike Trim Variables", "Spike Trim", this);
}
