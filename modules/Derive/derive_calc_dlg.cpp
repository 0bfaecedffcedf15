/*
 * Offers the derived variables that the input facts allow and keeps their parameters consistent.
 * One shared object per kind with parameters holds the current values: OnInitDialog fills them
 * from the existing choice, OnCalcAdded copies them into new variables, and CheckForData updates
 * them after a parameter dialog. Partner links the kinds that must have equal windows, and OnOK
 * copies the shared values back into the paired variables.
 */
#include "modules/Derive/derive_calc_dlg.h"

#include "framework/pages/calc_branches.h"
#include "framework/pages/calc_parameter_dlgs.h"

namespace {

constexpr int kRows = 30;

}  // namespace

CDeriveCalcDlg::CDeriveCalcDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array,
                               const SDerivedInputFacts& facts, HWND owner)
    : CCalcDlg(assist, tmpl, array, "Select Derived Variables", kRows, owner), m_Facts(facts) {}

// Ids 0, 18, 51 and 55 must keep an entry here, because OnOK dereferences the result for them
// without a test.
CCalc* CDeriveCalcDlg::Shared(int calcId) {
  switch (calcId) {
    case 0: return &m_Acceleration;
    case 2: return &m_AvgSoundVelocity;
    case 17: return &m_Depth;
    case 18: return &m_DescentRate;
    case 51: return &m_OxBeckman;
    case 55: return &m_OxTDW;
    case 63: return &m_Anomaly;
    default: return nullptr;
  }
}

// The pairs work both ways, 0 with 18 and 51 with 55, so a change to either kind reaches the
// other.
CCalc* CDeriveCalcDlg::Partner(int calcId) {
  switch (calcId) {
    case 0: return &m_DescentRate;
    case 18: return &m_Acceleration;
    case 51: return &m_OxTDW;
    case 55: return &m_OxBeckman;
    default: return nullptr;
  }
}

BOOL CDeriveCalcDlg::OnInitDialog() {
  // The shared objects start from the variables already chosen.
  for (const auto& calc : Array()) {
    // Later variables are applied over earlier ones: if the list holds 0 and then 18, both slope
    // objects take their data from 18 last.
    if (CCalc* shared = Shared(calc->GetCalcID())) shared->AssignDataFrom(*calc);
    if (CCalc* partner = Partner(calc->GetCalcID())) partner->AssignDataFrom(*calc);
  }
  // The base class comes last, so the shared objects are ready before its own set-up runs.
  return CCalcDlg::OnInitDialog();
}

// The first group needs no facts. The rest depends on the sensors found: ordinal 0 on the primary
// pair, ordinal 1 on the secondary, and differences on both.
void CDeriveCalcDlg::FillTree() {
  const SDerivedInputFacts& f = m_Facts;
  AddBranch(2, 0, kSoundVelocityBranches, kSoundVelocityBranchCount);
  for (int id : {15, 17, 19, 37, 108, 54}) AddCalc(id, 0);
  AddBranch(74, 0, kSoundVelocityBranches, kSoundVelocityBranchCount);
  for (int id : {78, 79, 83}) AddCalc(id, 0);
  if (f.t0) {
    AddBranch(62, 0, kTemperatureScaleBranches, kTemperatureScaleBranchCount);
    AddBranch(63, 0, kTemperatureScaleBranches, kTemperatureScaleBranchCount);
  }
  if (f.t1) {
    for (int id : {62, 63}) {
      // The secondary entry goes right after its primary one; if there is none or it is not found,
      // it is sorted in.
      HTREEITEM at = f.t0 ? FindTreeItem(id, 0) : TVI_SORT;
      AddBranch(id, 1, kTemperatureScaleBranches, kTemperatureScaleBranchCount, at != nullptr ? at : TVI_SORT);
    }
  }
  if (f.t0 && f.t1) AddBranch(82, 0, kTemperatureScaleBranches, kTemperatureScaleBranchCount);
  if (f.c0 && f.c1) AddCalc(13, 0);
  const bool primary = f.t0 && f.c0;
  const bool secondary = f.t1 && f.c1;
  if (primary) AddCalc(70, 0);
  if (secondary) {
    AddCalc(15, 1);
    AddCalc(70, 1);
    AddBranch(74, 1, kSoundVelocityBranches, kSoundVelocityBranchCount);
  }
  if (primary && secondary) {
    // The anchors (15, 1) and (70, 1) were added in the secondary block, which therefore has to
    // run first.
    AddCalc(16, 0, FindTreeItem(15, 1));
    AddCalc(71, 0, FindTreeItem(70, 1));
  }
  // Slopes and oxygen are offered only when the scan interval is in seconds; each oxygen sensor is
  // then judged by its own channels.
  if (f.timeInSeconds) {
    AddCalc(0, 0);
    AddCalc(18, 0);
    for (int o = 0; o < 2; ++o) {
      if (f.oxCurrent[o] && f.oxTemperature[o]) AddCalc(51, o);
      if (f.oxVoltage[o]) AddCalc(55, o);
    }
  }
}

