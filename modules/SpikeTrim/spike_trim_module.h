// The wild-point edit module object: served under the module's class id as
// "CSpikeTrim", it owns the module's setup record, shows the module's sheet, and hands
// each input file to the wild-point edit engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/SpikeTrim/spike_trim_psu.h"

class CSpikeTrim : public CCastflow {
 public:
  CSpikeTrim();
  ~CSpikeTrim() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CSpikeTrimPsu& Setup() { return static_cast<CSpikeTrimPsu&>(*m_pSetup); }
};
