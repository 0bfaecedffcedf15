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
  CHeaveCutPsu& operator=(const CHeaveCutPsu& other);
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

  CRangedInt MinVelocityType{MIN_VELOCITY_FIXED, 0, 1, 0};
  double MinCTD_Velocity = 0.25;
  double TimeWindowSize = 300.0;
  double PercentMeanSpeed = 20.0;
  double SurfaceSoakDepth = 10.0;
  double SurfaceSoakDepthMin = 5.0;
  double SurfaceSoakDepthMax = 20.0;
  int RemoveSurfaceSoak = 1;
  int UseDeckPressure = 1;
  int ExcludeMarkedBad = 1;
};

namespace castflow::heavecut_module {

// The values the Data Setup page accepts.
bool IsUsableMinVelocity(double value);     // 0 or more
bool IsUsablePositive(double value);        // window and percent: above 0
bool IsUsableSoakDepth(double value);       // 1 to 100
// Soak minimum below the soak depth, maximum above it.
bool IsUsableSoakMin(double value, double depth);
bool IsUsableSoakMax(double value, double depth);

}  // namespace castflow::heavecut_module
