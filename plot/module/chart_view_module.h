// The plotting module object ("Chart View", module id 13), served as "CChartView". It has
// no engine: its worker reads the plot data of every input file into the buffers of the
// columns the plot's axes need, and when the run ends the File Setup page opens the plot
// window. A start whose data are already loaded reads nothing and only refreshes the
// window that is open.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/core/module_object.h"
#include "plot/data/plot_data_file.h"
#include "plot/module/plot_window_link.h"
#include "plot/setup/chart_view_psu.h"
#include "plot/setup/screen_metrics.h"

// A window rectangle in screen pixels (left, top, right, bottom), as the .ini file keeps it.
struct SPlotWindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class CChartView : public CCastflow {
 public:
  static constexpr int kModuleId = 13;

  CChartView();
  ~CChartView() override;

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
  // The plotting worker has no engine record: the head alone, and FillData copies the
  // setup into the working copy (and binds the columns before a reading run).
  SModuleData* CreateData() override;
  void FillData(SModuleData* data) override;
  int ProcessFile(SModuleData* data, int index) override { return ProcessFile(index); }
  // Reads the plot data of input file `index`; 1 at once when the data are loaded.
  int ProcessFile(int index);
  // Decides whether the data must be read again; without reading the open plot window is
  // refreshed and no worker starts.
  void StartProcessThread() override;

  CChartViewPsu& Setup() { return static_cast<CChartViewPsu&>(*m_pSetup); }
  castflow::plot::IPlotWindowLink& PlotWindow() { return *m_pPlotWindow; }

  // ---- Plot data: the File Setup page owns the files; the module reads them ----
  void SetPlotData(std::vector<CPlotDataFile*> files) { m_PlotData = std::move(files); }
  int GetFileCount() const { return static_cast<int>(m_PlotData.size()); }
  CPlotDataFile* GetPlotDataFile(int i) const {
    return i >= 0 && i < GetFileCount() ? m_PlotData[static_cast<std::size_t>(i)] : nullptr;
  }

  // The column that axis k of `setup` finds in the first file (-1: none).
  int FindAxisColumn(const CChartViewPsu& setup, int k) const;
  // Binds every active axis of `setup` to its column in the first file.
  void BindAxisColumns(const CChartViewPsu& setup);

  // The page tells the object that a run read every file (WM_END_BATCH).
  void MarkRunComplete() { m_LastRunComplete = TRUE; }

  // ---- Fields ----
  CChartViewPsu m_Work;      // the settings of the run (worker, plot window)
  CChartViewPsu m_Previous;  // the settings of the last start
  std::array<int, CChartViewPsu::kAxisCount> m_AxisColumn{-1, -1, -1, -1, -1};
  SPlotWindowRect m_PlotRect;
  int m_LegendX = 0, m_LegendY = 0;
  int m_CursorX = 0, m_CursorY = 0;
  BOOL m_CursorShown = FALSE;    // the cursor window was shown for the current data
  BOOL m_CursorWasOpen = FALSE;  // open when the plot window last closed
  BOOL m_LegendWasOpen = FALSE;
  BOOL m_DataLoaded = FALSE;     // the worker need not read: the first file holds the data
  // The last reading run read every file; a stopped or failed run leaves data that are cut
  // short or missing, so the next start reads again.
  BOOL m_LastRunComplete = FALSE;
  // How many reading runs the worker started (tests tell a refresh from a read by it).
  int m_ReadingRuns = 0;

 private:
  // Whether the start needs no reading (and the data-loaded flag, columns bound).
  bool DecideNoRead();
  // Frees file i's buffers and reads the bound columns of the working copy.
  int ReadFile(int index);

  std::vector<CPlotDataFile*> m_PlotData;
  std::unique_ptr<castflow::plot::IPlotWindowLink> m_pPlotWindow;
  castflow::ScreenMetricsProvider m_PreviousScreenProvider;
};
