// The loop editing module object: served under the module's class id as "CHeaveCut", it owns
// the module's setup record, shows the module's sheet, and hands each input file to the
// loop editing engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/HeaveCut/heave_cut_psu.h"

class CHeaveCut : public CCastflow {
 public:
  CHeaveCut();
  ~CHeaveCut() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CHeaveCutPsu& Setup() { return static_cast<CHeaveCutPsu&>(*m_pSetup); }
};
