// The branches of the variable tree that modules offering derived variables share: the
// three sound velocity equations and the two temperature scales, each with its units.
#pragma once

#include "framework/pages/calc_dlg.h"

inline constexpr SBranchUnit kChenMilleroUnits[] = {{"m/s", 33}, {"ft/s", 17}};
inline constexpr SBranchUnit kDelgrossoUnits[] = {{"m/s", 34}, {"ft/s", 18}};
inline constexpr SBranchUnit kWilsonUnits[] = {{"m/s", 35}, {"ft/s", 19}};
inline constexpr int kSoundVelocityBranchCount = 3;
inline constexpr SBranch kSoundVelocityBranches[kSoundVelocityBranchCount] = {
    {"Chen-Millero", 2, kChenMilleroUnits}, {"Delgrosso", 2, kDelgrossoUnits}, {"Wilson", 2, kWilsonUnits}};

inline constexpr SBranchUnit kIts90Units[] = {{"deg C", 6}, {"deg F", 9}};
inline constexpr SBranchUnit kIts68Units[] = {{"deg C", 5}, {"deg F", 8}};
inline constexpr int kTemperatureScaleBranchCount = 2;
inline constexpr SBranch kTemperatureScaleBranches[kTemperatureScaleBranchCount] = {{"ITS-90", 2, kIts90Units},
                                                                                     {"ITS-68", 2, kIts68Units}};
