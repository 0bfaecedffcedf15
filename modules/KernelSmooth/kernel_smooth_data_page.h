// The Data Setup page of the window smoothing module: the first input file's interval,
// whether scans marked bad are left out, and the button that opens the filter dialog.
#pragma once

#include "framework/pages/data_setup_page.h"

class CKernelSmoothFilePage;

constexpr int IDC_SMOOTH_EXCLUDE_BAD = 301;
constexpr int IDC_SMOOTH_INTERVAL = 302;
constexpr int IDC_SPECIFY_SMOOTHS = 303;

CBuildDlg BuildKernelSmoothDataTemplate();

class CKernelSmoothDataPage : public CDataSetupPage {
 public:
  explicit CKernelSmoothDataPage(CKernelSmoothFilePage* filePage);

  // The interval line and the button only while the setup has input files; the check box.
  void ShowFields();
  // The check box; nothing to refuse.
  void ReadFields() override;

  BOOL OnInitDialog() override;

 protected:
  void OnClicked(int id) override;

 private:
  CKernelSmoothFilePage* m_pSmoothFilePage;
};
