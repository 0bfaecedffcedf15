// A module built only for the tests of the framework pages: a setup record with one data
// setting, a Data Setup page with one edit, the File Setup page hooks and a fake engine.
// It is served through the class registry like a real module, and also compiled into the
// test program so that the tests can reach its pages while its sheet is up.
//
// The fake engine acts on a line of its input file's header:
//   "* engine: fail"  reports "Bad data." and fails the file
//   "* engine: ask"   asks "Use the header?" and writes "answer=<answer slot>"
//   "* engine: slow"  works until the stop flag is set (at most five seconds)
//   otherwise         writes "processed <input name> factor=<factor>" to the output
#pragma once

#include <functional>

#include "framework/core/module_data.h"
#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "framework/pages/data_setup_page.h"
#include "framework/pages/file_prop_page.h"

// {7E57C0DE-51AB-4C0F-9E11-00000000F0A6}
inline constexpr CLSID CLSID_PagesTestModule = {
    0x7E57C0DE, 0x51AB, 0x4C0F, {0x9E, 0x11, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xA6}};
inline constexpr int kPagesTestModuleId = 3;  // shown as "Layer Mean"

class CPagesTestPsu : public CModulePsu {
 public:
  CPagesTestPsu() { SetModuleDefaults(); }
  CPagesTestPsu(const CPagesTestPsu& other) = default;
  CPagesTestPsu& operator=(const CPagesTestPsu& other) = default;
  bool operator==(const CPagesTestPsu& other) const {
    return CModulePsu::operator==(other) && Factor == other.Factor;
  }

  void SetModuleDefaults() override {
    SetDefaults();
    ClearDataSetup();
  }
  void ClearDataSetup() override { Factor = 1; }
  int GetModuleID() const override { return kPagesTestModuleId; }
  std::string GetDefaultFileName() const override { return "PagesTest.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  int Factor = 1;  // element "Factor"; must be greater than 0
};

struct SPagesTestData : SModuleData {
  int Factor = 1;
};

class CPagesTestFilePage : public CWorkingCopyFilePage<CPagesTestPsu> {
 public:
  using CWorkingCopyFilePage::CWorkingCopyFilePage;

  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;

  // For the tests: the handlers a user reaches by moving the focus.
  using CFilePropPage::OnEditKillFocus;

  class CPagesTestDataPage* m_pDataPage = nullptr;
  int m_InputChecks = 0;
};

class CPagesTestDataPage : public CDataSetupPage {
 public:
  explicit CPagesTestDataPage(CPagesTestFilePage* filePage);

  void ReadFields() override;
  BOOL OnInitDialog() override;
  void ShowFields();
};

class CPagesTestModule : public CCastflow {
 public:
  CPagesTestModule() { m_pSetup = std::make_unique<CPagesTestPsu>(); }

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override { return new SPagesTestData; }
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override;

  CPagesTestPsu& Setup() { return static_cast<CPagesTestPsu&>(*m_pSetup); }
};

namespace castflow::test {

// Called by Run with the pages once they exist, before the sheet shows; tests use it to
// reach the pages of the sheet they are driving.
extern std::function<void(CPagesTestFilePage&, CPagesTestDataPage&)> g_OnPagesBuilt;

}  // namespace castflow::test

int DoPagesTestEngine(SPagesTestData* data);
