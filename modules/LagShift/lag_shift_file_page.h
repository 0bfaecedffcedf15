// The File Setup page of the sensor alignment module: the working copy of the module's
// setup record, the data-setup check of every new first input file, and the refusal to
// start while no advance is entered.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/LagShift/lag_shift_psu.h"

class CLagShiftDataPage;

class CLagShiftFilePage : public CDataLinkedFilePage<CLagShift_Psu, CLagShiftDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  BOOL CanStartProcessing() override;
};

namespace castflow::lagshift_module {

// Calc ids that never enter the data setup (counters, flags, times, depth and pressure),
// ended by -1.
extern const int kExcludedCalcIds[];

// Called by CLagShift::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CLagShiftFilePage, CLagShiftDataPage>;

}  // namespace castflow::lagshift_module
