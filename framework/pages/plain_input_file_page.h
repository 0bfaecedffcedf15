// The File Setup page of a module whose data setup does not depend on its input files
// (fixed settings only: cast split, scan marking): the working copy of the module's
// setup record, the missing-file test for every new first input file, and the Data Setup
// page shown again whenever the setup changes. TDataPage supplies ShowFields.
#pragma once

#include <string>

#include "framework/pages/file_prop_page.h"

template <class TPsu, class TDataPage>
class CPlainInputFilePage : public CWorkingCopyFilePage<TPsu> {
 public:
  using CWorkingCopyFilePage<TPsu>::CWorkingCopyFilePage;

  BOOL OnInitDialog() override {
    CFilePropPage::OnInitDialog();
    OnInputFilesChanged(this->Work().GetInputFilePath(0));
    return TRUE;
  }
  // Every file is taken; a missing one has been reported and the selection cleared.
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override {
    this->m_InitialLoad = FALSE;
    this->IsInputFileMissing(firstInputPath);
    return TRUE;
  }
  void RefreshDataPage() override {
    if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
  }

  void SetDataPage(TDataPage* page) { m_pDataPage = page; }

 protected:
  TDataPage* m_pDataPage = nullptr;
};
