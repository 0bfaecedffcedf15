// The engine record of the buoyancy module: the record head, then whether gravity comes
// from the latitude or is given, the window and the four output columns. The module front
// end fills it; DoBuoyancy reads it.
#pragma once

#include "framework/core/module_data.h"
#include "framework/setup_values/ranged_int.h"

// BuoyancyVariable values.
constexpr int BUOYANCY_USE_LATITUDE = 0;
constexpr int BUOYANCY_USE_GRAVITY = 1;

struct SBuoyancyData : SModuleData {
  CRangedInt BuoyancyVariable{BUOYANCY_USE_LATITUDE, 0, 1, 0};  // value, low, high, initial
  double Latitude = 30.0;     // degrees
  double Gravity = 9.79324;   // m/s^2
  double WindowSize = 10.0;   // decibars
  int StabilityE_1 = 0;       // E [rad^2/m]
  int StabilityE_2 = 0;       // E [10^-8 rad^2/m]
  int BuoyancyFreq1 = 0;      // N^2 [rad^2/s^2]
  int BuoyancyFreq2 = 1;      // N [cycles/hour]
};
