/*
 * Builds the page for the minimum velocity and surface soak settings and moves their values
 * between the controls and the setup held by the file page. ShowFields fills the controls from
 * that setup, and ReadFields stores them back into it. Which edits are enabled follows from the
 * velocity list and the soak check box, both when the page is filled and when the user changes one
 * of them. The page keeps only a pointer to the file page, which must outlive it.
 */
#include "modules/HeaveCut/heave_cut_data_page.h"

#include "modules/HeaveCut/heave_cut_file_page.h"
#include "framework/pages/setting_edit.h"

namespace {

constexpr int kRowHeight = 12;
constexpr int kTwoLineHeight = 18;
constexpr int kCheckHeight = 10;
constexpr int kCheckBoxExtra = 20;
constexpr int kEditWidth = 48;
// The position in this list is stored as the velocity type, so the order must match the values of
// the MIN_VELOCITY constants.
constexpr const char* kTypeNames[] = {"Fixed minimum velocity", "Percent of mean speed"};

void AddCheckBox(CBuildDlg& t, int id, const char* text, int above, int gap) {
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, id, text, t.FindExtent(text) + kCheckBoxExtra, kCheckHeight);
  t.PosBelow(id, above, gap);
}

// The label hangs below the control given as above and the edit sits to its right, so a row's
// label is the anchor for the next row.
void AddEditRow(CBuildDlg& t, int label, int edit, const char* text, int labelWidth, int height, int above, int gap) {
  t.SetControl(STYLE_LABEL, CLASS_STATIC, label, text, labelWidth, height);
  t.PosBelow(label, above, gap);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, edit, "", kEditWidth, kRowHeight);
  t.PosRight(edit, label, 0);
}

}  // namespace

CBuildDlg BuildHeaveCutDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  // One shared label width puts the edits of all rows in one column.
  const int labelWidth = t.FindExtent("Minimum CTD velocity [m/s]") + 8;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_VELOCITY_TYPE_LABEL, "Minimum velocity type", labelWidth, kRowHeight);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_VELOCITY_TYPE, "", t.FindMaxExtent(kTypeNames, 2) + 20, 32);
  t.PosRight(IDC_VELOCITY_TYPE, IDC_VELOCITY_TYPE_LABEL, 0);
  AddEditRow(t, IDC_MIN_VELOCITY_LABEL, IDC_MIN_VELOCITY, "Minimum CTD velocity [m/s]", labelWidth, kRowHeight,
             IDC_VELOCITY_TYPE_LABEL, 6);
  AddEditRow(t, IDC_TIME_WINDOW_LABEL, IDC_TIME_WINDOW, "Window size [s]", labelWidth, kRowHeight,
             IDC_MIN_VELOCITY_LABEL, 4);
  AddEditRow(t, IDC_PERCENT_LABEL, IDC_PERCENT_MEAN_SPEED, "Percent of mean speed", labelWidth, kRowHeight, IDC_TIME_WINDOW_LABEL,
             4);
  AddCheckBox(t, IDC_REMOVE_SOAK, "Remove surface soak", IDC_PERCENT_LABEL, 16);
  AddEditRow(t, IDC_SOAK_DEPTH_LABEL, IDC_SOAK_DEPTH, "Surface soak depth [m]", labelWidth, kRowHeight,
             IDC_REMOVE_SOAK, 4);
  // The text has two lines, so the label is taller than its edit; the next row hangs below the
  // label and so clears both lines.
  AddEditRow(t, IDC_SOAK_MIN_LABEL, IDC_SOAK_MIN, "Minimum soak depth [m]\n(default = soak depth / 2)", labelWidth,
             kTwoLineHeight, IDC_SOAK_DEPTH_LABEL, 4);
  AddEditRow(t, IDC_SOAK_MAX_LABEL, IDC_SOAK_MAX, "Maximum soak depth [m]\n(default = soak depth * 2)", labelWidth,
             kTwoLineHeight, IDC_SOAK_MIN_LABEL, 4);
  AddCheckBox(t, IDC_DECK_PRESSURE, "Use deck pressure as pressure offset", IDC_SOAK_MAX_LABEL, 4);
  AddCheckBox(t, IDC_EXCLUDE_BAD, "Exclude scans marked bad", IDC_DECK_PRESSURE, 16);
  // One frame around the velocity rows, one around the soak rows, both as wide as the wider.
  t.DrawBox(IDC_VELOCITY_FRAME,
            {IDC_VELOCITY_TYPE_LABEL, IDC_VELOCITY_TYPE, IDC_MIN_VELOCITY_LABEL, IDC_MIN_VELOCITY,
             IDC_TIME_WINDOW_LABEL, IDC_TIME_WINDOW, IDC_PERCENT_LABEL, IDC_PERCENT_MEAN_SPEED},
            6, 6, 8);
  t.DrawBox(IDC_SOAK_FRAME,
            {IDC_REMOVE_SOAK, IDC_SOAK_DEPTH_LABEL, IDC_SOAK_DEPTH, IDC_SOAK_MIN_LABEL, IDC_SOAK_MIN,
             IDC_SOAK_MAX_LABEL, IDC_SOAK_MAX, IDC_DECK_PRESSURE},
            6, 6, 8);
  // Comes after both DrawBox calls, because it lines up the frames they create.
  t.AlignFramesRight();
  t.SetMargins(8, 6);
  return t;
}

