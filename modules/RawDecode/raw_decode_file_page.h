// The File Setup page of the raw data converter (instrument-configuration build): the
// working copy of the module's setup record, raw data files as input, the output
// variables checked against every configuration that becomes known, and the hidden
// conversion options written with a default program setup.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/RawDecode/raw_decode_psu.h"

class CRawDecodeDataPage;

class CRawDecodeFilePage : public CDataLinkedFilePage<CRawDecodePsu, CRawDecodeDataPage> {
 public:
  CRawDecodeFilePage(CCastflow* module, BOOL autoStart, BOOL minimized, BOOL batch);

  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  // An empty variable list starts nothing: the user is taken to the variable choice.
  BOOL CanStartProcessing() override;
  void OnDefaultSetupCreated() override;
  BOOL CheckInstrumentConfig(int reason) override;
  // Raw data files: each name is kept when the file is there and has a raw data extension.
  int CheckInputFileList(const std::string& dir, CExStringArray& list) override;
  // Hexadecimal raw files, and binary ones too for instrument type 8.
  std::string GetInputFileFilter() override;

  CRawDecodeDataPage* GetDataPage() const { return m_pDataPage; }
};

namespace castflow::rawdecode_module {

// The hidden conversion options of the "Raw Decode" section of the suite .ini file, with
// their defaults.
void WriteConversionOptionDefaults();

// Called by CRawDecode::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CRawDecodeFilePage, CRawDecodeDataPage>;

}  // namespace castflow::rawdecode_module
