// The names the bin averaging module shows for its choices, indexed by the stored value.
#pragma once

#include "engines/LayerMeanCore/layer_mean_data.h"

inline constexpr int kBinTypeCount = 7;
// Index = BinType.
inline constexpr const char* kBinTypeNames[kBinTypeCount] = {
    "Pressure",      "Pressure, no interpolation", "Depth", "Scan number", "Time, seconds",
    "Time, hours",   "Depth, no interpolation"};

inline constexpr int kCastCount = 3;
// Index = CastToProcess.
inline constexpr const char* kCastNames[kCastCount] = {"Upcast and downcast", "Downcast", "Upcast"};

namespace castflow::layermean_module {

inline bool IsPressureBinType(int type) {
  return type == BIN_TYPE_PRESSURE || type == BIN_TYPE_PRESSURE_NO_INTERPOLATION;
}
inline bool IsDepthBinType(int type) { return type == BIN_TYPE_DEPTH || type == BIN_TYPE_DEPTH_NO_INTERPOLATION; }
// The types that bin by a pressure or depth column: only they can have a surface bin.
inline bool BinsByColumn(int type) { return IsPressureBinType(type) || IsDepthBinType(type); }

}  // namespace castflow::layermean_module
