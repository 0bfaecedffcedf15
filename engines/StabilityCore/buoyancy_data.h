// The engine record of the buoyancy module: the record head, then whether gravity comes
// from the latitude or is given, the window and the four output columns. The module front
// end fills it; DoBuoyancy reads it.
#pragma once

#include "engines/StabilityCore/buoyancy_settings.h"
#include "framework/core/module_data.h"

struct SBuoyancyData : SModuleData {
  CRangedInt BuoyancyVariable = castflow::buoyancy_settings::kDefaultBuoyancyVariable;
  double Latitude = castflow::buoyancy_settings::kDefaultLatitude;      // degrees
  double Gravity = castflow::buoyancy_settings::kDefaultGravity;        // m/s^2
  double WindowSize = castflow::buoyancy_settings::kDefaultWindowSize;  // decibars
  int StabilityE_1 = castflow::buoyancy_settings::kDefaultStabilityE_1;    // E [rad^2/m]
  int StabilityE_2 = castflow::buoyancy_settings::kDefaultStabilityE_2;    // E [10^-8 rad^2/m]
  int BuoyancyFreq1 = castflow::buoyancy_settings::kDefaultBuoyancyFreq1;  // N^2 [rad^2/s^2]
  int BuoyancyFreq2 = castflow::buoyancy_settings::kDefaultBuoyancyFreq2;  // N [cycles/hour]
};
