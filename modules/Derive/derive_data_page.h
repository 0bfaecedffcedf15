// The Data Setup page of the derived-variables module: one button that opens the
// derived-variable dialog on the module's setup.
#pragma once

#include "framework/pages/data_setup_page.h"

class CDeriveFilePage;
class CDerivePsu;

constexpr int IDC_DERIVE_SELECT_VARIABLES = 301;

// Caption "Data Setup": button 301 "Select Derived Variables...", margins 8 and 6.
CBuildDlg BuildDeriveDataTemplate();

class CDeriveDataPage : public CDataSetupPage {
 public:
  explicit CDeriveDataPage(CDeriveFilePage* filePage);

  // Button 301 is enabled when the setup has an input file.
  void ShowFields();
  // Nothing to read: the variables are chosen in the dialog.
  void ReadFields() override {}
  BOOL OnInitDialog() override;
  BOOL OnApply() override { return TRUE; }

 protected:
  void OnClicked(int id) override;

 private:
  CDeriveFilePage* m_pDeriveFilePage;
};