void CDeriveCalcDlg::OnCalcAdded(CCalc& calc) {
  if (CCalc* shared = Shared(calc.GetCalcID())) calc.AssignDataFrom(*shared);
}

void CDeriveCalcDlg::CheckForData(CCalc& calc) {
  const int id = calc.GetCalcID();
  CCalc* shared = Shared(id);
  if (shared == nullptr) return;
  // The parameter dialog then opens with the current shared values, not with older ones held by
  // this variable.
  calc.AssignDataFrom(*shared);
  // Stays 0 when no dialog is shown, as for a depth that is not salt water.
  int changed = 0;
  // Objects made by CreateCalcObject are of their kind's class; anything else has no dialog.
  if (auto* a = dynamic_cast<CAccelerationCalc*>(&calc)) changed = DispAccelerationDlg(*a, this);
  else if (auto* v = dynamic_cast<CAvgSoundVelocityCalc*>(&calc)) changed = DispAvgSoundVelocityDlg(*v, 0, this);
  else if (auto* d = dynamic_cast<CDepthCalc*>(&calc)) changed = d->IsSaltWater() ? DispDepthDlg(*d, this) : 0;
  else if (auto* r = dynamic_cast<CDescentRateCalc*>(&calc)) changed = DispDescentRateDlg(*r, this);
  else if (auto* b = dynamic_cast<COxBeckmanCalc*>(&calc)) changed = DispOxBeckmanDlg(*b, this);
  else if (auto* t = dynamic_cast<COxTDW_Calc*>(&calc)) changed = DispOxTDW_Dlg(*t, this);
  else if (auto* p = dynamic_cast<CPotentialTempAnomalyCalc*>(&calc)) changed = DispPotentialTempAnomalyDlg(*p, this);
  if (changed == 0) return;
  // After a change to acceleration (0), the descent rate object (18) gets it too. Variables
  // already in the work list catch up in OnOK.
  shared->AssignDataFrom(calc);
  if (CCalc* partner = Partner(id)) partner->AssignDataFrom(calc);
}

int CDeriveCalcDlg::SetDataButtonState(int index) {
  const CCalc* calc = Work().GetAt(index);
  bool has = false;
  if (calc != nullptr) {
    const int id = calc->GetCalcID();
    // These ids must match the kinds CheckForData has a dialog for. Id 17 counts only with unit 31
    // or 15.
    has = id == 0 || id == 2 || id == 18 || id == 51 || id == 55 || id == 63 ||
          (id == 17 && (calc->GetUnitID() == 31 || calc->GetUnitID() == 15));  // salt-water depth
  }
  EnableWindow(IDC_CALC_PARAMETERS, has ? TRUE : FALSE);
  return has ? 1 : 0;
}

void CDeriveCalcDlg::OnOK() {
  // The engine uses one window per pair: both variables of a pair take it.
  for (const auto& calc : WorkArray()) {
    const int id = calc->GetCalcID();
    // A variable added before the last parameter change may still hold the old window. With 0 and
    // 18 both listed, this gives them the same one.
    if (id == 0 || id == 18 || id == 51 || id == 55) calc->AssignDataFrom(*Shared(id));
  }
  CCalcDlg::OnOK();
}

int DispDeriveCalcDlg(CCalcArray& array, const SDerivedInputFacts& facts, HWND owner) {
  CBuildDlg tmpl(1024, 512);
  // Declared before the dialog, which is built on a reference to it, so it is destroyed after the
  // dialog.
  std::unique_ptr<CGridAssist> assist;
  BuildCalcDlg(&assist, tmpl, kRows);
  CDeriveCalcDlg dialog(*assist, tmpl, array, facts, owner);
  return dialog.DoModal();
}
