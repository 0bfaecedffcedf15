// The plotting File Setup page's ties to the plot settings: the start of the page, the
// axes bound to the first input file, the data pages refreshed, the axis tabs of the plot
// type and the range texts of derived columns.
#include "plot/pages/chart_view_file_page.h"

#include "framework/pages/header_prop_page.h"
#include "platform/quantity/calc_array.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/ui/edit_readers.h"
#include "platform/window/engine_messages.h"
#include "framework/pages/module_prop_sheet.h"
#include "plot/pages/axis_page.h"
#include "plot/pages/plot_setup_page.h"

namespace {

// Marks an axis with no variable chosen; binding then skips the search and goes straight to the
// default column.
constexpr int kNoVariable = 99;
constexpr int kElapsedTimeId = 84;
constexpr int kTimeSince1970Id = 85;
constexpr int kScanCountId = 72;
constexpr int kSalinityId = 70;
// The order is a preference: 96 is tried before 62, and both only after the file's own temperature
// search has failed.
constexpr int kTSTemperatureIds[] = {96, 62};
constexpr int kXYPages = 5;
constexpr int kTSPages = 2;
// Sheet indexes: File Setup, Plot Setup, then the axis pages.
constexpr int kFirstAxisPage = 2;

// The first column of any kind (the synthetic scan count and elapsed time too) with this
// variable; -1 when none.
int FindAnyColumn(const CPlotDataFile& file, int calcId) {
  // A header column wins over a synthetic one. The loop below starts behind the header columns and
  // passes over derived ones.
  const int found = file.FindColumn(calcId);
  if (found >= 0) return found;
  for (int i = file.GetHeaderColumnCount(); i < file.GetColumnCount(); ++i)
    if (!file.IsDerivedColumn(i) && file.GetColumn(i)->GetCalcID() == calcId) return i;
  return -1;
}

// Serves both the test for TS data and the binding of the TS temperature axis, so the two cannot
// disagree about what counts as a temperature.
int FindTSTemperature(const CPlotDataFile& file) {
  int column = file.FindTemperature(-1);
  for (int id : kTSTemperatureIds)
    if (column < 0) column = file.FindColumn(id);
  return column;
}

}  // namespace

CChartViewFilePage::CChartViewFilePage(CChartView* module, BOOL autoStart, BOOL minimized, BOOL batch)
    : CWorkingCopyFilePage<CChartViewPsu>(module, autoStart, minimized, batch), m_pChartView(module) {}

// The worker is stopped before its data is withdrawn, and both happen in the body, while
// m_PlotData still exists; members are destroyed only afterwards.
CChartViewFilePage::~CChartViewFilePage() {
  // The module object keeps no pointer into plot data that go with the page.
  if (m_pChartView->IsProcessing()) m_pChartView->StopProcessThread();
  m_pChartView->SetPlotData({});
}

// Stores plain pointers without taking ownership. It has to run before the sheet is shown, because
// switching between TS and X/Y tabs removes and adds pages through this table.
void CChartViewFilePage::SetPages(CPlotSetupPage* plotSetup, std::array<CAxisPage*, 5> axisPages) {
  m_pPlotSetupPage = plotSetup;
  m_AxisPages = axisPages;
}

BOOL CChartViewFilePage::OnInitDialog() {
  FillCombo(this, IDC_OUTPUT_TYPE, OUTPUT_TYPE_NAMES, 4);
  static constexpr const char* kOrientations[] = {"Driver Default", "Landscape", "Portrait"};
  static constexpr const char* kUnits[] = {"Millimeters", "Inches", "Points"};
  FillCombo(this, IDC_ORIENTATION, kOrientations, 3);
  FillCombo(this, IDC_OUTPUT_UNITS, kUnits, 3);
  m_UnitsLabelRect = GetControlRect(IDC_OUTPUT_UNITS_LABEL);
  CFilePropPage::OnInitDialog();
  // After a failed start the axes and tabs stay as they are; TRUE only ends the dialog's
  // initialization.
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && sheet->m_Error) return TRUE;
  const CChartViewPsu& setup = Setup();
  OnInputFilesChanged(setup.InputFileArray.GetSize() > 0 ? setup.GetInputFilePath(0) : std::string());
  // Set here as well because SetAxisPageMode can return early, without a sheet or with the TS tabs
  // already in place, and would then leave the count alone.
  m_ActiveAxisPages = setup.IsTSPlot() ? kTSPages : kXYPages;
  SetAxisPageMode(setup.IsTSPlot(), setup.IsSingleX());
  return TRUE;
}

