/*
 * Checks that the first input file has the data the calculation needs, and that at least one
 * output is chosen before a run starts. Opening the page and changing the input list both lead to
 * OnInputFilesChanged, which turns a text from MissingInputData into a refusal.
 */
#include "modules/Buoyancy/buoyancy_file_page.h"

#include "framework/pages/derived_input_refusal.h"
#include "framework/pages/has_variable.h"
#include "modules/Buoyancy/buoyancy_data_page.h"
#include "platform/ui/user_exception.h"

namespace castflow::buoyancy_module {

std::string MissingInputData(const std::string& path) {
  // The checks stop at the first lack, so a file without pressure and temperature is reported for
  // pressure only.
  if (!HasPressureVariable(path)) return "Pressure data is missing";
  if (!HasTemperatureVariable(path, 0) && !HasTemperatureVariable(path, 1)) return "Temperature data is missing";
  // A single hit is enough: id 70 with ordinal 1 alone passes.
  for (int id : {12, 70})
    for (int ordinal : {0, 1})
      if (HasVariable(path, id, ordinal)) return {};
  return "Either conductivity or salinity data must be present";
}

}  // namespace castflow::buoyancy_module

BOOL CBuoyancyFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(Work().GetInputFilePath(0));
  RefreshDataPage();
  return TRUE;
}

BOOL CBuoyancyFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  // The flag is cleared before any return, so only the first call counts as the initial load; the
  // refusal below still needs the old value.
  const BOOL initialLoad = m_InitialLoad;
  m_InitialLoad = FALSE;
  if (IsInputFileMissing(firstInputPath)) return TRUE;
  std::string missing;
  try {
    missing = castflow::buoyancy_module::MissingInputData(firstInputPath);
  } catch (const castflow::ui::UserException&) {
    return FALSE;
  }
  if (missing.empty()) return TRUE;
  return RefuseFirstInput(*this, missing, firstInputPath, initialLoad);
}

void CBuoyancyFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CBuoyancyFilePage::CanStartProcessing() {
  bool any;
  // An open data page may hold ticks not yet stored, so it is asked first; otherwise the working
  // record decides.
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) {
    any = m_pDataPage->AnyOutputChecked();
  } else {
    const CBuoyancyPsu& w = Work();
    any = w.StabilityE_1 || w.StabilityE_2 || w.BuoyancyFreq1 || w.BuoyancyFreq2;
  }
  if (any) return TRUE;
  PageMessageBox("Calculations have not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  if (TurnToDataPage()) m_pDataPage->SetFocus(IDC_BUOYANCY_FREQ1);
  return FALSE;
}
