// The Data Setup page of the scan marking module: the offset and the duration of the
// bottle ranges, in scans.
#pragma once

#include "framework/pages/data_setup_page.h"

class CFlagPickFilePage;

constexpr int IDC_OFFSET_LABEL = 201;
constexpr int IDC_DURATION_LABEL = 202;
constexpr int IDC_OFFSET = 301;
constexpr int IDC_DURATION = 302;

CBuildDlg BuildFlagPickDataTemplate();

class CFlagPickDataPage : public CDataSetupPage {
 public:
  explicit CFlagPickDataPage(CFlagPickFilePage* filePage);

  void ShowFields();
  // Offset a whole number, Duration a whole number greater than 0.
  void ReadFields() override;
  BOOL OnInitDialog() override;

 private:
  CFlagPickFilePage* m_pFlagFilePage;
};