// Each axis first looks for its saved variable and otherwise takes a default, so that axes 0 and 1
// stay usable with files of other contents. Pass 0 covers the five X/Y axes, pass 1 the two TS
// axes.
void CChartViewFilePage::BindAxesToFirstFile(const CPlotDataFile& file) {
  CChartViewPsu& setup = Setup();
  int firstMissing = -1;
  // Reads m_TSDataAvailable, so the caller must have set it for this same file. Without TS data
  // the TS axes keep their earlier variables.
  const int passes = m_TSDataAvailable ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int count = pass == 0 ? CChartViewPsu::kAxisCount : 2;
    for (int k = 0; k < count; ++k) {
      CAxis& axis = pass == 0 ? setup.Axis[static_cast<std::size_t>(k)] : setup.TS_PlotSetup.Axis[static_cast<std::size_t>(k)];
      int column = -1;
      if (axis.CalcID != kNoVariable && axis.GetCalc() != nullptr) {
        // The id alone is not enough: unit, ordinal, duplicate number and the derived flag
        // together tell apart columns that share a variable.
        column = file.FindAxisColumn(axis.CalcID, axis.GetCalc()->GetUnitID(), axis.GetCalc()->GetOrdinal(), axis.DupCnt,
                                     axis.Derived != 0);
        // Only axes 2 to 4 are noted, since they are optional. The first one that lost its
        // variable decides the cut made after both passes.
        if (column < 0 && pass == 0 && k >= 2 && firstMissing < 0) firstMissing = k;
      }
      if (column < 0) {
        // Default for axis 0: pressure, then elapsed time, then scan count.
        if (pass == 0 && k == 0) {
          column = file.FindPressure();
          if (column < 0) column = FindAnyColumn(file, kElapsedTimeId);
          if (column < 0) column = FindAnyColumn(file, kScanCountId);
        } else if (pass == 0) {
          // The other X/Y axes default to a temperature, or to the file's first column when there
          // is none.
          column = file.FindTemperature(-1);
          if (column < 0) column = 0;
        } else if (k == 0) {
          column = FindTSTemperature(file);
        } else {
          column = FindAnyColumn(file, kSalinityId);
          if (column < 0) {
            for (int i = 0; i < file.GetColumnCount() && column < 0; ++i)
              if (file.GetColumn(i)->GetCalcID() == kSalinityId) column = i;
          }
          if (column >= 0) axis.Derived = file.IsDerivedColumn(column) ? 1 : 0;
        }
      }
      // A file without any column to take (no columns at all) leaves the axis as it was.
      if (column < 0 || column >= file.GetColumnCount()) continue;
      // The axis gets its own copy, because the file may be a local object of OnInputFilesChanged
      // that is gone when that call returns.
      std::unique_ptr<CCalc> calc;
      CopyCalcObject(calc, *file.GetColumn(column));
      axis.SetCalc(std::move(calc));
      axis.DupCnt = file.GetDuplicateNumber(column);
    }
  }
  // Everything from the first lost axis onwards is switched off, even axes whose variable was
  // found. If axis 3 is missing, 3 and 4 are excluded and 2 stays as it was.
  if (firstMissing >= 2) {
    for (int k = firstMissing; k < CChartViewPsu::kAxisCount; ++k) {
      CAxis& axis = setup.Axis[static_cast<std::size_t>(k)];
      axis.IncludeAxis = 0;
      axis.Derived = 0;
      axis.DupCnt = 0;
    }
  }
}

// FALSE is returned only for a missing file. An empty path or an unreadable header gives TRUE and
// leaves the facts and the axes of the earlier file in place.
BOOL CChartViewFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  m_InitialLoad = FALSE;
  // 1 and 2.
  if (firstInputPath.empty()) return TRUE;
  if (IsInputFileMissing(firstInputPath)) return FALSE;
  // 3: the first file's plot data (read here when the page has none of that file).
  const CPlotDataFile* file = GetPlotDataFile(0);
  CPlotDataFile own;
  if (file == nullptr || file->GetPath() != firstInputPath) {
    if (!own.Open(firstInputPath, false) || !own.ReadHeader()) return TRUE;
    file = &own;
  }
  // Both facts come before the binding, which depends on the TS one.
  m_TimeVariableAvailable = file->FindColumn(kElapsedTimeId) >= 0 || file->FindColumn(kTimeSince1970Id) >= 0;
  m_TSDataAvailable = FindTSTemperature(*file) >= 0 && file->FindColumn(kSalinityId) >= 0;
  // 4 to 6.
  BindAxesToFirstFile(*file);
  return TRUE;
}

