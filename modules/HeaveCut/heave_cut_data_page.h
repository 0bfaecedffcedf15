// The Data Setup page of the loop editing module: the minimum velocity (fixed, or a
// percentage of the mean speed over a time window), the surface soak settings and
// whether scans already marked bad are left out.
#pragma once

#include "framework/pages/data_setup_page.h"

class CHeaveCutFilePage;

constexpr int IDC_VELOCITY_TYPE_LABEL = 201;
constexpr int IDC_MIN_VELOCITY_LABEL = 202;
constexpr int IDC_TIME_WINDOW_LABEL = 203;
constexpr int IDC_PERCENT_LABEL = 204;
constexpr int IDC_SOAK_DEPTH_LABEL = 205;
constexpr int IDC_SOAK_MIN_LABEL = 206;
constexpr int IDC_SOAK_MAX_LABEL = 207;
constexpr int IDC_EXCLUDE_BAD = 301;
constexpr int IDC_PERCENT_MEAN_SPEED = 302;
constexpr int IDC_MIN_VELOCITY = 303;
constexpr int IDC_VELOCITY_TYPE = 304;
constexpr int IDC_TIME_WINDOW = 305;
constexpr int IDC_REMOVE_SOAK = 306;
constexpr int IDC_SOAK_DEPTH = 307;
constexpr int IDC_SOAK_MIN = 308;
constexpr int IDC_SOAK_MAX = 309;
constexpr int IDC_DECK_PRESSURE = 310;
constexpr int IDC_SOAK_FRAME = 311;
constexpr int IDC_VELOCITY_FRAME = 312;

CBuildDlg BuildHeaveCutDataTemplate();

class CHeaveCutDataPage : public CDataSetupPage {
 public:
  explicit CHeaveCutDataPage(CHeaveCutFilePage* filePage);

  // Shows the module's setup.
  void ShowFields();
  // Stores the fields, checked in order whether enabled or not.
  void ReadFields() override;

  BOOL OnInitDialog() override;
  BOOL OnApply() override { return TRUE; }

 protected:
  void OnSelChange(int id) override;
  void OnClicked(int id) override;

 private:
  // The fixed velocity edit, or the window and percent edits, by the list.
  void UpdateVelocityRow();
  // The soak edits and the deck pressure box while "Remove surface soak" is checked.
  void UpdateSoakRows();

  CHeaveCutFilePage* m_pHeaveFilePage;
};
