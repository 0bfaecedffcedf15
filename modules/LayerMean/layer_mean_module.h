// The bin averaging module object: served under the module's class id as "CLayerMean",
// it owns the module's setup record, shows the module's sheet, and hands each input file
// to the bin averaging engine.
#pragma once

#include "engines/LayerMeanCore/layer_mean.h"
#include "framework/pages/module_shell.h"
#include "modules/LayerMean/layer_mean_data_page.h"
#include "modules/LayerMean/layer_mean_file_page.h"
#include "modules/LayerMean/layer_mean_psu.h"

class CLayerMean : public castflow::ModuleShell<CLayerMeanPsu, SLayerMeanData, CLayerMeanFilePage, CLayerMeanDataPage,
                                                castflow::SheetOptions::kWithoutDataSetupWarning> {
 public:
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};
