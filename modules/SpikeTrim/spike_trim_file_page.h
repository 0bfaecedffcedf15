// The File Setup page of the wild-point edit module: the working copy of the module's
// setup record, the data-setup check of every new first input file, and the refusal to
// start while no variable is selected.
#pragma once

#include <string>

#include "framework/pages/file_prop_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/SpikeTrim/spike_trim_psu.h"

class CSpikeTrimDataPage;

class CSpikeTrimFilePage : public CWorkingCopyFilePage<CSpikeTrimPsu> {
 public:
  using CWorkingCopyFilePage::CWorkingCopyFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  BOOL CanStartProcessing() override;

  void SetDataPage(CSpikeTrimDataPage* page) { m_pDataPage = page; }

 private:
  CSpikeTrimDataPage* m_pDataPage = nullptr;
};

namespace castflow::spiketrim_module {

// Calc ids that never enter the data setup (counters, flags, times), ended by -1.
extern const int kExcludedCalcIds[];

// Called by CSpikeTrim::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CSpikeTrimFilePage, CSpikeTrimDataPage>;

}  // namespace castflow::spiketrim_module
