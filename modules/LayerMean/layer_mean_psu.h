// The program setup record of the bin averaging module: the base record, then how scans
// are averaged into bins. Stored as "LayerMean.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/LayerMeanCore/layer_mean_data.h"
#include "framework/core/module_psu.h"

class CLayerMeanPsu : public CModulePsu {
 public:
  CLayerMeanPsu();
  CLayerMeanPsu(const CLayerMeanPsu& other) = default;
  CLayerMeanPsu& operator=(const CLayerMeanPsu& other) = default;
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
  int BinType = castflow::layermean_settings::kDefaultBinType;
  double BinSize = castflow::layermean_settings::kDefaultBinSize;
  int IncludeNumberScans = castflow::layermean_settings::kDefaultIncludeNumberScans;
  int ExcludeMarkedBad = castflow::layermean_settings::kDefaultExcludeMarkedBad;
  int ScansToSkip = castflow::layermean_settings::kDefaultScansToSkip;
  CRangedInt CastToProcess = castflow::layermean_settings::kDefaultCastToProcess;
  int IncludeSurfaceBin = castflow::layermean_settings::kDefaultIncludeSurfaceBin;
  double SurfaceBinMinVal = castflow::layermean_settings::kDefaultSurfaceBinMinVal;
  double SurfaceBinMaxVal = castflow::layermean_settings::kDefaultSurfaceBinMaxVal;
  double SurfaceBinVal = castflow::layermean_settings::kDefaultSurfaceBinVal;
};
