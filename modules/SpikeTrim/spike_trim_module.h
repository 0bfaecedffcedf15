// The wild-point edit module object: served under the module's class id as
// "CSpikeTrim", it owns the module's setup record, shows the module's sheet, and hands
// each input file to the wild-point edit engine.
#pragma once

#include "engines/SpikeTrimCore/spike_trim.h"
#include "framework/pages/module_shell.h"
#include "modules/SpikeTrim/spike_trim_data_page.h"
#include "modules/SpikeTrim/spike_trim_file_page.h"
#include "modules/SpikeTrim/spike_trim_psu.h"

class CSpikeTrim : public castflow::ModuleShell<CSpikeTrimPsu, SSpikeTrimData, CSpikeTrimFilePage, CSpikeTrimDataPage> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
