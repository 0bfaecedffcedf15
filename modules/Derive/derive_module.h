// The derived-variables module object: served under the module's class id as
// "CDerive", it owns the module's setup record, shows the module's sheet and hands each
// .cnv file to the derived-variables engine.
#pragma once

#include "engines/ExtraVarsCore/derive.h"
#include "framework/pages/module_shell.h"
#include "modules/Derive/derive_data_page.h"
#include "modules/Derive/derive_file_page.h"
#include "modules/Derive/derive_psu.h"

class CDerive : public castflow::ModuleShell<CDerivePsu, SDeriveData, CDeriveFilePage, CDeriveDataPage> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
