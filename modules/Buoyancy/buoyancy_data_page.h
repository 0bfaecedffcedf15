// The Data Setup page of the buoyancy module: latitude or gravity, the pressure window
// and the four output columns.
#pragma once

#include "framework/pages/data_setup_page.h"

class CBuoyancyFilePage;

constexpr int IDC_BUOYANCY_VARIABLE_LABEL = 201;
constexpr int IDC_LATITUDE_LABEL = 202;
constexpr int IDC_GRAVITY_LABEL = 203;
constexpr int IDC_WINDOW_SIZE_LABEL = 204;
constexpr int IDC_BUOYANCY_VARIABLE = 301;
constexpr int IDC_LATITUDE = 302;
constexpr int IDC_GRAVITY = 303;
constexpr int IDC_WINDOW_SIZE = 304;
constexpr int IDC_STABILITY_E1 = 305;
constexpr int IDC_STABILITY_E2 = 306;
constexpr int IDC_BUOYANCY_FREQ1 = 307;
constexpr int IDC_BUOYANCY_FREQ2 = 308;

CBuildDlg BuildBuoyancyDataTemplate();

class CBuoyancyDataPage : public CDataSetupPage {
 public:
  explicit CBuoyancyDataPage(CBuoyancyFilePage* filePage);

  // Shows the module's setup.
  void ShowFields();
  // Stores the fields: latitude, gravity and window within the ranges the setup record accepts.
  void ReadFields() override;
  // True when any output check box is checked.
  bool AnyOutputChecked();

  BOOL OnInitDialog() override;
  BOOL OnApply() override { return TRUE; }

 protected:
  void OnSelChange(int id) override;

 private:
  // The latitude edit only for "Latitude", the gravity edit only for "Gravity".
  void UpdateEdits();

  CBuoyancyFilePage* m_pBuoyancyFilePage;
};
