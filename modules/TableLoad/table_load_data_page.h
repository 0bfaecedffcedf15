// The Data Setup page of the text import module: the unit and size of the step between
// scans, and the button that opens the column names dialog.
#pragma once

#include "framework/pages/data_setup_page.h"

class CTableLoadFilePage;

constexpr int IDC_INTERVAL_VARIABLE_LABEL = 201;
constexpr int IDC_INTERVAL_VALUE_LABEL = 202;
constexpr int IDC_INTERVAL_VARIABLE = 301;
constexpr int IDC_INTERVAL_VALUE = 302;
constexpr int IDC_SELECT_COLUMN_NAMES = 303;

CBuildDlg BuildTableLoadDataTemplate();

class CTableLoadDataPage : public CDataSetupPage {
 public:
  explicit CTableLoadDataPage(CTableLoadFilePage* filePage);

  void ShowFields();
  // The interval variable from the list; the interval value must be greater than 0.
  void ReadFields() override;
  BOOL OnInitDialog() override;

 protected:
  void OnClicked(int id) override;

 private:
  CTableLoadFilePage* m_pTableFilePage;
  int m_DialogState = -1;  // what the column names dialog keeps between openings
};
