// The program setup record of the raw data converter: the base record (with the
// instrument configuration), then how raw scans are converted and which output variables
// are written. Stored as "RawDecode.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/RawDecodeCore/raw_decode_settings.h"
#include "framework/core/module_psu.h"
#include "platform/quantity/calc_array.h"

class CRawDecodePsu : public CModulePsu {
 public:
  CRawDecodePsu();
  CRawDecodePsu(const CRawDecodePsu& other) = default;
  CRawDecodePsu& operator=(const CRawDecodePsu& other) = default;
  // Base fields (LastProcessed not compared), every setting and the output variables.
  bool operator==(const CRawDecodePsu& other) const;
  bool operator!=(const CRawDecodePsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // The conversion settings and the output variables back to their defaults.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 6; }
  std::string GetDefaultFileName() const override { return "RawDecode.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // The engine's settings, in the order of the engine record (SRawDecodeData).
  int ProcessScansToEnd = castflow::rawdecode_settings::kDefaultProcessScansToEnd;
  int ScansToSkip = castflow::rawdecode_settings::kDefaultScansToSkip;
  int ScansToProcess = castflow::rawdecode_settings::kDefaultScansToProcess;
  int MergeHeaderFile = castflow::rawdecode_settings::kDefaultMergeHeaderFile;
  CRangedInt OutputFormat = castflow::rawdecode_settings::kDefaultOutputFormat;        // 0 ASCII, 1 binary
  CRangedInt FromCast = castflow::rawdecode_settings::kDefaultFromCast;                // 0 upcast and downcast, 1 downcast
  CRangedInt CreateFile = castflow::rawdecode_settings::kDefaultCreateFile;            // 0 .cnv only, 1 .ros only, 2 both
  CRangedInt ScanRangeSource = castflow::rawdecode_settings::kDefaultScanRangeSource;  // 0 .AFM, 1 .BL, 2 .BSR, 3 bottle confirm bit
  double ScanRangeOffset = castflow::rawdecode_settings::kDefaultScanRangeOffset;      // seconds
  double ScanRangeDuration = castflow::rawdecode_settings::kDefaultScanRangeDuration;  // seconds
  CCalcArray CalcArray;                    // output variables in column order
};
