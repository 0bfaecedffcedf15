// The engine record of the loop editing module: the record head, then how the minimum
// velocity is set, the surface soak settings and whether scans already marked bad are
// left out. The module front end fills it; DoHeaveCut reads it.
#pragma once

#include "engines/HeaveCutCore/heave_cut_settings.h"
#include "framework/core/module_data.h"

struct SHeaveCutData : SModuleData {
  CRangedInt MinVelocityType = castflow::heavecut_settings::kDefaultMinVelocityType;
  double MinCTD_Velocity = castflow::heavecut_settings::kDefaultMinCTD_Velocity;  // m/s (decibars per second as they stand)
  double TimeWindowSize = castflow::heavecut_settings::kDefaultTimeWindowSize;    // seconds, window of the mean speed
  // Minimum velocity in percent of the mean speed.
  double PercentMeanSpeed = castflow::heavecut_settings::kDefaultPercentMeanSpeed;
  double SurfaceSoakDepth = castflow::heavecut_settings::kDefaultSurfaceSoakDepth;  // m, only reported
  double SurfaceSoakDepthMin = castflow::heavecut_settings::kDefaultSurfaceSoakDepthMin;  // m
  double SurfaceSoakDepthMax = castflow::heavecut_settings::kDefaultSurfaceSoakDepthMax;  // m
  int RemoveSurfaceSoak = castflow::heavecut_settings::kDefaultRemoveSurfaceSoak;
  int UseDeckPressure = castflow::heavecut_settings::kDefaultUseDeckPressure;
  int ExcludeMarkedBad = castflow::heavecut_settings::kDefaultExcludeMarkedBad;
};
