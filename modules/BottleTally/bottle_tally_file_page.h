// The File Setup page of the bottle summary module (instrument-configuration build): the
// working copy of the module's setup record, bottle files (.ros) as input, and the checks
// of every new first input file: the columns a summary needs, the oxygen sensors of the
// configuration, the averaged list carried over to the new columns, and the derived
// variables the new file can still give.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/BottleTally/bottle_tally_psu.h"
#include "modules/BottleTally/tally_input_facts.h"

class CBottleTallyDataPage;

class CBottleTallyFilePage : public CDataLinkedFilePage<CBottleTallyPsu, CBottleTallyDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  // Nothing to do without an averaged or a derived variable: the user is taken to the
  // Data Setup page.
  BOOL CanStartProcessing() override;
  BOOL CheckInstrumentConfig(int reason) override;
  std::string GetInputFileFilter() override { return "Bottle Files (*.ros)|*.ros||"; }
  std::string GetOutputFileExtension() override { return "btl"; }

  // Button 303 of the Data Setup page: the derived-variable dialog on the setup's list.
  void ChooseDerivedVariables(HWND owner);

  // What the first input file holds (all false before one was checked).
  const castflow::bottletally_module::TallyInputFacts& Facts() const { return m_Facts; }

 private:
  // The averaged list against the first input file (carried over when its columns
  // changed), then the derived list against what it holds. FALSE: refused, both lists
  // as they were.
  BOOL CheckDataSetup(const std::string& path, BOOL firstCheck);
  // Refuses the first input file with `reason`; on the page's first check the selection
  // is cleared too.
  BOOL RefuseInput(const std::string& reason, const std::string& path, BOOL firstCheck);

  castflow::bottletally_module::TallyInputFacts m_Facts;
};

namespace castflow::bottletally_module {

// Called by CBottleTally::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CBottleTallyFilePage, CBottleTallyDataPage>;

}  // namespace castflow::bottletally_module
