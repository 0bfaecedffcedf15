/*
 * Shows and stores the scan interval and opens the column names dialog. The page holds no copy of
 * the settings: ShowFields and ReadFields work on the setup record of the file page, and the
 * dialog edits that record's column names directly.
 */
#include "modules/TableLoad/table_load_data_page.h"

#include "modules/TableLoad/column_names_dlg.h"
#include "modules/TableLoad/table_load_file_page.h"
#include "framework/pages/setting_edit.h"

namespace {

constexpr const char* kVariableLabel = "Scan interval variable";
constexpr const char* kValueLabel = "Scan interval value";
// The list position is the stored value: 0 for seconds, 1 for decibars, 2 for meters. Another
// order would change what saved setups mean.
constexpr const char* kVariableNames[] = {"Time, seconds", "Pressure, decibars", "Depth, meters"};
constexpr int kVariableCount = 3;
constexpr const char* kButtonText = "Select Column Names...";

}  // namespace

CBuildDlg BuildTableLoadDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  // Both labels get this width, so the list and the edit box beside them start at the same x
  // position.
  const int labelWidth = t.FindExtent(kVariableLabel) + 8;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_INTERVAL_VARIABLE_LABEL, kVariableLabel, labelWidth, 12);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_INTERVAL_VARIABLE, "",
               t.FindMaxExtent(kVariableNames, kVariableCount) + 20, 40);
  t.PosRight(IDC_INTERVAL_VARIABLE, IDC_INTERVAL_VARIABLE_LABEL, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_INTERVAL_VALUE_LABEL, kValueLabel, labelWidth, 12);
  t.PosBelow(IDC_INTERVAL_VALUE_LABEL, IDC_INTERVAL_VARIABLE_LABEL, 6);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_INTERVAL_VALUE, "", 48, 12);
  t.PosRight(IDC_INTERVAL_VALUE, IDC_INTERVAL_VALUE_LABEL, 0);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_SELECT_COLUMN_NAMES, kButtonText, t.FindExtent(kButtonText) + 12,
               14);
  t.PosBelow(IDC_SELECT_COLUMN_NAMES, IDC_INTERVAL_VALUE_LABEL, 12);
  t.SetMargins(8, 6);
  return t;
}

CTableLoadDataPage::CTableLoadDataPage(CTableLoadFilePage* filePage)
    : CDataSetupPage(filePage, BuildTableLoadDataTemplate()), m_pTableFilePage(filePage) {
  // Registers the page with the file page, which calls ShowFields through that pointer when the
  // input changes.
  filePage->SetDataPage(this);
}

BOOL CTableLoadDataPage::OnInitDialog() {
  // The list needs its entries before ShowFields can select one.
  FillCombo(this, IDC_INTERVAL_VARIABLE, kVariableNames, kVariableCount);
  ShowFields();
  return TRUE;
}

void CTableLoadDataPage::ShowFields() {
  // The file page may ask for a refresh before this page has a window; OnInitDialog then shows the
  // fields later.
  if (!IsCreated()) return;
  const CTableLoadPsu& setup = m_pTableFilePage->Setup();
  ComboSetCurSel(IDC_INTERVAL_VARIABLE, setup.ScanIntervalVariable.value);
  DoubleToEdit(setup.ScanIntervalValue, this, IDC_INTERVAL_VALUE, "%g");
  // The number of columns comes from an input file, so without one there is nothing to name.
  EnableWindow(IDC_SELECT_COLUMN_NAMES, setup.InputFileArray.GetSize() > 0 ? TRUE : FALSE);
}

void CTableLoadDataPage::ReadFields() {
  CTableLoadPsu& setup = m_pTableFilePage->Setup();
  setup.ScanIntervalVariable.SetValue(ComboGetCurSel(IDC_INTERVAL_VARIABLE));
  EditToSetting(this, IDC_INTERVAL_VALUE, setup.ScanIntervalValue, setup.kScanIntervalValueRange,
                "Scan interval value");
}

void CTableLoadDataPage::OnClicked(int id) {
  if (id != IDC_SELECT_COLUMN_NAMES) return;
  // m_DialogState is passed by reference: it selects the starting row and receives the last one.
  DispColumnNamesDlg(m_pTableFilePage->Setup().CalcArray, m_pTableFilePage->ColumnCount(), m_DialogState, this);
}
