/*
 * Runs a modal dialog that edits the print part of a CChartViewPsu. OnInitDialog brings the stored
 * sizes into the shown unit and fills the controls, ShowSizeSource swaps computed texts for edits
 * as the list changes, and ApplyFullPage greys the size controls a full page leaves without
 * effect. m_Source holds the source now on show and changes only once ShowSizeSource accepts the
 * new one. The user's choices reach the setup in OnOK.
 */
#include "plot/output_dialogs/print_output_options_dlg.h"

#include "platform/ui/edit_readers.h"
#include "platform/ui/user_exception.h"
#include "plot/output_dialogs/size_source.h"
#include "plot/output_dialogs/view_units.h"
#include "plot/setup/chart_view_psu.h"

using namespace castflow::plot;

namespace {

// Positional, in the member order of SSizeControlIds; its members are all ints, so swapped ids
// would compile and show or hide the wrong control.
constexpr SSizeControlIds kPrintSizeIds = {IDC_PRINT_SIZE_FROM_LABEL, IDC_PRINT_SIZE_FROM,   IDC_PRINT_UNITS,
                                           IDC_PRINT_WIDTH_TEXT,      IDC_PRINT_HEIGHT_TEXT, IDC_PRINT_WIDTH_LABEL,
                                           IDC_PRINT_HEIGHT_LABEL,    IDC_PRINT_WIDTH_EDIT,  IDC_PRINT_HEIGHT_EDIT};

}  // namespace

CBuildDlg BuildPrintOutputOptionsTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Print Output Options");
  // Sized for the longer left-hand caption; the orientation row uses the same width, so the two
  // lists line up.
  const int label = t.FindExtent("Size determined by") + 8;
  const int list = t.FindMaxExtent(SIZE_SOURCE_NAMES, 3) + 20;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_PRINT_ORIENTATION_LABEL, "Orientation", label, 12);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_PRINT_ORIENTATION, "", list, 40);
  t.PosRight(IDC_PRINT_ORIENTATION, IDC_PRINT_ORIENTATION_LABEL, 0);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_PRINT_FULL_PAGE, "Print full page", t.FindExtent("Print full page") + 20,
               10);
  t.PosBelow(IDC_PRINT_FULL_PAGE, IDC_PRINT_ORIENTATION_LABEL, 6);
  AddSizeSourceControls(t, kPrintSizeIds, IDC_PRINT_FULL_PAGE, label, list);
  return t;
}

CPrintOutputOptionsDlg::CPrintOutputOptionsDlg(CChartViewPsu& setup, const QWidget* plotArea, HWND parent)
    : CDynDlg(BuildPrintOutputOptionsTemplate(), parent), m_Setup(setup), m_PlotArea(plotArea) {}

int CPrintOutputOptionsDlg::Unit() const { return m_Setup.PrintSetup.OutputUnits.value; }

BOOL CPrintOutputOptionsDlg::OnInitDialog() {
  // Comes before the sizes are read: it converts them in the setup itself, so the edits match the
  // units line, and the converted values remain after Cancel.
  FollowPrintUnits(m_Setup);
  m_Width = m_Setup.PrintOptionsView.OutputWidth;
  m_Height = m_Setup.PrintOptionsView.OutputHeight;
  DoubleToEdit(m_Width, this, IDC_PRINT_WIDTH_EDIT, "%g");
  DoubleToEdit(m_Height, this, IDC_PRINT_HEIGHT_EDIT, "%g");
  FillCombo(this, IDC_PRINT_ORIENTATION, ORIENTATION_NAMES, 3);
  ComboSetCurSel(IDC_PRINT_ORIENTATION, m_Setup.PrintOptionsView.Orientation.value);
  FillCombo(this, IDC_PRINT_SIZE_FROM, SIZE_SOURCE_NAMES, 3);
  ComboSetCurSel(IDC_PRINT_SIZE_FROM, m_Setup.PrintSizeFrom.value);
  // Set before the call below, so that ShowSizeSource sees no change of source and skips its test
  // of the edits.
  m_Source = m_Setup.PrintSizeFrom.value;
  SetDlgItemText(IDC_PRINT_UNITS, UnitsText(Unit()));
  ShowSizeSource(m_Source);
  CheckDlgButton(IDC_PRINT_FULL_PAGE, m_Setup.PrintOptionsView.PrintFullPage);
  ApplyFullPage();
  return TRUE;
}

