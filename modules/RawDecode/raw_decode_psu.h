// The program setup record of the raw data converter: the base record (with the
// instrument configuration), then how raw scans are converted and which output variables
// are written. Stored as "RawDecode.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "framework/core/module_psu.h"
#include "framework/setup_values/ranged_int.h"
#include "platform/quantity/calc_array.h"

class CRawDecodePsu : public CModulePsu {
 public:
  CRawDecodePsu();
  CRawDecodePsu(const CRawDecodePsu& other) = default;
  CRawDecodePsu& operator=(const CRawDecodePsu& other);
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
  int ProcessScansToEnd = 1;
  int ScansToSkip = 0;
  int ScansToProcess = 1;
  int MergeHeaderFile = 0;
  CRangedInt OutputFormat{0, 0, 1, 0};     // 0 ASCII, 1 binary
  CRangedInt FromCast{0, 0, 1, 0};         // 0 upcast and downcast, 1 downcast
  CRangedInt CreateFile{0, 0, 2, 0};       // 0 .cnv only, 1 .ros only, 2 both
  CRangedInt ScanRangeSource{3, 0, 3, 3};  // 0 .AFM, 1 .BL, 2 .BSR, 3 bottle confirm bit
  double ScanRangeOffset = 0.0;            // seconds
  double ScanRangeDuration = 2.0;          // seconds
  CCalcArray CalcArray;                    // output variables in column order
};