CHeaveCutDataPage::CHeaveCutDataPage(CHeaveCutFilePage* filePage)
    : CDataSetupPage(filePage, BuildHeaveCutDataTemplate()), m_pHeaveFilePage(filePage) {
  // Registers the page with the file page, whose RefreshDataPage calls ShowFields through this
  // link.
  filePage->SetDataPage(this);
}

BOOL CHeaveCutDataPage::OnInitDialog() {
  // The list needs its entries before ShowFields can select one of them.
  FillCombo(this, IDC_VELOCITY_TYPE, kTypeNames, 2);
  ShowFields();
  return TRUE;
}

void CHeaveCutDataPage::ShowFields() {
  // Without created controls there is nothing to fill; OnInitDialog calls this again when they
  // exist.
  if (!IsCreated()) return;
  const CHeaveCutPsu& s = m_pHeaveFilePage->Setup();
  ComboSetCurSel(IDC_VELOCITY_TYPE, s.MinVelocityType.value);
  // The %g format drops trailing zeros, so 0.250 shows as 0.25.
  DoubleToEdit(s.MinCTD_Velocity, this, IDC_MIN_VELOCITY, "%g");
  DoubleToEdit(s.TimeWindowSize, this, IDC_TIME_WINDOW, "%g");
  DoubleToEdit(s.PercentMeanSpeed, this, IDC_PERCENT_MEAN_SPEED, "%g");
  DoubleToEdit(s.SurfaceSoakDepth, this, IDC_SOAK_DEPTH, "%g");
  DoubleToEdit(s.SurfaceSoakDepthMin, this, IDC_SOAK_MIN, "%g");
  DoubleToEdit(s.SurfaceSoakDepthMax, this, IDC_SOAK_MAX, "%g");
  CheckDlgButton(IDC_REMOVE_SOAK, s.RemoveSurfaceSoak ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DECK_PRESSURE, s.UseDeckPressure ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_EXCLUDE_BAD, s.ExcludeMarkedBad ? BST_CHECKED : BST_UNCHECKED);
  // Both updates read the list and the check box, not the setup, so they must follow the lines
  // that set those controls.
  UpdateVelocityRow();
  UpdateSoakRows();
}

void CHeaveCutDataPage::UpdateVelocityRow() {
  // With the percent type the window and percent edits are enabled and the fixed velocity is
  // disabled; with the other type it is the reverse.
  const BOOL percent = ComboGetCurSel(IDC_VELOCITY_TYPE) == MIN_VELOCITY_PERCENT_OF_MEAN ? TRUE : FALSE;
  EnableWindow(IDC_MIN_VELOCITY, !percent);
  EnableWindow(IDC_TIME_WINDOW, percent);
  EnableWindow(IDC_PERCENT_MEAN_SPEED, percent);
}

void CHeaveCutDataPage::UpdateSoakRows() {
  const BOOL soak = IsDlgButtonChecked(IDC_REMOVE_SOAK) == BST_CHECKED ? TRUE : FALSE;
  // Disabling a control leaves its content in place, so the values return unchanged when the box
  // is checked again.
  for (int id : {IDC_SOAK_DEPTH, IDC_SOAK_MIN, IDC_SOAK_MAX, IDC_DECK_PRESSURE}) EnableWindow(id, soak);
}

void CHeaveCutDataPage::OnSelChange(int id) {
  if (id == IDC_VELOCITY_TYPE) UpdateVelocityRow();
}

void CHeaveCutDataPage::OnClicked(int id) {
  if (id == IDC_REMOVE_SOAK) UpdateSoakRows();
}

void CHeaveCutDataPage::ReadFields() {
  CHeaveCutPsu& s = m_pHeaveFilePage->Setup();
  // The list index goes into the setup as the type value, the reverse of the selection made in
  // ShowFields.
  s.MinVelocityType.SetValue(ComboGetCurSel(IDC_VELOCITY_TYPE));
  EditToSetting(this, IDC_MIN_VELOCITY, s.MinCTD_Velocity, s.kMinCTD_VelocityRange, "Minimum CTD velocity");
  EditToSetting(this, IDC_TIME_WINDOW, s.TimeWindowSize, s.kTimeWindowSizeRange, "Window size");
  EditToSetting(this, IDC_PERCENT_MEAN_SPEED, s.PercentMeanSpeed, s.kPercentMeanSpeedRange, "Percent of mean speed");
  EditToSetting(this, IDC_SOAK_DEPTH, s.SurfaceSoakDepth, s.kSurfaceSoakDepthRange, "Surface soak depth");
  // The soak depth must already be stored, because both limits are tested against the new value.
  // With a depth of 10, a minimum of 5 and a maximum of 20 lie on their proper sides.
  EditToDoubleTest(this, IDC_SOAK_MIN, s.SurfaceSoakDepthMin, "Minimum soak depth", TEST_LESS, s.SurfaceSoakDepth);
  EditToDoubleTest(this, IDC_SOAK_MAX, s.SurfaceSoakDepthMax, "Maximum soak depth", TEST_GREATER, s.SurfaceSoakDepth);
  s.RemoveSurfaceSoak = IsDlgButtonChecked(IDC_REMOVE_SOAK) == BST_CHECKED ? 1 : 0;
  s.UseDeckPressure = IsDlgButtonChecked(IDC_DECK_PRESSURE) == BST_CHECKED ? 1 : 0;
  s.ExcludeMarkedBad = IsDlgButtonChecked(IDC_EXCLUDE_BAD) == BST_CHECKED ? 1 : 0;
}
