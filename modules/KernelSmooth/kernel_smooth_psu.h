// The program setup record of the window smoothing module: the base record, whether
// scans marked bad are left out, the input's variables and a filter setting each.
// Stored as "KernelSmooth.psa"; old .psu files are still read.
#pragma once

#include <string>
#include <vector>

#include "engines/KernelSmoothCore/kernel_smooth_param.h"
#include "engines/KernelSmoothCore/kernel_smooth_settings.h"
#include "framework/core/settings_psu.h"
#include "platform/quantity/calc_array.h"

class CKernelSmoothPsu : public CSettingsPsu<SKernelSmoothSettings> {
 public:
  CKernelSmoothPsu() { SetModuleDefaults(); }
  CKernelSmoothPsu(const CKernelSmoothPsu& other) = default;
  CKernelSmoothPsu& operator=(const CKernelSmoothPsu& other) = default;
  // Base fields (LastProcessed not compared), the option, the variables and every setting.
  bool operator==(const CKernelSmoothPsu& other) const;
  bool operator!=(const CKernelSmoothPsu& other) const { return !(*this == other); }

  void Serialize(CArchive& archive) override;
  // Scans marked bad left out, no variables and no settings.
  void ClearDataSetup() override;
  int GetModuleID() const override { return 8; }
  std::string GetDefaultFileName() const override { return "KernelSmooth.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // Without the variables that are not filtered.
  std::string WriteProcessingSettings(const std::function<std::string()>& write) override;

  // True when at least one variable has a filter.
  bool HasFilter() const;

  CCalcArray CalcArray;
  std::vector<CKernelSmoothParam> FilterParams;  // always CalcArray's length
};
