// The program setup record of the bin averaging module: the base record, then how scans
// are averaged into bins. Stored as "LayerMean.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/LayerMeanCore/layer_mean_data.h"
#include "framework/core/module_psu.h"
#include "framework/setup_values/ranged_int.h"

class CLayerMeanPsu : public CModulePsu {
 public:
  CLayerMeanPsu();
  CLayerMeanPsu(const CLayerMeanPsu& other) = default;
  CLayerMeanPsu& operator=(const CLayerMeanPsu& other);
  // Base fields (LastProcessed not compared) and every data setting, doubles by value.
  bool operator==(const CLayerMeanPsu& other) const;
  bool operator!=(const CLayerMeanPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // The data settings back to their defaults.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 3; }
  std::string GetDefaultFileName() const override { return "LayerMean.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // The engine's settings, in the order of the engine record (SLayerMeanData).
  int BinType = BIN_TYPE_PRESSURE;
  double BinSize = 1.0;
  int IncludeNumberScans = 0;
  int ExcludeMarkedBad = 1;
  int ScansToSkip = 0;
  CRangedInt CastToProcess{CAST_UP_AND_DOWN, 0, 2, 0};
  int IncludeSurfaceBin = 0;
  double SurfaceBinMinVal = 0.0;
  double SurfaceBinMaxVal = 0.0;
  double SurfaceBinVal = 0.0;
};
