// The texts the raw data converter shows for its choices, indexed by the stored value.
#pragma once

// Holds the choice texts that fill the data page's lists, where a text's position is the value the
// setup stores. Changing the order would therefore give saved setups another meaning.
inline constexpr int kOutputFormatCount = 2;
inline constexpr const char* kOutputFormatNames[kOutputFormatCount] = {"ASCII output", "Binary output"};

inline constexpr int kFromCastCount = 2;
inline constexpr const char* kFromCastNames[kFromCastCount] = {"Upcast and downcast", "Downcast"};

// UpdateBottleRows relies on position 0 being the only choice without a bottle file.
inline constexpr int kCreateFileCount = 3;
inline constexpr const char* kCreateFileNames[kCreateFileCount] = {"Create converted data (.CNV) file only",
                                                                   "Create bottle (.ROS) file only",
                                                                   "Create both data and bottle file"};

inline constexpr int kScanRangeSourceCount = 4;
inline constexpr const char* kScanRangeSourceNames[kScanRangeSourceCount] = {
    "Auto-Fire module (.AFM) file", "Bottle log (.BL) file", "Bottle scan range (.BSR) file",
    "Scans marked with bottle confirm bit"};
