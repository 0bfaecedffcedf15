// The File Setup page of the window smoothing module: the working copy of the module's
// setup record, the interval of the first input file (shown on the Data Setup page), the
// data-setup check of every new first input file, the rule that every input file has
// the first one's interval, and the refusal to start while no variable has a filter.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/KernelSmooth/kernel_smooth_psu.h"

class CKernelSmoothDataPage;

class CKernelSmoothFilePage : public CDataLinkedFilePage<CKernelSmoothPsu, CKernelSmoothDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  BOOL CanStartProcessing() override;
  int CheckInputFileList(const std::string& dir, CExStringArray& list) override;

  // The interval line of the first input file: "seconds" and "0.0416667".
  const std::string& IntervalUnit() const { return m_IntervalUnit; }
  const std::string& IntervalValue() const { return m_IntervalValue; }

 private:
  std::string m_IntervalUnit, m_IntervalValue;
};

namespace castflow::kernelsmooth_module {

// Calc ids that never enter the data setup (counters, flags, times), ended by -1.
extern const int kExcludedCalcIds[];

// Called by CKernelSmooth::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CKernelSmoothFilePage, CKernelSmoothDataPage>;

}  // namespace castflow::kernelsmooth_module
