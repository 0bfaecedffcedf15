/*
 * Shows and stores the correction settings of two sensors, each with a check box, a temperature
 * sensor list and two numbers. The controls of both are reached through kIds, so building,
 * showing, enabling and reading are the same code run for index 0 and 1. Values live in the file
 * page's setup, and the sensors found in the input file, also held there, decide what can be
 * changed. A click changes just the enabling; the setup is written in ReadFields.
 */
#include "modules/WallHeat/wall_heat_data_page.h"

#include "modules/WallHeat/wall_heat_file_page.h"
#include "framework/pages/setting_edit.h"

namespace {

constexpr int kRowHeight = 12;
constexpr int kCheckHeight = 10;
// Room for the box itself, added to the measured width of its text.
constexpr int kCheckBoxExtra = 20;
constexpr int kEditWidth = 48;
constexpr const char* kSensorNames[] = {"Primary", "Secondary"};

// The controls of one sensor, by sensor index.
struct SensorIds {
  // The labels are needed for layout alone; the check box, list and edit boxes are also used while
  // the page runs.
  int check, temp_label, temp, alpha_label, alpha, tau_label, tau;
};
// The index is the one used for the setup's arrays, such as Correct[i] and Alpha[i], so primary
// must stay first.
constexpr SensorIds kIds[2] = {
    {IDC_CORRECT_PRIMARY, IDC_PRIMARY_TEMP_LABEL, IDC_PRIMARY_TEMP, IDC_PRIMARY_ALPHA_LABEL, IDC_PRIMARY_ALPHA,
     IDC_PRIMARY_TAU_LABEL, IDC_PRIMARY_TAU},
    {IDC_CORRECT_SECONDARY, IDC_SECONDARY_TEMP_LABEL, IDC_SECONDARY_TEMP, IDC_SECONDARY_ALPHA_LABEL,
     IDC_SECONDARY_ALPHA, IDC_SECONDARY_TAU_LABEL, IDC_SECONDARY_TAU}};

// One sensor's group below `above` (0: the first control of the page).
void AddSensorGroup(CBuildDlg& t, const SensorIds& ids, const char* checkText, int above, int gap, int labelWidth,
                    int listWidth) {
  // The check box is the anchor of the group: each label hangs below the previous row and each
  // input sits to the right of its label. A control must therefore be added before another is
  // placed against it.
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, ids.check, checkText, t.FindExtent(checkText) + kCheckBoxExtra,
               kCheckHeight);
  if (above != 0) t.PosBelow(ids.check, above, gap);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.temp_label, "Temperature sensor to use", labelWidth, kRowHeight);
  t.PosBelow(ids.temp_label, ids.check, 6);
  // The height of a drop list includes its opened part, which is why it is larger than kRowHeight.
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, ids.temp, "", listWidth, 32);
  t.PosRight(ids.temp, ids.temp_label, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.alpha_label, "Thermal anomaly amplitude [alpha]", labelWidth,
               kRowHeight);
  t.PosBelow(ids.alpha_label, ids.temp_label, 6);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, ids.alpha, "", kEditWidth, kRowHeight);
  t.PosRight(ids.alpha, ids.alpha_label, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, ids.tau_label, "Thermal anomaly time constant [1/beta]", labelWidth,
               kRowHeight);
  t.PosBelow(ids.tau_label, ids.alpha_label, 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, ids.tau, "", kEditWidth, kRowHeight);
  t.PosRight(ids.tau, ids.tau_label, 0);
}

}  // namespace

CBuildDlg BuildWallHeatDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  // Measured from the time constant label and used for all labels of both groups, so that the
  // inputs line up in one column.
  const int labelWidth = t.FindExtent("Thermal anomaly time constant [1/beta]") + 8;
  const int listWidth = t.FindMaxExtent(kSensorNames, 2) + 20;
  AddSensorGroup(t, kIds[0], "Correct primary conductivity values", 0, 0, labelWidth, listWidth);
  // The second group hangs from the primary time constant label, the lowest row of the first
  // group; a row added below that one would need to become the new anchor.
  AddSensorGroup(t, kIds[1], "Correct secondary conductivity values", IDC_PRIMARY_TAU_LABEL, 18, labelWidth,
                 listWidth);
  t.SetMargins(8, 6);
  return t;
}

