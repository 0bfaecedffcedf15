// The derived-variables module object: served under the module's class id as
// "CDerive", it owns the module's setup record, shows the module's sheet and hands each
// .cnv file to the derived-variables engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/Derive/derive_psu.h"

class CDerive : public CCastflow {
 public:
  CDerive();
  ~CDerive() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CDerivePsu& Setup() { return static_cast<CDerivePsu&>(*m_pSetup); }
};
