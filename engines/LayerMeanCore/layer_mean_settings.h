// The bin averaging settings: the program setup record and the engine record both hold
// them.
#pragma once

#include "framework/setup_values/setting_fields.h"

// BinType values.
constexpr int BIN_TYPE_PRESSURE = 0;
constexpr int BIN_TYPE_PRESSURE_NO_INTERPOLATION = 1;
constexpr int BIN_TYPE_DEPTH = 2;
constexpr int BIN_TYPE_SCAN_NUMBER = 3;
constexpr int BIN_TYPE_TIME_SECONDS = 4;
constexpr int BIN_TYPE_TIME_HOURS = 5;
constexpr int BIN_TYPE_DEPTH_NO_INTERPOLATION = 6;

// CastToProcess values.
constexpr int CAST_UP_AND_DOWN = 0;
constexpr int CAST_DOWN = 1;
constexpr int CAST_UP = 2;

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SLayerMeanSettings {
  int BinType = BIN_TYPE_PRESSURE;
  double BinSize = 1.0;  // in the unit of the bin type
  // Add the column nbin (scans per bin).
  int IncludeNumberScans = 0;
  // Drop scans whose flag column holds the bad flag.
  int ExcludeMarkedBad = 1;
  int ScansToSkip = 0;  // scans skipped at the start of the data
  CRangedInt CastToProcess{CAST_UP_AND_DOWN, CAST_UP_AND_DOWN, CAST_UP, CAST_UP_AND_DOWN};
  int IncludeSurfaceBin = 0;
  double SurfaceBinMinVal = 0.0;
  double SurfaceBinMaxVal = 0.0;
  // Bin-variable value of the surface bin row.
  double SurfaceBinVal = 0.0;

  static constexpr SettingRange kBinTypeRange = Between(BIN_TYPE_PRESSURE, BIN_TYPE_DEPTH_NO_INTERPOLATION);
  static constexpr SettingRange kBinSizeRange = Above(0.0);
  static constexpr SettingRange kScansToSkipRange = AtLeast(0);

  bool operator==(const SLayerMeanSettings& other) const = default;

  static constexpr auto Fields() {
    using S = SLayerMeanSettings;
    return std::tuple{Field("BinType", &S::BinType, kBinTypeRange),
                      Field("BinSize", &S::BinSize, kBinSizeRange),
                      Field("IncludeNumberScans", &S::IncludeNumberScans),
                      Field("ExcludeMarkedBad", &S::ExcludeMarkedBad),
                      Field("ScansToSkip", &S::ScansToSkip, kScansToSkipRange),
                      Field("CastToProcess", &S::CastToProcess),
                      Field("IncludeSurfaceBin", &S::IncludeSurfaceBin),
                      Field("SurfaceBinMinVal", &S::SurfaceBinMinVal),
                      Field("SurfaceBinMaxVal", &S::SurfaceBinMaxVal),
                      Field("SurfaceBinVal", &S::SurfaceBinVal)};
  }
};
