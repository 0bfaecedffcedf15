// The program setup record of the conductivity cell thermal correction module: the base
// record, then per conductivity sensor (0 primary, 1 secondary) whether it is corrected,
// its temperature sensor, the thermal anomaly amplitude alpha and the time constant
// 1/beta. Stored as "WallHeat.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "framework/core/module_psu.h"

class CWallHeat_Psu : public CModulePsu {
 public:
  CWallHeat_Psu();
  CWallHeat_Psu(const CWallHeat_Psu& other) = default;
  CWallHeat_Psu& operator=(const CWallHeat_Psu& other);
  // Base fields (LastProcessed not compared) and every sensor setting, doubles by value.
  bool operator==(const CWallHeat_Psu& other) const;
  bool operator!=(const CWallHeat_Psu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // Both sensors corrected with their own temperature, alpha 0.03, 1/beta 7 s.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 5; }
  std::string GetDefaultFileName() const override { return "WallHeat.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // Sensor i back to its defaults, not corrected.
  void ResetSensor(int i);

  int Correct[2] = {1, 1};
  int TempSensor[2] = {0, 1};
  double Alpha[2] = {0.03, 0.03};
  double Tau[2] = {7.0, 7.0};
};

namespace castflow::wallheat_module {

constexpr double kDefaultAlpha = 0.03;
constexpr double kDefaultTau = 7.0;
// Values the Data Setup page accepts: alpha and 1/beta 0 or more.
bool IsUsableSetting(double value);

}  // namespace castflow::wallheat_module
