// One axis page of the plotting module's sheet: the axis variable, chosen from the columns
// of the first input file, its label, line style, scale, range and divisions. It edits
// one axis of the module's setup record in place ("Axis" i, or "Axis" i of the TS setup
// in TS mode), storing its controls when it is left; "Include axis" is written at once.
#pragma once

#include <string>

#include "platform/ui/property_sheet.h"
#include "plot/setup/chart_view_psu.h"

class CChartViewFilePage;

// Control ids of the axis pages.
constexpr int IDC_AX_VARIABLE_LABEL = 201;
constexpr int IDC_AX_CUSTOM_LABEL_LABEL = 202;
constexpr int IDC_AX_LINE_TYPE_LABEL = 203;
constexpr int IDC_AX_LINE_SYMBOL_LABEL = 204;
constexpr int IDC_AX_SCALE_LABEL = 205;
constexpr int IDC_AX_MINIMUM_LABEL = 206;
constexpr int IDC_AX_MAXIMUM_LABEL = 207;
constexpr int IDC_AX_MAJOR_LABEL = 208;
constexpr int IDC_AX_MINOR_LABEL = 209;
constexpr int IDC_AX_AUTO_DIVISIONS = 301;
constexpr int IDC_AX_AUTO_LABEL = 302;
constexpr int IDC_AX_AUTO_RANGE = 303;
constexpr int IDC_AX_CUSTOM_LABEL = 304;
constexpr int IDC_AX_MAXIMUM = 305;
constexpr int IDC_AX_MINIMUM = 306;
constexpr int IDC_AX_INCLUDE = 307;
constexpr int IDC_AX_LINE_COLOR = 308;
constexpr int IDC_AX_LINE_SWATCH = 309;
constexpr int IDC_AX_LINE_SYMBOL = 310;
constexpr int IDC_AX_LINE_TYPE = 311;
constexpr int IDC_AX_LINEAR = 312;
constexpr int IDC_AX_LOG = 313;
constexpr int IDC_AX_MAJOR = 314;
constexpr int IDC_AX_MINOR = 315;
constexpr int IDC_AX_REVERSE = 316;
constexpr int IDC_AX_DATE_TIME = 317;
constexpr int IDC_AX_VARIABLE = 318;
constexpr int IDC_AX_RANGE_TEXT = 319;

CBuildDlg BuildAxisPageTemplate(int axisIndex);

class CAxisPage : public CDynPropertyPage {
 public:
  CAxisPage(CChartViewPsu* setup, CChartViewFilePage* filePage, int axisIndex);

  void LoadFromSetup();
  // The range text of the selected variable over all input files.
  void UpdateRangeText();
  // "Show as Date/Time" shown, enabled or cleared as the plot type, variable and scale allow.
  void UpdateDateTimeOption();
  // After the plot window copied zoomed ranges into the axis: range and divisions reloaded.
  void ReloadRange();
  void SetIncludeCheck(int state);
  bool IsInitialized() const { return m_Initialized; }
  void ClearInitialized() { m_Initialized = false; }
  int GetAxisIndex() const { return m_AxisIndex; }
  // The axis the page edits (TS or X/Y by the sheet's mode).
  CAxis& Axis() const;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override { return TRUE; }
  BOOL OnQueryCancel() override;

  int m_LineColor = 0;  // pending line colour

 protected:
  void OnClicked(int id) override;
  void OnSelChange(int id) override;
  void OnDrawItem(int id, QPainter& painter, const QRect& rect) override;

 private:
  bool IsTSMode() const;
  void FillVariableList();
  // Adds a list entry after the last entry of the same text (equal names in column order).
  void AddColumnEntry(const std::string& name, int column, bool sorted);
  int SelectedColumn() const;
  int SelectedCalcId() const;
  bool DateTimeApplies() const;
  void LoadLineStyle();
  void OnIncludeClicked();
  void OnAutoRange();
  void OnAutoDivisions();
  void OnLinear();
  void OnLog();
  BOOL StoreControls();

  CChartViewPsu* m_pSetup;
  CChartViewFilePage* m_pFilePage;
  int m_AxisIndex;
  bool m_Initialized = false;
  bool m_TimeVariableListed = false;
  std::string m_NumberFormat = "%g";
};
