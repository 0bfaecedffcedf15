// The Data Setup page of the cell thermal correction module: per conductivity sensor a
// check box "Correct ... conductivity values", the temperature sensor to use, alpha and
// 1/beta. What can be changed follows the sensors of the first input file.
#pragma once

#include "framework/pages/data_setup_page.h"

class CWallHeatFilePage;

// Control ids: labels 201 to 206; per sensor check box, list and two edits.
constexpr int IDC_PRIMARY_TEMP_LABEL = 201;
constexpr int IDC_PRIMARY_ALPHA_LABEL = 202;
constexpr int IDC_PRIMARY_TAU_LABEL = 203;
constexpr int IDC_SECONDARY_TEMP_LABEL = 204;
constexpr int IDC_SECONDARY_ALPHA_LABEL = 205;
constexpr int IDC_SECONDARY_TAU_LABEL = 206;
constexpr int IDC_CORRECT_PRIMARY = 301;
constexpr int IDC_PRIMARY_ALPHA = 302;
constexpr int IDC_PRIMARY_TAU = 303;
constexpr int IDC_PRIMARY_TEMP = 304;
constexpr int IDC_CORRECT_SECONDARY = 305;
constexpr int IDC_SECONDARY_ALPHA = 306;
constexpr int IDC_SECONDARY_TAU = 307;
constexpr int IDC_SECONDARY_TEMP = 308;

CBuildDlg BuildWallHeatDataTemplate();

class CWallHeatDataPage : public CDataSetupPage {
 public:
  explicit CWallHeatDataPage(CWallHeatFilePage* filePage);

  // Shows the module's setup and enables what the first input file allows.
  void ShowFields();
  // Stores the fields, primary first; alpha and 1/beta must be 0 or more.
  void ReadFields() override;

  BOOL OnInitDialog() override;

 protected:
  void OnClicked(int id) override;

 private:
  // The sensor's list and edits follow its check box.
  void UpdateSensorRow(int sensor);

  CWallHeatFilePage* m_pWallFilePage;
};
