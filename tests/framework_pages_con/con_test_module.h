// A module built only for the tests of the instrument-configuration build of the pages:
// no data settings of its own, a File Setup page whose CheckInstrumentConfig answers as
// the test says, and a fake engine that
// writes what its record's head carries.
#pragma once

#include <functional>

#include "framework/core/module_data.h"
#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "framework/pages/data_setup_page.h"
#include "framework/pages/file_prop_page.h"

inline constexpr int kConTestModuleId = 7;  // shown as "Derive"

class CConTestPsu : public CModulePsu {
 public:
  CConTestPsu() { SetModuleDefaults(); }
  CConTestPsu(const CConTestPsu& other) = default;
  CConTestPsu& operator=(const CConTestPsu& other) = default;
  bool operator==(const CConTestPsu& other) const { return CModulePsu::operator==(other); }

  void SetModuleDefaults() override { SetDefaults(); }
  void ClearDataSetup() override {}
  int GetModuleID() const override { return kConTestModuleId; }
  std::string GetDefaultFileName() const override { return "ConTest.psa"; }
};

class CConTestFilePage : public CWorkingCopyFilePage<CConTestPsu> {
 public:
  using CWorkingCopyFilePage::CWorkingCopyFilePage;

  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  BOOL CheckInstrumentConfig(int reason) override;

  // For the tests: the handler a user reaches by moving the focus.
  using CFilePropPage::OnEditKillFocus;

  std::function<BOOL(int reason)> m_Answer;  // TRUE when not set
};

class CConTestDataPage : public CDataSetupPage {
 public:
  explicit CConTestDataPage(CConTestFilePage* filePage);
  void ReadFields() override {}
};

class CConTestModule : public CCastflow {
 public:
  CConTestModule() { m_pSetup = std::make_unique<CConTestPsu>(); }

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  SModuleData* CreateData() override { return new SModuleData; }
  void FillData(SModuleData* data) override { FillBaseData(data); }
  // Writes "con=<instrument path> match=<flag>" to the output file.
  int ProcessFile(SModuleData* data, int index) override;

  CConTestPsu& Setup() { return static_cast<CConTestPsu&>(*m_pSetup); }
};

namespace castflow::test {

// Called by Run with the pages once they exist, before the sheet shows.
extern std::function<void(CConTestFilePage&)> g_OnConPagesBuilt;

}  // namespace castflow::test