void CPrintOutputOptionsDlg::ShowSizeSource(int source) {
  // Both edits must hold numbers of at least 0 before they are hidden, as they could not be
  // corrected afterwards.
  if (m_Source == SIZE_FROM_ENTRIES && source != m_Source) {
    try {
      EditToDoubleTest(this, IDC_PRINT_WIDTH_EDIT, m_Width, nullptr, TEST_GREATER_OR_EQUAL, 0.0);
      EditToDoubleTest(this, IDC_PRINT_HEIGHT_EDIT, m_Height, nullptr, TEST_GREATER_OR_EQUAL, 0.0);
    } catch (const castflow::ui::UserException&) {
      // The list already shows the new choice, so it is set back to match m_Source and the edits
      // still on view.
      ComboSetCurSel(IDC_PRINT_SIZE_FROM, m_Source);
      return;
    }
  }
  m_Source = source;
  double width = m_Setup.PrintSetup.OutputWidth;
  double height = m_Setup.PrintSetup.OutputHeight;
  if (source == SIZE_FROM_VIEW) ViewSizeIn(m_PlotArea, Unit(), &width, &height);
  ShowSizeSourceControls(*this, kPrintSizeIds, source == SIZE_FROM_ENTRIES, Unit(), width, height);
}

void CPrintOutputOptionsDlg::ApplyFullPage() {
  const bool sized = !IsDlgButtonChecked(IDC_PRINT_FULL_PAGE);
  EnableWindow(IDC_PRINT_SIZE_FROM, sized);
  if (m_Source == SIZE_FROM_ENTRIES) {
    EnableWindow(IDC_PRINT_WIDTH_EDIT, sized);
    EnableWindow(IDC_PRINT_HEIGHT_EDIT, sized);
  }
}

void CPrintOutputOptionsDlg::OnClicked(int id) {
  if (id == IDC_PRINT_FULL_PAGE) ApplyFullPage();
}

void CPrintOutputOptionsDlg::OnSelChange(int id) {
  if (id == IDC_PRINT_SIZE_FROM) {
    ShowSizeSource(ComboGetCurSel(IDC_PRINT_SIZE_FROM));
    // Needed after each change of source: ApplyFullPage leaves the edits alone under the other
    // sources, so their enabled state may be out of step when they appear.
    ApplyFullPage();
  }
}

void CPrintOutputOptionsDlg::OnOK() {
  CPrintOptions& view = m_Setup.PrintOptionsView;
  const int orientation = ComboGetCurSel(IDC_PRINT_ORIENTATION);
  // A list without a selection gives -1, which leaves the stored choice as it was.
  if (orientation >= 0 && orientation <= 2) view.Orientation.value = orientation;
  view.PrintFullPage = IsDlgButtonChecked(IDC_PRINT_FULL_PAGE) ? 1 : 0;
  const int source = ComboGetCurSel(IDC_PRINT_SIZE_FROM);
  if (source >= 0 && source <= 2) m_Setup.PrintSizeFrom.value = source;
  // Sizes typed under this source and then left for another one are not stored.
  if (m_Setup.PrintSizeFrom.value == SIZE_FROM_ENTRIES) {
    // A refusal throws: the dialog stays, what was stored before stays stored.
    EditToDoubleTest(this, IDC_PRINT_WIDTH_EDIT, view.OutputWidth, nullptr, TEST_GREATER_OR_EQUAL, 0.0);
    EditToDoubleTest(this, IDC_PRINT_HEIGHT_EDIT, view.OutputHeight, nullptr, TEST_GREATER_OR_EQUAL, 0.0);
  }
  CDynDlg::OnOK();
}

namespace castflow::plot {

int DoPrintOutputOptionsDlg(HWND plotWindow, const QWidget* plotArea, CChartViewPsu& setup) {
  CPrintOutputOptionsDlg dialog(setup, plotArea, plotWindow);
  return dialog.DoModal();
}

}  // namespace castflow::plot
