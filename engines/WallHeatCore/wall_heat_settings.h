// The conductivity cell thermal correction settings and the values accepted for them: the
// program setup record and the engine record both hold them; the Data Setup page and the
// engine check them. Each is kept per conductivity sensor (0 primary, 1 secondary), under
// the sensor's .psa element ("Primary", "Secondary").
#pragma once

#include "framework/setup_values/setting_fields.h"

struct SWallHeatSettings {
  int Correct[2] = {1, 1};     // both sensors corrected
  int TempSensor[2] = {0, 1};  // each conductivity sensor with its own temperature sensor
  double Alpha[2] = {0.03, 0.03};  // thermal anomaly amplitude ("TA_Amplitude")
  double Tau[2] = {7.0, 7.0};      // time constant 1/beta in seconds ("TA_TimeConstant")

  static constexpr SettingRange kTempSensorRange = Between(0, 1);
  // Alpha and 1/beta.
  static constexpr SettingRange kAnomalyRange = AtLeast(0.0);

  bool operator==(const SWallHeatSettings& other) const = default;
};
