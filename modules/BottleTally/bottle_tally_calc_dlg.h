// The derived-variable dialog of the bottle summary module: the variable tree of the
// derived values a bottle of the first input file can be given; no variable has
// parameters here.
#pragma once

#include "framework/pages/calc_dlg.h"
#include "modules/BottleTally/tally_input_facts.h"

class CBottleTallyCalcDlg : public CCalcDlg {
 public:
  CBottleTallyCalcDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array,
                      const castflow::bottletally_module::TallyInputFacts& facts, HWND owner = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void FillTree() override;

 private:
  castflow::bottletally_module::TallyInputFacts m_Facts;
};

// Runs the dialog on `array` (the setup's derived list); OK stores the edited list.
int DispBottleTallyCalcDlg(CCalcArray& array, const castflow::bottletally_module::TallyInputFacts& facts,
                           HWND owner = nullptr);