CWallHeatDataPage::CWallHeatDataPage(CWallHeatFilePage* filePage)
    : CDataSetupPage(filePage, BuildWallHeatDataTemplate()), m_pWallFilePage(filePage) {
  // Lets the file page reach this page to refresh it.
  filePage->SetDataPage(this);
}

BOOL CWallHeatDataPage::OnInitDialog() {
  // Filled before ShowFields, which selects an entry by its position: 0 for primary, 1 for
  // secondary.
  for (const SensorIds& ids : kIds) FillCombo(this, ids.temp, kSensorNames, 2);
  ShowFields();
  return TRUE;
}

void CWallHeatDataPage::ShowFields() {
  // Without a window there are no controls to fill; OnInitDialog calls again once they exist.
  if (!IsCreated()) return;
  const CWallHeat_Psu& setup = m_pWallFilePage->Setup();
  const auto& presence = m_pWallFilePage->Presence();
  const bool checkable = presence.conductivity[0] && presence.conductivity[1] &&
                         (presence.temperature[0] || presence.temperature[1]);
  for (int i = 0; i < 2; ++i) {
    CheckDlgButton(kIds[i].check, setup.Correct[i] ? BST_CHECKED : BST_UNCHECKED);
    // A stored value other than 1 is shown as primary, and ReadFields stores a list without a
    // selection as 0 in the same way.
    ComboSetCurSel(kIds[i].temp, setup.TempSensor[i] == 1 ? 1 : 0);
    DoubleToEdit(setup.Alpha[i], this, kIds[i].alpha, "%g");
    DoubleToEdit(setup.Tau[i], this, kIds[i].tau, "%g");
    EnableWindow(kIds[i].check, checkable ? TRUE : FALSE);
    // Must follow CheckDlgButton, because the row's state is taken from the check box, and setting
    // the box from code sends no click that would update it.
    UpdateSensorRow(i);
  }
}

// Reads the check box and not the setup, so a click takes effect at once although nothing has been
// stored yet.
void CWallHeatDataPage::UpdateSensorRow(int sensor) {
  const auto& presence = m_pWallFilePage->Presence();
  const bool checked = IsDlgButtonChecked(kIds[sensor].check) == BST_CHECKED;
  const bool bothTemperatures = presence.temperature[0] && presence.temperature[1];
  // With a single temperature sensor in the file there is nothing to choose, so the list stays
  // disabled even when the correction is on.
  EnableWindow(kIds[sensor].temp, checked && bothTemperatures ? TRUE : FALSE);
  EnableWindow(kIds[sensor].alpha, checked ? TRUE : FALSE);
  EnableWindow(kIds[sensor].tau, checked ? TRUE : FALSE);
}

void CWallHeatDataPage::OnClicked(int id) {
  for (int i = 0; i < 2; ++i)
    if (id == kIds[i].check) UpdateSensorRow(i);
}

// Disabled fields are read as well, so the numbers of an unchecked sensor are kept in the setup
// and must also be valid entries.
void CWallHeatDataPage::ReadFields() {
  CWallHeat_Psu& setup = m_pWallFilePage->Setup();
  for (int i = 0; i < 2; ++i) {
    setup.Correct[i] = IsDlgButtonChecked(kIds[i].check) == BST_CHECKED ? 1 : 0;
    setup.TempSensor[i] = ComboGetCurSel(kIds[i].temp) == 1 ? 1 : 0;
    // Amplitude and time constant share one allowed range, so a change to kAnomalyRange affects
    // both.
    EditToSetting(this, kIds[i].alpha, setup.Alpha[i], setup.kAnomalyRange, "Thermal anomaly amplitude");
    EditToSetting(this, kIds[i].tau, setup.Tau[i], setup.kAnomalyRange, "Thermal anomaly time constant");
  }
}
