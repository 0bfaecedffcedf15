/*
 * Offers the derived variables that the first input file can support and lets the user edit the
 * setup's list of them. DispBottleTallyCalcDlg builds the template and runs the dialog, whose
 * FillTree turns the input facts into tree entries, by sensor ordinal 0 and 1.
 */
#include "modules/BottleTally/bottle_tally_calc_dlg.h"

#include "framework/pages/calc_branches.h"

namespace {
constexpr int kRows = 30;
}  // namespace

CBottleTallyCalcDlg::CBottleTallyCalcDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array,
                                         const castflow::bottletally_module::TallyInputFacts& facts, HWND owner)
    : CCalcDlg(assist, tmpl, array, "Select Derived Variables", kRows, owner), m_Facts(facts) {}

BOOL CBottleTallyCalcDlg::OnInitDialog() {
  const BOOL result = CCalcDlg::OnInitDialog();
  ShowWindow(IDC_CALC_PARAMETERS, SW_HIDE);
  return result;
}

void CBottleTallyCalcDlg::FillTree() {
  const SDerivedInputFacts& f = m_Facts.derived;
  // These entries do not depend on the facts: OnInputFilesChanged refuses a file lacking pressure,
  // temperature, or both conductivity and salinity.
  for (int id : {15, 108, 54, 79}) AddCalc(id, 0);
  AddBranch(74, 0, kSoundVelocityBranches, kSoundVelocityBranchCount);
  const BOOL temperature[2] = {f.t0, f.t1};
  const BOOL conductivity[2] = {f.c0, f.c1};
  for (int o = 0; o < 2; ++o) {
    if (temperature[o]) {
      AddBranch(62, o, kTemperatureScaleBranches, kTemperatureScaleBranchCount);
      if (conductivity[o]) AddCalc(70, o);
    }
    if (f.oxCurrent[o] && f.oxTemperature[o]) AddCalc(51, o);
    if (f.oxVoltage[o]) AddCalc(55, o);
  }
  // Salinity in the file can stand in for the second conductivity here, whereas 70 above needs
  // conductivity itself.
  if (f.t1 && (f.c1 || m_Facts.salinity)) {
    AddCalc(15, 1);
    AddBranch(74, 1, kSoundVelocityBranches, kSoundVelocityBranchCount);
  }
}

int DispBottleTallyCalcDlg(CCalcArray& array, const castflow::bottletally_module::TallyInputFacts& facts, HWND owner) {
  CBuildDlg tmpl(1024, 512);
  std::unique_ptr<CGridAssist> assist;
  // Must run before *assist is dereferenced for the dialog.
  BuildCalcDlg(&assist, tmpl, kRows);
  CBottleTallyCalcDlg dialog(*assist, tmpl, array, facts, owner);
  return static_cast<int>(dialog.DoModal());
}
