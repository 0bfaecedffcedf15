// A module built only for the tests: the framework with a fake engine, served through
// the class registry under its own class id, so that the tests drive it exactly as a
// launcher drives a real module.
//
// The fake engine acts on the first line of its input file:
//   "fail"  reports "Bad data." and fails the file
//   "ask"   asks "Use the header?" and writes the answer slot into the output
//   "slow"  works for two seconds in small steps, watching the stop flag
//   "hang"  works for six seconds and ignores the stop flag
//   else    writes "processed <input name> options=<extra options>" to the output
// Extra options read by the sheet: "test:log=<path>" (message log), "test:stop_at=<i>"
// (Stop Process pressed when file i begins).
#pragma once

#include "framework/core/module_data.h"
#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"

// {7E57C0DE-51AB-4C0F-9E11-00000000F00D}
inline constexpr CLSID CLSID_TestModule = {
    0x7E57C0DE, 0x51AB, 0x4C0F, {0x9E, 0x11, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x0D}};
inline constexpr int kTestModuleId = 0;  // shown as "Lag Shift"

class CTestModulePsu : public CModulePsu {
 public:
  CTestModulePsu() { SetModuleDefaults(); }
  CTestModulePsu(const CTestModulePsu& other) : CModulePsu(other), Factor(other.Factor) {}
  CTestModulePsu& operator=(const CTestModulePsu& other);
  bool operator==(const CTestModulePsu& other) const;

  void Serialize(CArchive& archive) override;
  void SetModuleDefaults() override;
  void ClearDataSetup() override { Factor = 1; }
  int GetModuleID() const override { return kTestModuleId; }
  std::string GetDefaultFileName() const override { return "TestModule.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // The module's one data setting, element "Factor"; a missing element makes the setup
  // unusable (severity 2), and writing a negative factor fails.
  int Factor = 1;
};

struct STestModuleData : SModuleData {
  int Factor = 1;
};

class CTestModule : public CCastflow {
 public:
  CTestModule();

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override { return new STestModuleData; }
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;
};

// The fake engine: 1 when the file is done or the stop flag ended it, 0 when it failed.
int DoTestEngine(STestModuleData* data);
