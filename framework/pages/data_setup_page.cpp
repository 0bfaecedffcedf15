/*
 * Checks the page's fields when the user leaves it and records the result in the file page's
 * m_DataSetupValid; a field error keeps the user here.
 */
#include "framework/pages/data_setup_page.h"

#include "framework/pages/file_prop_page.h"
#include "platform/ui/user_exception.h"

CDataSetupPage::CDataSetupPage(CFilePropPage* filePage, const CBuildDlg& tmpl)
    : CDynPropertyPage(tmpl), m_pFilePage(filePage) {}

BOOL CDataSetupPage::OnKillActive() {
  BOOL valid = TRUE;
  try {
    ReadFields();
  } catch (const castflow::ui::UserException&) {
    valid = FALSE;
  }
  if (m_pFilePage != nullptr) m_pFilePage->m_DataSetupValid = valid;
  return valid;
}

BOOL CDataSetupPage::OnQueryCancel() {
  CPropertySheet* sheet = GetSheet();
  // The file page decides about a cancel just while this page is the active one.
  if (m_pFilePage == nullptr || sheet == nullptr || sheet->GetActivePage() != this) return TRUE;
  return m_pFilePage->OnQueryCancel();
}
