// The File Setup page of the derived-variables module (instrument-configuration build):
// the working copy of the module's setup, what the first input file offers (temperatures,
// conductivities, oxygen signals with their sensors, time in seconds), the data setup
// check against it, the oxygen variables checked against every configuration, and the
// start check that sends the user to the variable choice.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/derived_setup_check.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/Derive/derive_psu.h"

class CDeriveDataPage;

class CDeriveFilePage : public CDataLinkedFilePage<CDerivePsu, CDeriveDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  BOOL CanStartProcessing() override;
  BOOL CheckInstrumentConfig(int reason) override;
  // The framework's list check, plus the rule that every file has the first file's interval.
  int CheckInputFileList(const std::string& dir, CExStringArray& list) override;

  // What the first input file offers; everything while no file was looked at.
  const SDerivedInputFacts& Facts() const { return m_Facts; }

 private:
  SDerivedInputFacts m_Facts = AllFacts();

  static SDerivedInputFacts AllFacts();
};

namespace castflow::derive_module {

// Called by CDerive::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CDeriveFilePage, CDeriveDataPage>;

}  // namespace castflow::derive_module
