// The program setup record of the raw data converter: the base record (with the
// instrument configuration), then how raw scans are converted and which output variables
// are written. Stored as "RawDecode.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/RawDecodeCore/raw_decode_settings.h"
#include "framework/core/settings_psu.h"
#include "platform/quantity/calc_array.h"

class CRawDecodePsu : public CSettingsPsu<SRawDecodeSettings> {
 public:
  CRawDecodePsu() { SetModuleDefaults(); }
  // Base fields (LastProcessed not compared), every setting and the output variables.
  bool operator==(const CRawDecodePsu& other) const;
  bool operator!=(const CRawDecodePsu& other) const { return !(*this == other); }

  // Old .psu files hold only some of the settings (see the reader).
  void Serialize(CArchive& archive) override;
  // The conversion settings and the output variables back to their defaults.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 6; }
  std::string GetDefaultFileName() const override { return "RawDecode.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  CCalcArray CalcArray;  // output variables in column order
};
