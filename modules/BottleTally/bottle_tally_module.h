// The bottle summary module object: served under the module's class id as "CBottleTally",
// it owns the module's setup record, shows the module's sheet, and hands each bottle file
// (.ros) to the bottle summary engine, which writes a .btl.
#pragma once

#include "framework/core/module_object.h"
#include "modules/BottleTally/bottle_tally_psu.h"

class CBottleTally : public CCastflow {
 public:
  CBottleTally();
  ~CBottleTally() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  // Bottle files only: the extension "ros".
  BOOL CheckInputFile(const char* name) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CBottleTallyPsu& Setup() { return static_cast<CBottleTallyPsu&>(*m_pSetup); }
};
