// The cast split module object: served under the module's class id as "CSplit", it owns
// the module's setup record, shows the module's sheet, and hands each input file to the
// cast split engine, which names and writes its own two files.
#pragma once

#include "engines/CastHalvesCore/cast_halves.h"
#include "framework/pages/module_shell.h"
#include "modules/Split/split_data_page.h"
#include "modules/Split/split_psu.h"

class CSplit : public castflow::ModuleShell<CSplitPsu, SSplitData, CSplitFilePage, CSplitDataPage,
                                            castflow::SheetOptions::kSplit> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
