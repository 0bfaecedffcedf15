// The raw data converter module object: served under the module's class id as
// "CRawDecode", it owns the module's setup record, accepts raw data files (.hex, and
// .dat for the instruments that record binary scans), shows the module's sheet and hands
// each raw file to the converter with the .cnv and .ros names the user agreed to.
#pragma once

#include <string>

#include "framework/core/module_object.h"
#include "modules/RawDecode/raw_decode_psu.h"

class CRawDecode : public CCastflow {
 public:
  CRawDecode();
  ~CRawDecode() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  BOOL CheckInputFile(const char* name) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CRawDecodePsu& Setup() { return static_cast<CRawDecodePsu&>(*m_pSetup); }
};
