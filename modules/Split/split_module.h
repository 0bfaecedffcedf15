// The cast split module object: served under the module's class id as "CSplit", it owns
// the module's setup record, shows the module's sheet, and hands each input file to the
// cast split engine, which names and writes its own two files.
#pragma once

#include "framework/core/module_object.h"
#include "modules/Split/split_psu.h"

class CSplit : public CCastflow {
 public:
  CSplit();
  ~CSplit() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CSplitPsu& Setup() { return static_cast<CSplitPsu&>(*m_pSetup); }
};
