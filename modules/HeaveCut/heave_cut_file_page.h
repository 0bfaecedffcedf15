// The File Setup page of the loop editing module: the working copy of the module's setup
// record and the check that the first input file has pressure.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/HeaveCut/heave_cut_psu.h"

class CHeaveCutDataPage;

class CHeaveCutFilePage : public CDataLinkedFilePage<CHeaveCutPsu, CHeaveCutDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
};

namespace castflow::heavecut_module {

// Called by CHeaveCut::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CHeaveCutFilePage, CHeaveCutDataPage>;

}  // namespace castflow::heavecut_module
