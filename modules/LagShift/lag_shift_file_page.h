// The File Setup page of the sensor alignment module: the working copy of the module's
// setup record, the data-setup check of every new first input file, and the refusal to
// start while no advance is entered.
#pragma once

#include <string>

#include "framework/pages/file_prop_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/LagShift/lag_shift_psu.h"

class CLagShiftDataPage;

class CLagShiftFilePage : public CWorkingCopyFilePage<CLagShift_Psu> {
 public:
  using CWorkingCopyFilePage::CWorkingCopyFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  BOOL CanStartProcessing() override;

  void SetDataPage(CLagShiftDataPage* page) { m_pDataPage = page; }

 private:
  CLagShiftDataPage* m_pDataPage = nullptr;
};

namespace castflow::lagshift_module {

// Calc ids that never enter the data setup (counters, flags, times, depth and pressure),
// ended by -1.
extern const int kExcludedCalcIds[];

// Called by CLagShift::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CLagShiftFilePage, CLagShiftDataPage>;

}  // namespace castflow::lagshift_module
