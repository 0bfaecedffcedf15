/*
 * Lays out and runs the page that edits the min/max option and opens the dialogs for averaged and
 * derived variables. The page keeps no settings of its own: it reads and writes the setup record
 * held by the file page, which in turn calls ShowFields when the input changes.
 */
#include "modules/BottleTally/bottle_tally_data_page.h"

#include "framework/pages/var_select_dlg.h"
#include "modules/BottleTally/bottle_tally_file_page.h"

namespace {

constexpr int kCheckHeight = 10;
constexpr int kCheckBoxExtra = 20;  // the box in front of a check box's text
constexpr int kButtonExtra = 12;
constexpr int kButtonHeight = 14;

}  // namespace

CBuildDlg BuildBottleTallyDataTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  const char* const minMax = "Output min/max values for averaged variables";
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_TALLY_MIN_MAX, minMax, t.FindExtent(minMax) + kCheckBoxExtra,
               kCheckHeight);
  const char* const averaged = "Select Averaged Variables...";
  // Both buttons take the width of this text, which is one letter longer than the other, so that
  // they line up.
  const int buttonWidth = t.FindExtent(averaged) + kButtonExtra;
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_TALLY_AVERAGED, averaged, buttonWidth, kButtonHeight);
  t.PosBelow(IDC_TALLY_AVERAGED, IDC_TALLY_MIN_MAX, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_TALLY_DERIVED, "Select Derived Variables...", buttonWidth,
               kButtonHeight);
  t.PosBelow(IDC_TALLY_DERIVED, IDC_TALLY_AVERAGED, 3);
  t.SetMargins(8, 6);
  return t;
}

CBottleTallyDataPage::CBottleTallyDataPage(CBottleTallyFilePage* filePage)
    : CDataSetupPage(filePage, BuildBottleTallyDataTemplate()), m_pTallyFilePage(filePage) {
  // Gives the file page the pointer through which it refreshes this page and brings it to the
  // front.
  filePage->SetDataPage(this);
}

CBottleTallyPsu& CBottleTallyDataPage::Setup() { return m_pTallyFilePage->Setup(); }

BOOL CBottleTallyDataPage::OnInitDialog() {
  ShowFields();
  return TRUE;
}

void CBottleTallyDataPage::ShowFields() {
  // The controls do not exist before the page's window does; OnInitDialog calls this again once
  // they do.
  if (!IsCreated()) return;
  const CBottleTallyPsu& setup = Setup();
  CheckDlgButton(IDC_TALLY_MIN_MAX, setup.OutputMinMaxValues ? BST_CHECKED : BST_UNCHECKED);
  const BOOL haveInput = setup.InputFileArray.GetSize() > 0 ? TRUE : FALSE;
  EnableWindow(IDC_TALLY_AVERAGED, haveInput);
  EnableWindow(IDC_TALLY_DERIVED, haveInput);
}

void CBottleTallyDataPage::ReadFields() {
  Setup().OutputMinMaxValues = IsDlgButtonChecked(IDC_TALLY_MIN_MAX) == BST_CHECKED ? 1 : 0;
}

void CBottleTallyDataPage::OnClicked(int id) {
  // Averaged variables need just the setup, but the derived dialog also needs the facts of the
  // input file, which the file page holds.
  if (id == IDC_TALLY_AVERAGED) ChooseAveragedVariables();
  else if (id == IDC_TALLY_DERIVED) m_pTallyFilePage->ChooseDerivedVariables(this);
}

void CBottleTallyDataPage::ChooseAveragedVariables() {
  CBottleTallyPsu& setup = Setup();
  // The dialog gets the flags as a bare pointer without a length, so there must be one for each
  // variable. Five variables with three flags gain two zeros, meaning not selected; surplus flags
  // are cut. Done before the empty test, so an empty list also drops its old flags.
  setup.SelectArray.resize(static_cast<std::size_t>(setup.AverageCalcArray.GetSize()), 0);
  if (setup.AverageCalcArray.IsEmpty()) return;
  DoSelectVariablesDlg(setup.AverageCalcArray, setup.SelectArray.data(), "Select Averaged Variables", "Average", this);
}
