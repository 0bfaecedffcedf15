// The engine record of the loop editing module: the record head, then how the minimum
// velocity is set, the surface soak settings and whether scans already marked bad are
// left out. The module front end fills it; DoHeaveCut reads it.
#pragma once

#include "framework/core/module_data.h"
#include "framework/setup_values/ranged_int.h"

// MinVelocityType values.
constexpr int MIN_VELOCITY_FIXED = 0;
constexpr int MIN_VELOCITY_PERCENT_OF_MEAN = 1;

struct SHeaveCutData : SModuleData {
  CRangedInt MinVelocityType{MIN_VELOCITY_FIXED, 0, 1, 0};  // value, low, high, initial
  double MinCTD_Velocity = 0.25;     // m/s (decibars per second as they stand)
  double TimeWindowSize = 300.0;     // seconds, window of the mean speed
  double PercentMeanSpeed = 20.0;    // minimum velocity in percent of the mean speed
  double SurfaceSoakDepth = 10.0;    // m, only reported
  double SurfaceSoakDepthMin = 5.0;  // m
  double SurfaceSoakDepthMax = 20.0; // m
  int RemoveSurfaceSoak = 1;
  int UseDeckPressure = 1;
  int ExcludeMarkedBad = 1;
};
