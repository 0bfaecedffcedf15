// The plotting module's File Setup page (the plotting build of CFilePropPage): input files
// that all carry the same variables (and, in TS plot types, the data of TS plots), the
// plot data of every input file, the printer or picture output with its orientation and
// size, the plot window's positions in the suite .ini file, the end of a run opening the
// plot window; and what ties the input files to the axis settings: the axis pages shown
// for the plot type and the axes bound to columns of the first input file.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/pages/file_prop_page.h"
#include "plot/data/plot_data_file.h"
#include "plot/module/chart_view_module.h"
#include "plot/setup/chart_view_psu.h"

class CPlotSetupPage;
class CAxisPage;

class CChartViewFilePage : public CWorkingCopyFilePage<CChartViewPsu> {
 public:
  CChartViewFilePage(CChartView* module, BOOL autoStart, BOOL minimized, BOOL batch);
  ~CChartViewFilePage() override;

  // ---- Hooks of the page ----
  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  // WM_DERIVED_RANGE: the axis pages showing that column refresh their range text.
  void OnDerivedRange(int column);
  // The Units list changed: the page's sizes and the view records of that kind converted.
  void OnOutputUnitsChanged();
  // The input selection of the file dialog, the start of the page, Restore and /I.
  int CheckInputFileList(const std::string& dir, CExStringArray& list) override { return SetInputFileList(dir, list); }
  std::string GetOutputFileExtension() override;
  BOOL ReadIniSettings(BOOL readSetupPath) override;
  BOOL WriteIniSettings() override;
  BOOL OnKillActive() override;
  BOOL OnQueryCancel() override { return QueryClose(); }
  void RefreshOutputControls() override;

  // ---- Input files and plot data ----
  // Accepts a new input selection: same variables as the first file, plot data prepared,
  // the TS check; the list becomes the names kept. 0: nothing changed.
  int SetInputFileList(const std::string& directory, CExStringArray& names);
  // Closes the plot window and makes the plot data of `names` (headers read); FALSE at the
  // first file that does not open or whose header fails. The module gets them in any case.
  BOOL PrepareInputFiles(const std::string& directory, const CExStringArray& names);
  int GetFileCount() const { return static_cast<int>(m_PlotData.size()); }
  CPlotDataFile* GetPlotDataFile(int i) const;
  int GetMaxPointCount() const;
  double GetSpanMinimum(int column) const;
  double GetSpanMaximum(int column) const;
  double GetRangeMinimum(int column) const;
  double GetRangeMaximum(int column) const;

  // ---- The sheet's axis pages ----
  // TS: the two TS axis tabs; else five axis tabs named for single X or single Y.
  void SetAxisPageMode(bool isTS, bool isSingleX);
  void RefreshAxisPages();
  // Sheet page i + 2 (null when that axis page is not in the sheet).
  CAxisPage* GetAxisPage(int i) const;
  int GetActiveAxisPageCount() const { return m_ActiveAxisPages; }
  void SetPages(CPlotSetupPage* plotSetup, std::array<CAxisPage*, 5> axisPages);
  CPlotSetupPage* GetPlotSetupPage() const { return m_pPlotSetupPage; }

  // Facts of the first input file.
  BOOL m_TSDataAvailable = FALSE;    // a temperature and a salinity column
  BOOL m_TimeVariableAvailable = FALSE;  // id 84 or 85 among the header columns

  CChartView& Module() const { return *m_pChartView; }
  // After a start that needed no reading: the run's end taken in at once (no worker will
  // report it), back to the page the run was asked from, and the plot window to the front.
  void FinishRunWithoutReading();

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClicked(int id) override;
  void OnSelChange(int id) override;

 private:
  // The output section: the type's controls shown and enabled, its sizes in the edits.
  void ShowOutputType();
  // Reads the sizes of the current output type from the edits; FALSE when one is refused.
  BOOL ReadOutputSizes();
  void OnRestore();
  // The kept list again after a refused one; cleared when it cannot be prepared.
  void PrepareKeptList();
  // A setup without input files keeps no plot data of an earlier list.
  void DropStalePlotData();
  // Every axis bound to a column of the first file (the .psa variable when it has one).
  void BindAxesToFirstFile(const CPlotDataFile& file);

  CChartView* m_pChartView;
  std::vector<std::unique_ptr<CPlotDataFile>> m_PlotData;
  CPlotSetupPage* m_pPlotSetupPage = nullptr;
  std::array<CAxisPage*, 5> m_AxisPages{};
  int m_ActiveAxisPages = 5;
  castflow::ui::Rect m_UnitsLabelRect;
};
