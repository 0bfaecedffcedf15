// The raw data converter's settings: the program setup record and the engine record both
// hold them.
#pragma once

#include "framework/setup_values/setting_fields.h"

// CreateFile values.
constexpr int RAWDECODE_CNV_ONLY = 0;
constexpr int RAWDECODE_ROS_ONLY = 1;
constexpr int RAWDECODE_CNV_AND_ROS = 2;

// ScanRangeSource values.
constexpr int RAWDECODE_RANGES_AFM = 0;
constexpr int RAWDECODE_RANGES_BL = 1;
constexpr int RAWDECODE_RANGES_BSR = 2;
constexpr int RAWDECODE_RANGES_CONFIRM_BIT = 3;

// The module's settings, each with its default; Fields() names them as the .psa does.
struct SRawDecodeSettings {
  int ProcessScansToEnd = 1;
  int ScansToSkip = 0;
  // Used when ProcessScansToEnd is 0.
  int ScansToProcess = 1;
  // Header from the raw file's .HDR companion.
  int MergeHeaderFile = 0;
  CRangedInt OutputFormat{0, 0, 1, 0};  // 0 ASCII, 1 binary rows
  CRangedInt FromCast{0, 0, 1, 0};      // 0 upcast and downcast, 1 downcast only
  CRangedInt CreateFile{RAWDECODE_CNV_ONLY, RAWDECODE_CNV_ONLY, RAWDECODE_CNV_AND_ROS, RAWDECODE_CNV_ONLY};
  CRangedInt ScanRangeSource{RAWDECODE_RANGES_CONFIRM_BIT, RAWDECODE_RANGES_AFM, RAWDECODE_RANGES_CONFIRM_BIT,
                             RAWDECODE_RANGES_CONFIRM_BIT};
  double ScanRangeOffset = 0.0;    // seconds
  double ScanRangeDuration = 2.0;  // seconds

  static constexpr SettingRange kScansToSkipRange = AtLeast(0);
  static constexpr SettingRange kScansToProcessRange = Above(0);
  static constexpr SettingRange kScanRangeDurationRange = Above(0.0);

  bool operator==(const SRawDecodeSettings& other) const = default;

  static constexpr auto Fields() {
    using S = SRawDecodeSettings;
    return std::tuple{Field("ProcessScansToEnd", &S::ProcessScansToEnd),
                      Field("ScansToSkip", &S::ScansToSkip, kScansToSkipRange),
                      Field("ScansToProcess", &S::ScansToProcess, kScansToProcessRange),
                      Field("MergeHeaderFile", &S::MergeHeaderFile),
                      Field("OutputFormat", &S::OutputFormat),
                      Field("FromCast", &S::FromCast),
                      Field("CreateFile", &S::CreateFile),
                      Field("ScanRangeSource", &S::ScanRangeSource),
                      Field("ScanRangeOffset", &S::ScanRangeOffset),
                      Field("ScanRangeDuration", &S::ScanRangeDuration, kScanRangeDurationRange)};
  }
};
