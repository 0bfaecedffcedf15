// The File Setup page of the scan marking module: scan mark files (.mrk) as input, every
// file chosen taken as it is (they are not converted data files), and .bsr files as
// output.
#pragma once

#include <string>

#include "framework/pages/pages_built_hook.h"
#include "framework/pages/plain_input_file_page.h"
#include "modules/FlagPick/flag_pick_data_page.h"
#include "modules/FlagPick/flag_pick_psu.h"

class CFlagPickFilePage : public CPlainInputFilePage<CFlagPickPsu, CFlagPickDataPage> {
 public:
  using CPlainInputFilePage::CPlainInputFilePage;

  int CheckInputFileList(const std::string& dir, CExStringArray& list) override;
  std::string GetInputFileFilter() override { return "Scan Mark Files (*.mrk)|*.mrk||"; }
  std::string GetOutputFileExtension() override { return "bsr"; }
};

namespace castflow::flagpick_module {

// Called by CFlagPick::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CFlagPickFilePage, CFlagPickDataPage>;

}  // namespace castflow::flagpick_module
