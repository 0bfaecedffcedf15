// The base of a module's Data Setup page: when the page is left it runs the module's
// field checks and stores the outcome in the File Setup page's data-setup-valid flag, and
// while it is the active page the File Setup page decides about Cancel.
#pragma once

#include "platform/ui/property_sheet.h"

class CFilePropPage;

class CDataSetupPage : public CDynPropertyPage {
 public:
  CDataSetupPage(CFilePropPage* filePage, const CBuildDlg& tmpl);

  // The module's checks of its fields: store the values into the setup record; a bad
  // field shows its message and throws the user exception (the edit readers do both).
  virtual void ReadFields() = 0;

  // ReadFields; the outcome goes into the File Setup page's data-setup-valid flag, and a
  // refusal keeps the page.
  BOOL OnKillActive() override;
  BOOL OnQueryCancel() override;

  CFilePropPage* GetFilePage() const { return m_pFilePage; }

 protected:
  CFilePropPage* m_pFilePage;
};
