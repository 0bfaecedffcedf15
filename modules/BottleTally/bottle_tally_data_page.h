// The Data Setup page of the bottle summary module: whether minimums and maximums are
// written, and the choice of averaged and derived variables.
#pragma once

#include "framework/pages/data_setup_page.h"

class CBottleTallyFilePage;
class CBottleTallyPsu;

// Control ids.
constexpr int IDC_TALLY_MIN_MAX = 301;
constexpr int IDC_TALLY_AVERAGED = 302;
constexpr int IDC_TALLY_DERIVED = 303;

// Caption "Data Setup": the check box, then the two variable buttons below it.
CBuildDlg BuildBottleTallyDataTemplate();

class CBottleTallyDataPage : public CDataSetupPage {
 public:
  explicit CBottleTallyDataPage(CBottleTallyFilePage* filePage);

  // Shows the module's setup; the variable buttons need an input file.
  void ShowFields();
  // Stores the check box into the module's setup.
  void ReadFields() override;

  BOOL OnInitDialog() override;

 protected:
  void OnClicked(int id) override;

 private:
  CBottleTallyPsu& Setup();
  // Button 302: the averaged variables are ticked in the variable selection dialog.
  void ChooseAveragedVariables();

  CBottleTallyFilePage* m_pTallyFilePage;
};
