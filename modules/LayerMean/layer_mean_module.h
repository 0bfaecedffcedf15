// The bin averaging module object: served under the module's class id as "CLayerMean",
// it owns the module's setup record, shows the module's sheet, and hands each input file
// to the bin averaging engine.
#pragma once

#include "framework/core/module_object.h"
#include "modules/LayerMean/layer_mean_psu.h"

class CLayerMean : public CCastflow {
 public:
  CLayerMean();
  ~CLayerMean() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CLayerMeanPsu& Setup() { return static_cast<CLayerMeanPsu&>(*m_pSetup); }
};
