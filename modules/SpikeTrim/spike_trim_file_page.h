// The File Setup page of the wild-point edit module: the working copy of the module's
// setup record, the data-setup check of every new first input file, and the refusal to
// start while no variable is selected.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/SpikeTrim/spike_trim_psu.h"

class CSpikeTrimDataPage;

class CSpikeTrimFilePage : public CDataLinkedFilePage<CSpikeTrimPsu, CSpikeTrimDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  BOOL CanStartProcessing() override;
};

namespace castflow::spiketrim_module {

// Calc ids that never enter the data setup (counters, flags, times), ended by -1.
extern const int kExcludedCalcIds[];

// Called by CSpikeTrim::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CSpikeTrimFilePage, CSpikeTrimDataPage>;

}  // namespace castflow::spiketrim_module
