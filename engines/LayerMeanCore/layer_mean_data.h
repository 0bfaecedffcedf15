// The engine record of the bin averaging module: the record head, then the module's
// settings. The module front end fills it; DoLayerMean reads it.
#pragma once

#include "engines/LayerMeanCore/layer_mean_settings.h"
#include "framework/core/module_data.h"

struct SLayerMeanData : SModuleData {
  int BinType = castflow::layermean_settings::kDefaultBinType;
  double BinSize = castflow::layermean_settings::kDefaultBinSize;  // in the unit of the bin type
  // Add the column nbin (scans per bin).
  int IncludeNumberScans = castflow::layermean_settings::kDefaultIncludeNumberScans;
  // Drop scans whose flag column holds the bad flag.
  int ExcludeMarkedBad = castflow::layermean_settings::kDefaultExcludeMarkedBad;
  int ScansToSkip = castflow::layermean_settings::kDefaultScansToSkip;  // scans skipped at the start of the data
  CRangedInt CastToProcess = castflow::layermean_settings::kDefaultCastToProcess;
  int IncludeSurfaceBin = castflow::layermean_settings::kDefaultIncludeSurfaceBin;
  double SurfaceBinMinVal = castflow::layermean_settings::kDefaultSurfaceBinMinVal;
  double SurfaceBinMaxVal = castflow::layermean_settings::kDefaultSurfaceBinMaxVal;
  // Bin-variable value of the surface bin row.
  double SurfaceBinVal = castflow::layermean_settings::kDefaultSurfaceBinVal;
};
