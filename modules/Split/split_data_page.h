// The Data Setup page of the cast split module: which halves are written, and whether
// scans marked bad are left out; and the module's File Setup page.
#pragma once

#include "framework/pages/data_setup_page.h"
#include "framework/pages/pages_built_hook.h"
#include "framework/pages/plain_input_file_page.h"
#include "modules/Split/split_psu.h"

constexpr int IDC_SPLIT_FILES_LABEL = 201;
constexpr int IDC_SPLIT_EXCLUDE_BAD = 301;
constexpr int IDC_SPLIT_FILES = 302;

class CSplitDataPage;
using CSplitFilePage = CPlainInputFilePage<CSplitPsu, CSplitDataPage>;

CBuildDlg BuildSplitDataTemplate();

class CSplitDataPage : public CDataSetupPage {
 public:
  explicit CSplitDataPage(CSplitFilePage* filePage);

  void ShowFields();
  void ReadFields() override;
  BOOL OnInitDialog() override;

 private:
  CSplitFilePage* m_pSplitFilePage;
};

namespace castflow::split_module {

// Called by CSplit::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CSplitFilePage, CSplitDataPage>;

}  // namespace castflow::split_module
