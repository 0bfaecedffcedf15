// The scan marking module object: served under the module's class id as "CFlagPick", it
// owns the module's setup record, shows the module's sheet, and hands each scan mark file
// to the scan marking engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/FlagPick/flag_pick_psu.h"

class CFlagPick : public CCastflow {
 public:
  CFlagPick();
  ~CFlagPick() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  // Scan mark files: the extension "mrk", letter case ignored.
  BOOL CheckInputFile(const char* name) override { return CheckInputExtension(name, "mrk"); }
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CFlagPickPsu& Setup() { return static_cast<CFlagPickPsu&>(*m_pSetup); }
};
