// The engine record of the conductivity cell thermal correction module: the record head,
// then per conductivity sensor (0 primary, 1 secondary) whether it is corrected, the
// temperature sensor it uses, the thermal anomaly amplitude alpha and the time constant
// 1/beta in seconds. The module front end fills it; DoWallHeat reads it.
#pragma once

#include "framework/core/module_data.h"

struct SWallHeat_Data : SModuleData {
  int Correct[2] = {1, 1};
  int TempSensor[2] = {0, 1};
  double Alpha[2] = {0.03, 0.03};
  double Tau[2] = {7.0, 7.0};
};
