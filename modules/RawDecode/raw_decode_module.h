// The raw data converter module object: served under the module's class id as
// "CRawDecode", it owns the module's setup record, accepts raw data files (.hex, and
// .dat for the instruments that record binary scans), shows the module's sheet and hands
// each raw file to the converter with the .cnv and .ros names the user agreed to.
#pragma once

#include <string>

#include "engines/RawDecodeCore/raw_decode.h"
#include "framework/pages/module_shell.h"
#include "modules/RawDecode/raw_decode_data_page.h"
#include "modules/RawDecode/raw_decode_file_page.h"
#include "modules/RawDecode/raw_decode_psu.h"

class CRawDecode : public castflow::ModuleShell<CRawDecodePsu, SRawDecodeData, CRawDecodeFilePage, CRawDecodeDataPage> {
 public:
  BOOL CheckInputFile(const char* name) override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
