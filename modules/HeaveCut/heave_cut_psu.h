// The program setup record of the loop editing module: the base record, then how the
// minimum velocity is set, whether scans already marked bad are left out, and the surface
// soak settings (which old setup files lack). Stored as "HeaveCut.psa"; old .psu files are
// still read.
#pragma once

#include <string>

#include "engines/HeaveCutCore/heave_cut_data.h"
#include "framework/core/module_psu.h"

class CHeaveCutPsu : public CModulePsu {
 public:
  CHeaveCutPsu();
  CHeaveCutPsu(const CHeaveCutPsu& other) = default;
  CHeaveCutPsu& operator=(const CHeaveCutPsu& other) = default;
  // Base fields (LastProcessed not compared), MinVelocityType's value, the doubles by
  // value and the three switches.
  bool operator==(const CHeaveCutPsu& other) const;
  bool operator!=(const CHeaveCutPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  void ClearDataSetup() override;
  int GetModuleID() const override { return 10; }
  std::string GetDefaultFileName() const override { return "HeaveCut.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  CRangedInt MinVelocityType = castflow::heavecut_settings::kDefaultMinVelocityType;
  double MinCTD_Velocity = castflow::heavecut_settings::kDefaultMinCTD_Velocity;
  double TimeWindowSize = castflow::heavecut_settings::kDefaultTimeWindowSize;
  double PercentMeanSpeed = castflow::heavecut_settings::kDefaultPercentMeanSpeed;
  double SurfaceSoakDepth = castflow::heavecut_settings::kDefaultSurfaceSoakDepth;
  double SurfaceSoakDepthMin = castflow::heavecut_settings::kDefaultSurfaceSoakDepthMin;
  double SurfaceSoakDepthMax = castflow::heavecut_settings::kDefaultSurfaceSoakDepthMax;
  int RemoveSurfaceSoak = castflow::heavecut_settings::kDefaultRemoveSurfaceSoak;
  int UseDeckPressure = castflow::heavecut_settings::kDefaultUseDeckPressure;
  int ExcludeMarkedBad = castflow::heavecut_settings::kDefaultExcludeMarkedBad;
};
