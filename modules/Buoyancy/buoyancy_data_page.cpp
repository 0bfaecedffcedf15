/*
 * Lays out the page and moves values between its controls and the setup record reached through the
 * file page. ShowFields copies the record to the controls, and ReadFields copies the controls
 * back. kOutputBoxes and OutputField share one index, which ties each check box to its setup
 * field. The combo selection decides which of the latitude and gravity edits is enabled.
 */
#include "modules/Buoyancy/buoyancy_data_page.h"

#include "modules/Buoyancy/buoyancy_file_page.h"
#include "framework/pages/setting_edit.h"

namespace {

constexpr int kRowHeight = 12;
constexpr int kCheckHeight = 10;
constexpr int kCheckBoxExtra = 20;
constexpr int kEditWidth = 48;
constexpr const char* kVariableNames[] = {"Latitude", "Gravity"};

struct OutputBox {
  int id;
  const char* text;
};
// The order must match OutputField: box 2, IDC_BUOYANCY_FREQ1, shows and stores
// setup.BuoyancyFreq1. Swapping entries in one place only would store a choice in the wrong field.
constexpr OutputBox kOutputBoxes[4] = {{IDC_STABILITY_E1, "Stability, E [rad^2/m]"},
                                       {IDC_STABILITY_E2, "Stability, E [10^-8 rad^2/m]"},
                                       {IDC_BUOYANCY_FREQ1, "Buoyancy frequency [N^2, rad^2/s^2]"},
                                       {IDC_BUOYANCY_FREQ2, "Buoyancy frequency [N, cycles/hour]"}};

// The pointer leads into setup itself, so callers can both read and write through it. k must be 0
// to 3; it is not checked.
int* OutputField(CBuoyancyPsu& setup, int k) {
  int* fields[4] = {&setup.StabilityE_1, &setup.StabilityE_2, &setup.BuoyancyFreq1, &setup.BuoyancyFreq2};
  return fields[k];
}

}  // namespace

CBuildDlg BuildBuoyancyDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  // One width for all labels, so that the combo box and the edits line up in a column.
  const int labelWidth = t.FindExtent("Buoyancy Variable") + 8;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_BUOYANCY_VARIABLE_LABEL, "Buoyancy Variable", labelWidth, kRowHeight);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_BUOYANCY_VARIABLE, "", t.FindMaxExtent(kVariableNames, 2) + 20, 32);
  t.PosRight(IDC_BUOYANCY_VARIABLE, IDC_BUOYANCY_VARIABLE_LABEL, 0);
  struct Row {
    int label, edit;
    const char* text;
    int above, gap;
  };
  // Each row names the label it sits below, so the rows must stay in top-to-bottom order.
  const Row rows[] = {{IDC_LATITUDE_LABEL, IDC_LATITUDE, "Latitude", IDC_BUOYANCY_VARIABLE_LABEL, 6},
                      {IDC_GRAVITY_LABEL, IDC_GRAVITY, "Gravity [m/s^2]", IDC_LATITUDE_LABEL, 4},
                      {IDC_WINDOW_SIZE_LABEL, IDC_WINDOW_SIZE, "Window size [db]", IDC_GRAVITY_LABEL, 4}};
  for (const Row& r : rows) {
    t.SetControl(STYLE_LABEL, CLASS_STATIC, r.label, r.text, labelWidth, kRowHeight);
    t.PosBelow(r.label, r.above, r.gap);
    t.SetControl(STYLE_EDIT, CLASS_EDIT, r.edit, "", kEditWidth, kRowHeight);
    t.PosRight(r.edit, r.label, 0);
  }
  // The first box goes 12 below the window size label, each later one 4 below the box before it.
  int above = IDC_WINDOW_SIZE_LABEL, gap = 12;
  for (const OutputBox& box : kOutputBoxes) {
    t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, box.id, box.text, t.FindExtent(box.text) + kCheckBoxExtra,
                 kCheckHeight);
    t.PosBelow(box.id, above, gap);
    above = box.id;
    gap = 4;
  }
  t.SetMargins(8, 6);
  return t;
}

CBuoyancyDataPage::CBuoyancyDataPage(CBuoyancyFilePage* filePage)
    : CDataSetupPage(filePage, BuildBuoyancyDataTemplate()), m_pBuoyancyFilePage(filePage) {
  filePage->SetDataPage(this);
}

BOOL CBuoyancyDataPage::OnInitDialog() {
  // The entries must be in the combo box before ShowFields selects one of them.
  FillCombo(this, IDC_BUOYANCY_VARIABLE, kVariableNames, 2);
  ShowFields();
  return TRUE;
}

void CBuoyancyDataPage::ShowFields() {
  // Without a window there are no controls to fill; OnInitDialog calls this again once they exist.
  if (!IsCreated()) return;
  CBuoyancyPsu& setup = m_pBuoyancyFilePage->Setup();
  // The stored value serves directly as the combo index, so the order of kVariableNames is tied to
  // the setting's values.
  ComboSetCurSel(IDC_BUOYANCY_VARIABLE, setup.BuoyancyVariable.value);
  DoubleToEdit(setup.Latitude, this, IDC_LATITUDE, "%g");
  DoubleToEdit(setup.Gravity, this, IDC_GRAVITY, "%g");
  DoubleToEdit(setup.WindowSize, this, IDC_WINDOW_SIZE, "%g");
  for (int k = 0; k < 4; ++k)
    CheckDlgButton(kOutputBoxes[k].id, *OutputField(setup, k) ? BST_CHECKED : BST_UNCHECKED);
  // The edits are enabled here as well as in OnSelChange, because Windows sends no selection
  // notice when code sets the selection.
  UpdateEdits();
}

void CBuoyancyDataPage::UpdateEdits() {
  const int selection = ComboGetCurSel(IDC_BUOYANCY_VARIABLE);
  EnableWindow(IDC_LATITUDE, selection == BUOYANCY_USE_LATITUDE ? TRUE : FALSE);
  EnableWindow(IDC_GRAVITY, selection == BUOYANCY_USE_GRAVITY ? TRUE : FALSE);
}

void CBuoyancyDataPage::OnSelChange(int id) {
  if (id == IDC_BUOYANCY_VARIABLE) UpdateEdits();
}

// Asks the controls, not the record, so ticks that ReadFields has not stored yet count too.
bool CBuoyancyDataPage::AnyOutputChecked() {
  for (const OutputBox& box : kOutputBoxes)
    if (IsDlgButtonChecked(box.id) == BST_CHECKED) return true;
  return false;
}

void CBuoyancyDataPage::ReadFields() {
  CBuoyancyPsu& setup = m_pBuoyancyFilePage->Setup();
  setup.BuoyancyVariable.SetValue(ComboGetCurSel(IDC_BUOYANCY_VARIABLE));
  // Latitude and gravity are both read, whichever of them is enabled.
  EditToSetting(this, IDC_LATITUDE, setup.Latitude, SBuoyancySettings::kLatitudeRange, "Latitude");
  EditToSetting(this, IDC_GRAVITY, setup.Gravity, SBuoyancySettings::kGravityRange, "Gravity");
  EditToSetting(this, IDC_WINDOW_SIZE, setup.WindowSize, SBuoyancySettings::kWindowSizeRange, "Window size");
  for (int k = 0; k < 4; ++k) *OutputField(setup, k) = IsDlgButtonChecked(kOutputBoxes[k].id) == BST_CHECKED ? 1 : 0;
}
