// The Data Setup page of the sensor alignment module: one button that opens the advance
// values dialog on the module's variables.
#pragma once

#include "framework/pages/data_setup_page.h"

class CLagShiftFilePage;

constexpr int IDC_ENTER_ADVANCES = 301;

CBuildDlg BuildLagShiftDataTemplate();

class CLagShiftDataPage : public CDataSetupPage {
 public:
  explicit CLagShiftDataPage(CLagShiftFilePage* filePage);

  // The button is enabled only while the setup has an input file.
  void UpdateButton();
  // Nothing to check: the advances are checked by their dialog.
  void ReadFields() override {}

  BOOL OnInitDialog() override;

 protected:
  void OnClicked(int id) override;

 private:
  CLagShiftFilePage* m_pLagFilePage;
};