void CChartViewFilePage::RefreshDataPage() {
  if (m_pPlotSetupPage != nullptr && m_pPlotSetupPage->IsInitialized() && m_pPlotSetupPage->IsCreated())
    m_pPlotSetupPage->LoadFromSetup();
  RefreshAxisPages();
}

void CChartViewFilePage::RefreshAxisPages() {
  for (int i = 0; i < m_ActiveAxisPages; ++i) {
    CAxisPage* page = GetAxisPage(i);
    if (page != nullptr && page->IsInitialized() && page->IsCreated()) page->LoadFromSetup();
  }
}

// Looks the page up by its place in the sheet, not in m_AxisPages, so a removed page is not
// returned. The cast gives null if another kind of page, such as Header View, sits at that index.
CAxisPage* CChartViewFilePage::GetAxisPage(int i) const {
  CPropertySheet* sheet = GetSheet();
  if (sheet == nullptr || i < 0 || i >= m_ActiveAxisPages) return nullptr;
  return dynamic_cast<CAxisPage*>(sheet->GetPage(i + kFirstAxisPage));
}

// Several axes can show the same column, so the loop goes on after a match.
void CChartViewFilePage::OnDerivedRange(int column) {
  for (int i = 0; i < m_ActiveAxisPages; ++i) {
    if (m_pChartView->m_AxisColumn[static_cast<std::size_t>(i)] != column) continue;
    CAxisPage* page = GetAxisPage(i);
    if (page != nullptr && page->IsInitialized() && page->IsCreated()) page->UpdateRangeText();
  }
}

void CChartViewFilePage::SetAxisPageMode(bool isTS, bool isSingleX) {
  CPropertySheet* sheet = GetSheet();
  if (sheet == nullptr) return;
  const int fullSheet = kFirstAxisPage + kXYPages;  // without the Header View page
  if (isTS) {
    // A full sheet has 2 + 5 = 7 pages, or 8 with Header View. Fewer means that the extra axis
    // tabs are already gone, and removing them twice is avoided.
    if (sheet->GetPageCount() < fullSheet) return;
    for (int k = CChartViewPsu::kAxisCount - 1; k >= kTSPages; --k) sheet->RemovePage(m_AxisPages[static_cast<std::size_t>(k)]);
    sheet->SetTabText(kFirstAxisPage, "Temperature");
    sheet->SetTabText(kFirstAxisPage + 1, "Salinity");
    m_ActiveAxisPages = kTSPages;
    return;
  }
  // A TS sheet has 2 + 2 = 4 pages, or 5 with Header View, so only such a sheet gets its three
  // axis pages back.
  if (sheet->GetPageCount() <= kFirstAxisPage + kTSPages + 1) {
    CHeaderPropPage* header = GetHeaderPage();
    const bool hadHeader = header != nullptr && sheet->GetPageIndex(header) >= 0;
    // Pages are appended, so Header View is taken out first and added again after the axis pages
    // to remain the last tab.
    if (hadHeader) {
      header->MarkUnfilled();
      sheet->RemovePage(header);
    }
    for (int k = kTSPages; k < CChartViewPsu::kAxisCount; ++k) {
      CAxisPage* page = m_AxisPages[static_cast<std::size_t>(k)];
      if (page == nullptr) continue;
      // With the flag cleared, RefreshAxisPages passes over the page until it has been initialized
      // again.
      page->ClearInitialized();
      sheet->AddPage(page);
    }
    if (hadHeader) sheet->AddPage(header);
  }
  m_ActiveAxisPages = kXYPages;
  // Axis 0 is the single axis and the other four belong to the opposite direction: single X gives
  // "X Axis" and "Y Axis 1" to "Y Axis 4".
  sheet->SetTabText(kFirstAxisPage, isSingleX ? "X Axis" : "Y Axis");
  const char letter = isSingleX ? 'Y' : 'X';
  for (int i = 1; i < kXYPages; ++i)
    sheet->SetTabText(kFirstAxisPage + i, std::string(1, letter) + " Axis " + std::to_string(i));
}

void CChartViewFilePage::FinishRunWithoutReading() {
  // The page waits for the end notice of every start; no worker will post this one.
  PostMessage(this, WM_THREAD_EXIT, 0, 0);
  RunControl().ReturnToPageAtStart();
  // Sent, not posted, so it is handled before this call returns, while the end notice above waits
  // in the message queue.
  SendMessage(this, WM_FOCUS_PLOT, 0, 0);
}
