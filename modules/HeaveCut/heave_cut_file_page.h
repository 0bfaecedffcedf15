// The File Setup page of the loop editing module: the working copy of the module's setup
// record and the check that the first input file has pressure.
#pragma once

#include <string>

#include "framework/pages/file_prop_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/HeaveCut/heave_cut_psu.h"

class CHeaveCutDataPage;

class CHeaveCutFilePage : public CWorkingCopyFilePage<CHeaveCutPsu> {
 public:
  using CWorkingCopyFilePage::CWorkingCopyFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;

  void SetDataPage(CHeaveCutDataPage* page) { m_pDataPage = page; }

 private:
  CHeaveCutDataPage* m_pDataPage = nullptr;
};

namespace castflow::heavecut_module {

// Called by CHeaveCut::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CHeaveCutFilePage, CHeaveCutDataPage>;

}  // namespace castflow::heavecut_module
