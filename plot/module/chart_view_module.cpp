#include "plot/module/chart_view_module.h"

#include <QGuiApplication>
#include <QScreen>

#include "plot/pages/chart_view_sheet.h"
#include "plot/setup/screen_metrics.h"

namespace {

// The screen the default plot window and output sizes come from: Qt's primary screen when
// there is one.
castflow::ScreenMetrics QtScreenMetrics() {
  castflow::ScreenMetrics metrics;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return metrics;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return metrics;
  const QSize pixels = screen->size();
  const QSizeF millimetres = screen->physicalSize();
  if (pixels.width() <= 0 || pixels.height() <= 0) return metrics;
  metrics.widthPixels = pixels.width();
  metrics.heightPixels = pixels.height();
  // A screen that reports no physical size counts at 96 dots per inch.
  metrics.widthMillimetres = millimetres.width() > 0 ? millimetres.width() : pixels.width() * 25.4 / 96.0;
  metrics.heightMillimetres = millimetres.height() > 0 ? millimetres.height() : pixels.height() * 25.4 / 96.0;
  return metrics;
}

bool SameScanSettings(const CChartViewPsu& a, const CChartViewPsu& b) {
  return a.ProcessScansToEnd == b.ProcessScansToEnd && a.ScansToProcess == b.ScansToProcess &&
         a.SkipAtStart == b.SkipAtStart && a.SkipBetweenPoints == b.SkipBetweenPoints &&
         a.PlotBadScans == b.PlotBadScans;
}

// Time in seconds since 1970 needs the precision of a double.
constexpr int kTimeSince1970Id = 85;

}  // namespace

CChartView::CChartView() {
  // Put back when the object goes: the provider's code leaves with this library.
  m_PreviousScreenProvider = castflow::SetScreenMetricsProvider(QtScreenMetrics);
  const castflow::ScreenMetrics screen = castflow::GetScreenMetrics();
  m_PlotRect = SPlotWindowRect{0, 0, screen.widthPixels / 2, screen.heightPixels / 2};
  // Made once the screen is known: the record's default output sizes come from it.
  m_pSetup = std::make_unique<CChartViewPsu>();
  m_pPlotWindow = castflow::plot::MakePlotWindowLink(*this);
}

CChartView::~CChartView() {
  // The worker reads the page's files; it must be gone before anything else goes.
  StopProcessThread();
  if (m_pPlotWindow) m_pPlotWindow->Close();
  m_pPlotWindow.reset();
  castflow::SetScreenMetricsProvider(std::move(m_PreviousScreenProvider));
}

BOOL CChartView::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  return castflow::plot::RunChartViewSheet(this, autoStart, minimized, batch);
}

SModuleData* CChartView::CreateData() { return new SModuleData; }

void CChartView::FillData(SModuleData* data) {
  FillBaseData(data);
  m_Work = Setup();
  if (m_DataLoaded) return;
  // A run that starts after the first file (skipped files, a resumed batch) still plots
  // every file: the columns come from the first file, and files before the start that hold
  // no data for them are read too.
  BindAxisColumns(m_Work);
  const int first = std::min(m_FirstIndex, GetFileCount());
  for (int i = 0; i < first && m_Stop == 0; ++i) {
    CPlotDataFile* file = GetPlotDataFile(i);
    bool missing = false;
    for (int k = 0; k < m_Work.GetActiveAxisCount(); ++k) {
      const int column = m_AxisColumn[static_cast<std::size_t>(k)];
      if (column >= 0 && !file->HasBuffer(column)) missing = true;
    }
    if (missing) ReadFile(i);
  }
}

int CChartView::FindAxisColumn(const CChartViewPsu& setup, int k) const {
  const CPlotDataFile* first = GetPlotDataFile(0);
  if (first == nullptr) return -1;
  const CAxis& axis = setup.GetPlotAxis(k);
  const CCalc* calc = axis.GetCalc();
  if (calc == nullptr) return -1;
  return first->FindAxisColumn(axis.CalcID, calc->GetUnitID(), calc->GetOrdinal(), axis.DupCnt, axis.Derived != 0);
}

void CChartView::BindAxisColumns(const CChartViewPsu& setup) {
  m_AxisColumn.fill(-1);
  const int active = setup.GetActiveAxisCount();
  for (int k = 0; k < active && k < CChartViewPsu::kAxisCount; ++k)
    m_AxisColumn[static_cast<std::size_t>(k)] = FindAxisColumn(setup, k);
}

bool CChartView::DecideNoRead() {
  const CChartViewPsu& setup = Setup();
  const CPlotDataFile* first = GetPlotDataFile(0);
  // The data of the first file are those of the new settings only when the last reading
  // run completed with the same scan settings.
  const bool sameScans = SameScanSettings(setup, m_Previous);
  m_DataLoaded = FALSE;
  bool columnsLoaded = first != nullptr && m_LastRunComplete && sameScans;
  const int active = setup.GetActiveAxisCount();
  for (int k = 0; columnsLoaded && k < active; ++k) {
    const int column = FindAxisColumn(setup, k);
    m_AxisColumn[static_cast<std::size_t>(k)] = column;
    if (column < 0 || !first->HasBuffer(column)) columnsLoaded = false;
  }
  m_DataLoaded = columnsLoaded ? TRUE : FALSE;
  if (!columnsLoaded || !m_pPlotWindow->IsOpen()) return false;
  if (active != m_Previous.GetActiveAxisCount()) return false;
  for (int k = 0; k < active; ++k) {
    const CAxis& now = setup.GetPlotAxis(k);
    const CAxis& before = m_Previous.GetPlotAxis(k);
    const bool sameType = now.GetCalc() != nullptr && before.GetCalc() != nullptr &&
                          CalcObjectsAreSameType(*now.GetCalc(), *before.GetCalc());
    if (!sameType && now.Derived != before.Derived && now.DupCnt != before.DupCnt) return false;
  }
  return true;
}

void CChartView::StartProcessThread() {
  // 1.
  const bool noRead = DecideNoRead();
  m_Previous = Setup();
  // 2.
  if (noRead) {
    m_Work = Setup();
    m_pPlotWindow->RefreshCharts();
    castflow::plot::FinishRunWithoutReading(*this);
    return;
  }
  // 3.
  m_CursorShown = FALSE;
  const SPlotScanOptions options = Setup().GetScanOptions();
  for (CPlotDataFile* file : m_PlotData) file->SetScanOptions(options);
  if (!m_DataLoaded) {
    m_LastRunComplete = FALSE;
    ++m_ReadingRuns;
  }
  CCastflow::StartProcessThread();
}

int CChartView::ProcessFile(int index) {
  if (m_DataLoaded) return 1;
  return ReadFile(index);
}

int CChartView::ReadFile(int index) {
  CPlotDataFile* file = GetPlotDataFile(index);
  if (file == nullptr) return 0;
  file->FreeAllBuffers();
  const int active = m_Work.GetActiveAxisCount();
  for (int k = 0; k < active; ++k) {
    const int column = m_AxisColumn[static_cast<std::size_t>(k)];
    if (column < 0) continue;
    file->AllocateBuffer(column, m_Work.GetPlotAxis(k).CalcID != kTimeSince1970Id);
  }
  if (!file->ReadScans()) return 0;
  return file->GetDamagedRowCount() > 0 ? PROCESS_FILE_DAMAGED : 1;
}
