// The program setup record of the conductivity cell thermal correction module: the base
// record, then per conductivity sensor (0 primary, 1 secondary) whether it is corrected,
// its temperature sensor, the thermal anomaly amplitude alpha and the time constant
// 1/beta. Stored as "WallHeat.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/WallHeatCore/wall_heat_settings.h"
#include "framework/core/module_psu.h"

class CWallHeat_Psu : public CModulePsu, public SWallHeatSettings {
 public:
  CWallHeat_Psu();
  CWallHeat_Psu(const CWallHeat_Psu& other) = default;
  CWallHeat_Psu& operator=(const CWallHeat_Psu& other) = default;
  // Base fields (LastProcessed not compared) and every sensor setting, doubles by value.
  bool operator==(const CWallHeat_Psu& other) const;
  bool operator!=(const CWallHeat_Psu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  // Both sensors corrected with their own temperature and the default alpha and 1/beta.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 5; }
  std::string GetDefaultFileName() const override { return "WallHeat.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // Sensor i back to its defaults, not corrected.
  void ResetSensor(int i);
};
