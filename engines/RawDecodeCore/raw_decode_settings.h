// The raw data converter's settings' defaults, shared by the engine record and the
// program setup record.
#pragma once

#include "framework/setup_values/ranged_int.h"

// CreateFile values.
constexpr int RAWDECODE_CNV_ONLY = 0;
constexpr int RAWDECODE_ROS_ONLY = 1;
constexpr int RAWDECODE_CNV_AND_ROS = 2;

// ScanRangeSource values.
constexpr int RAWDECODE_RANGES_AFM = 0;
constexpr int RAWDECODE_RANGES_BL = 1;
constexpr int RAWDECODE_RANGES_BSR = 2;
constexpr int RAWDECODE_RANGES_CONFIRM_BIT = 3;

namespace castflow::rawdecode_settings {

constexpr int kDefaultProcessScansToEnd = 1;
constexpr int kDefaultScansToSkip = 0;
constexpr int kDefaultScansToProcess = 1;
constexpr int kDefaultMergeHeaderFile = 0;
constexpr CRangedInt kDefaultOutputFormat{0, 0, 1, 0};  // 0 ASCII, 1 binary rows
constexpr CRangedInt kDefaultFromCast{0, 0, 1, 0};      // 0 upcast and downcast, 1 downcast only
constexpr CRangedInt kDefaultCreateFile{RAWDECODE_CNV_ONLY, RAWDECODE_CNV_ONLY, RAWDECODE_CNV_AND_ROS,
                                        RAWDECODE_CNV_ONLY};
constexpr CRangedInt kDefaultScanRangeSource{RAWDECODE_RANGES_CONFIRM_BIT, RAWDECODE_RANGES_AFM,
                                             RAWDECODE_RANGES_CONFIRM_BIT, RAWDECODE_RANGES_CONFIRM_BIT};
constexpr double kDefaultScanRangeOffset = 0.0;    // seconds
constexpr double kDefaultScanRangeDuration = 2.0;  // seconds

}  // namespace castflow::rawdecode_settings
