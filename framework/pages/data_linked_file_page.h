// The File Setup page of a module with a Data Setup page of its own: the working copy of
// the module's setup record, plus the link to that Data Setup page, which the page
// refreshes and turns the user to when a run has nothing to do.
#pragma once

#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"

template <class TPsu, class TDataPage>
class CDataLinkedFilePage : public CWorkingCopyFilePage<TPsu> {
 public:
  using CWorkingCopyFilePage<TPsu>::CWorkingCopyFilePage;

  void SetDataPage(TDataPage* page) { m_pDataPage = page; }

 protected:
  // Makes the Data Setup page the sheet's active page; true when its controls exist, so
  // that a click or the focus can follow.
  bool TurnToDataPage() {
    if (m_pDataPage == nullptr) return false;
    if (CModulePropSheet* sheet = this->GetModuleSheet()) sheet->SetActivePage(m_pDataPage);
    return m_pDataPage->IsCreated();
  }

  TDataPage* m_pDataPage = nullptr;
};
