// The plotting File Setup page's run messages (the plot window opened at the end of a run,
// brought to the front, derived ranges, default setups) and its suite .ini settings
// (Sort Input Files and the positions of the plot, legend and cursor windows).
#include <string>

#include "framework/pages/module_prop_sheet.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/window/engine_messages.h"
#include "plot/data/plot_messages.h"
#include "plot/pages/chart_view_file_page.h"

namespace {

constexpr const char kSortKey[] = "sort input files";
// Room for "yes" and its terminating zero.
constexpr DWORD kOptionBuffer = 4;

// The current value serves as the default, so a key missing from the .ini file leaves the window
// position as it was.
int ReadInt(const std::string& section, const char* key, int current) {
  return static_cast<int>(GetPrivateProfileInt(section.c_str(), key, current, castflow::kSuiteIniName));
}

BOOL WriteInt(const std::string& section, const char* key, int value) {
  return WritePrivateProfileString(section.c_str(), key, std::to_string(value).c_str(), castflow::kSuiteIniName);
}

}  // namespace

LRESULT CChartViewFilePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_END_BATCH: {
      // The run is marked complete before the plot window opens on its results.
      m_pChartView->MarkRunComplete();
      m_pChartView->PlotWindow().OpenAfterRun();
      CPropertySheet* sheet = GetSheet();
      // Noted before the base class handles the message, since that may change the active page.
      // Without a sheet it stays 0 and is not used.
      const int before = sheet != nullptr ? sheet->GetActiveIndex() : 0;
      const LRESULT result = CFilePropPage::OnMessage(message, wParam, lParam);
      // Posted only when the base class moved the sheet off page 0: from 0 to 2 posts, from 1 to 2
      // does not. Posting puts the focus change after the handling of this message.
      if (sheet != nullptr && before == 0 && sheet->GetActiveIndex() != 0) PostMessage(this, WM_FOCUS_PLOT, 0, 0);
      return result;
    }
    case WM_FOCUS_PLOT:
      m_pChartView->PlotWindow().Focus();
      return 0;
    case WM_DERIVED_RANGE:
      OnDerivedRange(static_cast<int>(wParam));
      return 0;
    case WM_DEFAULT_FILE_SETUP: {
      // The plotting setup's own defaults, which also reset the output sizes and type.
      const std::string dir = ExtractDirectory(m_pModule->m_SetupPath);
      Setup().SetDefaults(&dir);
      RefreshControls();
      // The defaults may leave the file list empty, in which case the old plot data has to go too.
      DropStalePlotData();
      return 0;
    }
    case WM_DEFAULT_DATA_SETUP: {
      CChartViewPsu& setup = Setup();
      setup.ClearDataSetup();
      // The first file is asked for only when the list has one; an empty list passes an empty
      // path. The data page is refreshed after this, so it shows the new state.
      OnInputFilesChanged(setup.InputFileArray.GetSize() > 0 ? setup.GetInputFilePath(0) : std::string());
      RefreshDataPage();
      return 0;
    }
    default:
      return CFilePropPage::OnMessage(message, wParam, lParam);
  }
}

void CChartViewFilePage::OnClicked(int id) {
  if (id == IDC_PRINT_FULL_PAGE) {
    // Stored before ShowOutputType, which reads it to decide whether the size can be edited.
    Setup().PrintSetup.PrintFullPage = IsDlgButtonChecked(IDC_PRINT_FULL_PAGE) ? 1 : 0;
    ShowOutputType();
    return;
  }
  // The base class goes first, so the test below sees the list that Open or Restore has loaded.
  CFilePropPage::OnClicked(id);
  // Open and Restore check the new list again (its plot data prepared); an empty list
  // leaves no plot data behind.
  if (id == IDC_SETUP_OPEN || id == IDC_SETUP_RESTORE) DropStalePlotData();
}

// Acts only when the setup lists no files while some are still counted: 0 listed and 3 counted
// prepares again, 3 and 3 or 0 and 0 does nothing.
void CChartViewFilePage::DropStalePlotData() {
  if (Setup().InputFileArray.GetSize() == 0 && GetFileCount() > 0) PrepareInputFiles(Setup().InputDir, CExStringArray(0, 10));
}

BOOL CChartViewFilePage::ReadIniSettings(BOOL readSetupPath) {
  const BOOL result = CFilePropPage::ReadIniSettings(readSetupPath);
  const std::string section = m_pModule->GetDisplayName();
  if (CModulePropSheet* sheet = GetModuleSheet()) {
    char value[kOptionBuffer] = {};
    // A missing key counts as "yes", so sorting is on until it is switched off.
    GetPrivateProfileString(section.c_str(), kSortKey, "yes", value, kOptionBuffer, castflow::kSuiteIniName);
    // The match is exact: "no", "Yes" or an empty entry all turn sorting off.
    sheet->SetSortInputFiles(std::string(value) == "yes" ? TRUE : FALSE);
  }
  CChartView& module = *m_pChartView;
  module.m_PlotRect.top = ReadInt(section, "top", module.m_PlotRect.top);
  module.m_PlotRect.left = ReadInt(section, "left", module.m_PlotRect.left);
  module.m_PlotRect.bottom = ReadInt(section, "bottom", module.m_PlotRect.bottom);
  module.m_PlotRect.right = ReadInt(section, "right", module.m_PlotRect.right);
  module.m_LegendX = ReadInt(section, "legend X", module.m_LegendX);
  module.m_LegendY = ReadInt(section, "legend Y", module.m_LegendY);
  module.m_CursorX = ReadInt(section, "cursor position X", module.m_CursorX);
  module.m_CursorY = ReadInt(section, "cursor position Y", module.m_CursorY);
  return result;
}

BOOL CChartViewFilePage::WriteIniSettings() {
  BOOL result = CFilePropPage::WriteIniSettings();
  const std::string section = m_pModule->GetDisplayName();
  // Without a sheet there is no sort choice to save, and the entry in the .ini file stays as it
  // is.
  if (CModulePropSheet* sheet = GetModuleSheet())
    result = WritePrivateProfileString(section.c_str(), kSortKey, sheet->m_SortInputFiles ? "yes" : "no",
                                       castflow::kSuiteIniName);
  const CChartView& module = *m_pChartView;
  // The key names must stay the same as in ReadIniSettings; a key renamed on one side alone would
  // bring back the default instead of the saved position.
  WriteInt(section, "top", module.m_PlotRect.top);
  WriteInt(section, "left", module.m_PlotRect.left);
  WriteInt(section, "bottom", module.m_PlotRect.bottom);
  WriteInt(section, "right", module.m_PlotRect.right);
  WriteInt(section, "legend X", module.m_LegendX);
  WriteInt(section, "legend Y", module.m_LegendY);
  WriteInt(section, "cursor position X", module.m_CursorX);
  result = WriteInt(section, "cursor position Y", module.m_CursorY);
  return result;
}
