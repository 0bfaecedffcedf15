// The plotting module's program setup record: what the plot looks like, which scans are
// read, the five axes, the view's output options, the overlay sets and the TS contours,
// on top of the plotting setup base. Stored as "ChartView.psa"; old .psu files are read.
// Every setting carries its .psa element name.
#pragma once

#include <array>
#include <string>

#include "plot/setup/axis.h"
#include "plot/setup/output_options_view.h"
#include "plot/setup/overlay_setup.h"
#include "plot/setup/plot_names.h"
#include "plot/setup/plot_setup_base.h"
#include "plot/setup/ts_plot_setup.h"
#include "plot/data/plot_scan_options.h"

class CChartViewPsu : public CPlotSetupBase {
 public:
  static constexpr int kModuleId = 13;
  static constexpr int kAxisCount = 5;

  CChartViewPsu();
  CChartViewPsu(const CChartViewPsu& other) = default;
  CChartViewPsu& operator=(const CChartViewPsu& other) = default;
  // The setup-changed test of the File Setup page: the base part and every plot setting.
  bool operator==(const CChartViewPsu& other) const;
  bool operator!=(const CChartViewPsu& other) const { return !(*this == other); }

  void SetModuleDefaults() override;
  // Every plot setting back to its default (the base part is kept).
  void ClearDataSetup() override;
  int GetModuleID() const override { return kModuleId; }
  std::string GetDefaultFileName() const override { return "ChartView.psa"; }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // .psu (loading only). A schema below 2 throws a bad-schema archive exception; any
  // exception leaves the record as it was.
  void Serialize(CArchive& archive) override;

  // Plot-type tests.
  bool IsSingleX() const { return PlotType.value == PLOT_SINGLE_X || PlotType.value == PLOT_SINGLE_X_OVERLAY; }
  bool IsOverlay() const {
    return PlotType.value == PLOT_SINGLE_X_OVERLAY || PlotType.value == PLOT_SINGLE_Y_OVERLAY ||
           PlotType.value == PLOT_TS_OVERLAY;
  }
  bool IsTSPlot() const { return PlotType.value == PLOT_TS || PlotType.value == PLOT_TS_OVERLAY; }
  // 2 for TS plots; else 2 plus the axes included one after the other from axis 2.
  int GetActiveAxisCount() const;
  // The axis drawn as axis k: the TS axes (k 0 and 1) in TS plots, else Axis[k].
  const CAxis& GetPlotAxis(int k) const;
  // The scan options of the plot reader.
  SPlotScanOptions GetScanOptions() const;

  // Values the pages and dialogs refuse back to their defaults, each listed (severity 1).
  void Repair();

  CRangedInt PlotType{PLOT_SINGLE_Y, 0, 5, PLOT_SINGLE_Y};
  std::string Title;
  int AddFileName = 1;
  int TitleColor = 0x000000;
  std::string FontType = "Arial";
  CRangedInt FontSize{2, 0, 2, 2};        // "Large", "Medium", "Small"
  CRangedInt GridLine{3, 0, 3, 3};        // "Horizontal and Vertical", "Horizontal", "Vertical", "None"
  CRangedInt GridStyle{0, 0, 3, 0};       // "Thin Solid Line", "Thick Solid Line", "Dotted Line", "Dashed Line"
  int GridInFront = 0;
  int InsideBackColor = 0xFFFFFF;
  int OutsideBackColor = 0xFFFFFF;
  CRangedInt SymbolSize{0, 0, 2, 0};      // "Small", "Medium", "Large"
  int SymbolFrequency = 6;
  int MonchromePlot = 0;
  int PlotSymbolsOnly = 0;
  int ShowLineLegends = 0;
  int MarkDataPoints = 0;
  int ShowPlotShadow = 0;
  int BlackTextAxes = 0;
  int AutoRangePadding = 5;               // percent
  int ProcessScansToEnd = 1;
  int ScansToProcess = 1;
  int SkipAtStart = 0;
  int SkipBetweenPoints = 0;
  int PlotBadScans = 0;
  int LiftPenOverBadData = 0;
  CRangedInt PrintSizeFrom{SIZE_FROM_VIEW, 0, 2, SIZE_FROM_VIEW};
  std::array<CAxis, kAxisCount> Axis;
  CPrintOptions PrintOptionsView;
  COutputOptionsView FileOptionsView;
  COutputOptionsView ClipOptionsView;
  COverlaySetup OverlaySetup;
  CTS_PlotSetup TS_PlotSetup;

 private:
  void LoadPsu(CArchive& archive);
};
