// The File Setup page of a module whose data setup does not depend on its input files
// (fixed settings only: cast split, scan marking): the working copy of the module's
// setup record, the missing-file test for every new first input file, and the Data Setup
// page shown again whenever the setup changes. TDataPage supplies ShowFields.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"

template <class TPsu, class TDataPage>
class CPlainInputFilePage : public CDataLinkedFilePage<TPsu, TDataPage> {
 public:
  using CDataLinkedFilePage<TPsu, TDataPage>::CDataLinkedFilePage;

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
    if (this->m_pDataPage != nullptr && this->m_pDataPage->IsCreated()) this->m_pDataPage->ShowFields();
  }
};
