/*
 * Fits the working setup to the sensors of the first input file. A file change reads that file's
 * sensors into m_Presence, then either adjusts the setup or refuses the file; the data page is
 * redrawn separately through RefreshDataPage. Before a run, at least one correction must be
 * selected.
 */
#include "modules/WallHeat/wall_heat_file_page.h"

#include <filesystem>

#include "modules/WallHeat/wall_heat_data_page.h"
#include "platform/ui/user_exception.h"

using castflow::wallheat_module::ReadSensorPresence;
using castflow::wallheat_module::SensorPresence;

BOOL CWallHeatFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  // Sensor presence must be settled before the refresh below, so that the data page shows the
  // adjusted setup.
  OnInputFilesChanged(Work().GetInputFilePath(0));
  RefreshDataPage();
  return TRUE;
}

BOOL CWallHeatFilePage::RefuseInput(const char* word, const std::string& path, bool initialLoad) {
  PageMessageBox(std::string(word) + " data is missing in " + std::filesystem::path(path).filename().string() + ".",
                 "Cannot Select Input File", MB_OK | MB_ICONWARNING);
  if (initialLoad) {
    PageMessageBox("To preserve your data setup, input file selections will be cleared.", "Notice",
                   MB_OK | MB_ICONINFORMATION);
    ClearInputFiles();
  }
  return FALSE;
}

BOOL CWallHeatFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  const bool initialLoad = m_InitialLoad != FALSE;
  // Cleared before the early returns, so only the first call can count as the initial load.
  m_InitialLoad = FALSE;
  if (IsInputFileMissing(firstInputPath)) {
    m_Presence = SensorPresence();
    return TRUE;
  }
  try {
    m_Presence = ReadSensorPresence(firstInputPath);
  } catch (const castflow::ui::UserException&) {
    // The throw comes before the assignment, so m_Presence keeps its previous value.
    return FALSE;
  }
  CWallHeat_Psu& setup = Setup();
  const bool* c = m_Presence.conductivity;
  const bool* t = m_Presence.temperature;
  if (!c[0] && !c[1]) return RefuseInput("Conductivity", firstInputPath, initialLoad);
  if (c[0] && !c[1]) {
    setup.ResetSensor(1);
    setup.Correct[0] = 1;
  } else if (!c[0] && c[1]) {
    setup.ResetSensor(0);
    setup.Correct[1] = 1;
  }
  if (!t[0] && !t[1]) return RefuseInput("Temperature", firstInputPath, initialLoad);
  // Exactly one temperature sensor: with only the secondary present, t is {false, true}, only is
  // 1, and each conductivity sensor present uses temperature 1.
  if (t[0] != t[1]) {
    const int only = t[0] ? 0 : 1;
    for (int i = 0; i < 2; ++i)
      if (c[i]) setup.TempSensor[i] = only;
  }
  return TRUE;
}

void CWallHeatFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

BOOL CWallHeatFilePage::CanStartProcessing() {
  bool any;
  // Once created, the page's check boxes decide, since they may hold clicks not yet stored in the
  // setup.
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated())
    any = m_pDataPage->IsDlgButtonChecked(IDC_CORRECT_PRIMARY) == BST_CHECKED ||
          m_pDataPage->IsDlgButtonChecked(IDC_CORRECT_SECONDARY) == BST_CHECKED;
  else
    any = Work().Correct[0] != 0 || Work().Correct[1] != 0;
  if (any) return TRUE;
  PageMessageBox("Corrections have not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  if (TurnToDataPage()) m_pDataPage->SetFocus(IDC_CORRECT_PRIMARY);
  return FALSE;
}
