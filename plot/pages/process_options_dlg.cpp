/*
 * Builds the dialog layout in code, fills the controls from the plot setup and writes them back on
 * OK. The constructor passes the finished template to the base class and keeps a reference to the
 * caller's setup, so accepted entries go straight into that object, which has to outlive the
 * dialog. The check boxes are stored as 0 or 1.
 */
#include "plot/pages/process_options_dlg.h"

#include "platform/ui/edit_readers.h"
#include "platform/ui/help.h"

CBuildDlg BuildProcessOptionsTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Process Options");
  // The longest of the three label texts sets one width for all of them, so the edit boxes placed
  // to their right line up in a column.
  const int label = t.FindExtent("Scans to skip between points") + 8;
  auto check = [&t](int id, const char* text) {
    t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, id, text, t.FindExtent(text) + 20, 10);
  };
  check(IDC_PO_TO_END, "Process scans to end of file");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_PO_SCANS_LABEL, "Scans to process", label, 12);
  // Rows hang on the label or check box of the row above, so a row put in between means anchoring
  // the next one anew.
  t.PosBelow(IDC_PO_SCANS_LABEL, IDC_PO_TO_END, 6);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_PO_SCANS, "", 48, 12);
  t.PosRight(IDC_PO_SCANS, IDC_PO_SCANS_LABEL, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_PO_SKIP_START_LABEL, "Scans to skip at start", label, 12);
  t.PosBelow(IDC_PO_SKIP_START_LABEL, IDC_PO_SCANS_LABEL, 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_PO_SKIP_START, "", 48, 12);
  t.PosRight(IDC_PO_SKIP_START, IDC_PO_SKIP_START_LABEL, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_PO_SKIP_BETWEEN_LABEL, "Scans to skip between points", label, 12);
  t.PosBelow(IDC_PO_SKIP_BETWEEN_LABEL, IDC_PO_SKIP_START_LABEL, 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_PO_SKIP_BETWEEN, "", 48, 12);
  t.PosRight(IDC_PO_SKIP_BETWEEN, IDC_PO_SKIP_BETWEEN_LABEL, 0);
  check(IDC_PO_PLOT_BAD, "Plot scans marked bad by heave cut");
  t.PosBelow(IDC_PO_PLOT_BAD, IDC_PO_SKIP_BETWEEN_LABEL, 6);
  check(IDC_PO_LIFT_PEN, "Lift pen over bad data");
  t.PosBelow(IDC_PO_LIFT_PEN, IDC_PO_PLOT_BAD, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_PO_HELP, "Help", 40, 14);
  t.PosBelow(IDC_PO_HELP, IDC_PO_LIFT_PEN, 8);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  t.PosBelow(IDCANCEL, IDC_PO_LIFT_PEN, 8);
  // Cancel takes its height from the check box above and its column from the edit boxes; OK is
  // then placed from Cancel and follows both.
  t.AlignX(IDCANCEL, IDC_PO_SKIP_BETWEEN);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  return t;
}

CProcessOptionsDlg::CProcessOptionsDlg(CChartViewPsu& setup, HWND parent)
    : CDynDlg(BuildProcessOptionsTemplate(), parent), m_Setup(setup) {}

BOOL CProcessOptionsDlg::OnInitDialog() {
  CheckDlgButton(IDC_PO_TO_END, m_Setup.ProcessScansToEnd);
  // The count has no use when scans are read to the end of the file. The box is still filled,
  // because OnOK reads it whether or not it is enabled.
  EnableWindow(IDC_PO_SCANS, !m_Setup.ProcessScansToEnd);
  IntToEdit(m_Setup.ScansToProcess, this, IDC_PO_SCANS);
  IntToEdit(m_Setup.SkipAtStart, this, IDC_PO_SKIP_START);
  IntToEdit(m_Setup.SkipBetweenPoints, this, IDC_PO_SKIP_BETWEEN);
  CheckDlgButton(IDC_PO_PLOT_BAD, m_Setup.PlotBadScans);
  CheckDlgButton(IDC_PO_LIFT_PEN, m_Setup.LiftPenOverBadData);
  return TRUE;
}

void CProcessOptionsDlg::OnClicked(int id) {
  // Keeps the count box in step with the check box while the dialog is open, by the same rule as
  // OnInitDialog.
  if (id == IDC_PO_TO_END) EnableWindow(IDC_PO_SCANS, !IsDlgButtonChecked(IDC_PO_TO_END));
  if (id == IDC_PO_HELP) castflow::ui::ShowHelpTopic(kProcessOptionsHelpTopic);
}

void CProcessOptionsDlg::OnOK() {
  // The edit readers throw on a refused entry: the dialog stays, earlier values stored.
  m_Setup.ProcessScansToEnd = IsDlgButtonChecked(IDC_PO_TO_END) ? 1 : 0;
  // The count must be at least 1, while the two skip values below may be 0.
  EditToIntTest(this, IDC_PO_SCANS, m_Setup.ScansToProcess, nullptr, TEST_GREATER, 0);
  EditToIntTest(this, IDC_PO_SKIP_START, m_Setup.SkipAtStart, nullptr, TEST_GREATER_OR_EQUAL, 0);
  EditToIntTest(this, IDC_PO_SKIP_BETWEEN, m_Setup.SkipBetweenPoints, nullptr, TEST_GREATER_OR_EQUAL, 0);
  m_Setup.PlotBadScans = IsDlgButtonChecked(IDC_PO_PLOT_BAD) ? 1 : 0;
  m_Setup.LiftPenOverBadData = IsDlgButtonChecked(IDC_PO_LIFT_PEN) ? 1 : 0;
  // The base call comes last, so a throw from a reader above skips it.
  CDynDlg::OnOK();
}

namespace castflow::plot {

int DoProcessOptionsDlg(CChartViewPsu& setup, HWND parent) {
  CProcessOptionsDlg dialog(setup, parent);
  return dialog.DoModal();
}

}  // namespace castflow::plot
