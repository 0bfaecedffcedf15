/*
 * Shows one axis of the chart setup on a property page and writes it back when the page is left.
 * LoadFromSetup fills the controls from the CAxis that Axis() picks, the click handlers keep
 * dependent controls consistent, and OnKillActive calls StoreControls, whose result decides
 * whether the page may be left. The file page supplies the data file, the variable spans and the
 * other axis pages. Axis pages affect each other through the shared setup, so OnSetActive rereads
 * the line style. m_Initialized guards the entry points that may run before the controls are
 * loaded.
 */
#include "plot/pages/axis_page.h"

#include <QPainter>

#include "platform/msgbox/message_box.h"
#include "platform/quantity/calc_array.h"
#include "platform/ui/control_widgets.h"
#include "platform/ui/edit_readers.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/number_text.h"
#include "plot/pages/chart_view_file_page.h"
#include "plot/setup/plot_names.h"

namespace {

// Variable ids the axis lists look for.
constexpr int kElapsedTimeId = 84;
constexpr int kTimeSince1970Id = 85;
constexpr int kJulianDaysId = 117;
constexpr int kDensityId = 15;
constexpr int kSalinityId = 70;
// Ids of the columns offered for the first axis in TS mode. They are all different, so the search
// in FillVariableList adds no column twice.
constexpr int kTSTemperatureIds[] = {115, 81, 116, 97, 96, 62};

bool IsTimeId(int id) { return id == kElapsedTimeId || id == kTimeSince1970Id || id == kJulianDaysId; }

// Strips the blanks a number format may leave, so that "12.5  " does not open a gap inside the
// range sentence.
std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

CAxisPage::CAxisPage(CChartViewPsu* setup, CChartViewFilePage* filePage, int axisIndex)
    : CDynPropertyPage(BuildAxisPageTemplate(axisIndex)), m_pSetup(setup), m_pFilePage(filePage), m_AxisIndex(axisIndex) {}

// TS mode is recognised by the file page having exactly two active axis pages; without a file page
// the answer is false.
bool CAxisPage::IsTSMode() const { return m_pFilePage != nullptr && m_pFilePage->GetActiveAxisPageCount() == 2; }

// In TS mode the first two axes live in TS_PlotSetup, apart from the ordinary ones, so code that
// reads or writes this page's axis has to go through here.
CAxis& CAxisPage::Axis() const {
  if (IsTSMode() && m_AxisIndex < 2) return m_pSetup->TS_PlotSetup.Axis[static_cast<std::size_t>(m_AxisIndex)];
  return m_pSetup->Axis[static_cast<std::size_t>(m_AxisIndex)];
}

BOOL CAxisPage::OnInitDialog() {
  FillCombo(this, IDC_AX_LINE_TYPE, LINE_TYPE_NAMES, LINE_TYPE_COUNT);
  FillCombo(this, IDC_AX_LINE_SYMBOL, LINE_SYMBOL_NAMES, LINE_SYMBOL_COUNT);
  if (m_AxisIndex == 0)
    ShowWindow(IDC_AX_DATE_TIME, m_pFilePage != nullptr && m_pFilePage->m_TimeVariableAvailable ? SW_SHOW : SW_HIDE);
  LoadFromSetup();
  return TRUE;
}

// Keeps the column number as the entry's item data, since sorting and skipped columns make the
// list position differ from it.
void CAxisPage::AddColumnEntry(const std::string& name, int column, bool sorted) {
  int index = -1;
  if (sorted) {
    // After the last entry of the same text, so that equal names keep their column order.
    int last = -1;
    for (int i = 0; i < ComboGetCount(IDC_AX_VARIABLE); ++i)
      if (ComboGetLBText(IDC_AX_VARIABLE, i) == name) last = i;
    index = last >= 0 ? ComboInsertString(IDC_AX_VARIABLE, last + 1, name) : ComboAddString(IDC_AX_VARIABLE, name);
  } else {
    index = ComboInsertString(IDC_AX_VARIABLE, -1, name);
  }
  if (index >= 0) ComboSetItemData(IDC_AX_VARIABLE, index, column);
}

void CAxisPage::FillVariableList() {
  ComboResetContent(IDC_AX_VARIABLE);
  const CPlotDataFile* file = m_pFilePage != nullptr ? m_pFilePage->GetPlotDataFile(0) : nullptr;
  if (file == nullptr) return;
  const int columns = file->GetColumnCount();
  auto calcId = [file](int c) { return file->GetColumn(c)->GetCalcID(); };
  if (IsTSMode() && m_AxisIndex == 0) {
    for (int c = 0; c < columns; ++c)
      for (int id : kTSTemperatureIds)
        if (calcId(c) == id) AddColumnEntry(file->GetDisplayName(c), c, true);
    m_TimeVariableListed = true;
  } else if (IsTSMode() && m_AxisIndex == 1) {
    for (int c = 0; c < columns; ++c)
      if (calcId(c) == kSalinityId) AddColumnEntry(file->GetDisplayName(c), c, !file->IsDerivedColumn(c));
  } else {
    for (int c = 0; c < columns; ++c) {
      // Derived columns are passed over here; those for density and salinity are appended
      // afterwards, density first, at the end of the list.
      if (file->IsDerivedColumn(c)) continue;
      AddColumnEntry(file->GetDisplayName(c), c, true);
      if (m_AxisIndex == 0 && IsTimeId(calcId(c))) m_TimeVariableListed = true;
    }
    for (int wanted : {kDensityId, kSalinityId})
      for (int c = file->GetHeaderColumnCount(); c < columns; ++c)
        if (file->IsDerivedColumn(c) && calcId(c) == wanted) AddColumnEntry(file->GetDisplayName(c), c, false);
  }
  // The axis's own column, else column 0; the first entry when neither is listed.
  const CAxis& axis = Axis();
  int column = -1;
  // The id alone may fit several columns, so unit, ordinal, duplicate number and the derived flag
  // narrow the search.
  if (const CCalc* calc = axis.GetCalc())
    column = file->FindAxisColumn(axis.CalcID, calc->GetUnitID(), calc->GetOrdinal(), axis.DupCnt, axis.Derived != 0);
  if (column < 0) column = 0;
  int index = -1;
  for (int i = 0; i < ComboGetCount(IDC_AX_VARIABLE) && index < 0; ++i)
    if (ComboGetItemData(IDC_AX_VARIABLE, i) == column) index = i;
  // The wanted column may not be listed, for example column 0 when it is derived; an entry is then
  // looked up by its name.
  if (index < 0) index = ComboFindString(IDC_AX_VARIABLE, -1, file->GetDisplayName(column));
  ComboSetCurSel(IDC_AX_VARIABLE, index >= 0 ? index : 0);
}

void CAxisPage::LoadFromSetup() {
  // 1 and 2.
  const CAxis& axis = Axis();
  if (m_AxisIndex >= 2) CheckDlgButton(IDC_AX_INCLUDE, axis.IncludeAxis);
  if (m_AxisIndex == 0) m_TimeVariableListed = false;
  // 3.
  if (m_pSetup->InputFileArray.GetSize() > 0 && m_pFilePage != nullptr && m_pFilePage->GetFileCount() > 0) {
    // The list is filled before the range text, which reads its selection, and both come before
    // the limits below, which are printed in the number format found there.
    FillVariableList();
    UpdateRangeText();
    UpdateDateTimeOption();
  } else {
    ComboResetContent(IDC_AX_VARIABLE);
    SetDlgItemText(IDC_AX_RANGE_TEXT, "");
    m_NumberFormat = "%g";
  }
  // 4.
  if (DateTimeApplies()) CheckDlgButton(IDC_AX_DATE_TIME, axis.ShowDateTime);
  // 5.
  CheckDlgButton(IDC_AX_AUTO_LABEL, axis.AutoLabel);
  EnableWindow(IDC_AX_CUSTOM_LABEL, !axis.AutoLabel);
  SetDlgItemText(IDC_AX_CUSTOM_LABEL, axis.CustomLabel);
  // 6.
  LoadLineStyle();
  // 7 to 9.
  CheckRadioButton(IDC_AX_LINEAR, IDC_AX_LOG, axis.LinearScale ? IDC_AX_LINEAR : IDC_AX_LOG);
  CheckDlgButton(IDC_AX_AUTO_RANGE, axis.AutoRange);
  DoubleToEdit(axis.FixedMinimum, this, IDC_AX_MINIMUM, m_NumberFormat.c_str());
  DoubleToEdit(axis.FixedMaximum, this, IDC_AX_MAXIMUM, m_NumberFormat.c_str());
  CheckDlgButton(IDC_AX_AUTO_DIVISIONS, axis.AutoDivisions);
  IntToEdit(axis.MajorDivisions, this, IDC_AX_MAJOR);
  IntToEdit(axis.MinorDivisions, this, IDC_AX_MINOR);
  CheckDlgButton(IDC_AX_REVERSE, axis.ReverseScale);
  // 10.
  OnAutoDivisions();
  OnAutoRange();
  // The scale goes last because a logarithmic axis forces automatic divisions and no reversal over
  // what was loaded above. Either branch also checks the date and time box against the loaded
  // settings.
  if (axis.LinearScale) {
    OnLinear();
  } else {
    OnLog();
  }
  // 11.
  if (IsTSMode()) {
    // Has to follow OnLinear, which has just enabled the reverse box.
    for (int id : {IDC_AX_LINEAR, IDC_AX_LOG, IDC_AX_REVERSE}) EnableWindow(id, FALSE);
  }
  m_Initialized = true;
}

// The plot-wide switches decide what can be edited: in a monochrome plot that is neither an
// overlay nor a TS plot, the color button is off and the symbol list is on.
void CAxisPage::LoadLineStyle() {
  const CAxis& axis = Axis();
  const bool overlay = m_pSetup->IsOverlay();
  ComboSetCurSel(IDC_AX_LINE_TYPE, axis.LineType.value);
  EnableWindow(IDC_AX_LINE_TYPE, !overlay && !m_pSetup->PlotSymbolsOnly);
  m_LineColor = axis.LineColor;
  RedrawControl(IDC_AX_LINE_SWATCH);
  EnableWindow(IDC_AX_LINE_COLOR, !overlay && !m_pSetup->MonchromePlot);
  ComboSetCurSel(IDC_AX_LINE_SYMBOL, axis.LineSymbol.value);
  EnableWindow(IDC_AX_LINE_SYMBOL,
               !overlay && !m_pSetup->IsTSPlot() && (m_pSetup->MonchromePlot || m_pSetup->PlotSymbolsOnly));
}

BOOL CAxisPage::OnSetActive() {
  // The first two axis pages write their line style to each other's axis in StoreControls, so the
  // controls are read again at each visit.
  if (m_Initialized) LoadLineStyle();
  return TRUE;
}

int CAxisPage::SelectedColumn() const {
  const int index = ComboGetCurSel(IDC_AX_VARIABLE);
  if (index < 0) return -1;
  return static_cast<int>(ComboGetItemData(IDC_AX_VARIABLE, index));
}

// Gives -1 without a file or a selection, and also when the column number lies beyond the file's
// columns; IsTimeId rejects -1.
int CAxisPage::SelectedCalcId() const {
  const CPlotDataFile* file = m_pFilePage != nullptr ? m_pFilePage->GetPlotDataFile(0) : nullptr;
  const int column = SelectedColumn();
  if (file == nullptr || column < 0 || column >= file->GetColumnCount()) return -1;
  return file->GetColumn(column)->GetCalcID();
}

void CAxisPage::UpdateRangeText() {
  const CPlotDataFile* file = m_pFilePage != nullptr ? m_pFilePage->GetPlotDataFile(0) : nullptr;
  const int column = SelectedColumn();
  // With nothing usable selected, the previous text and number format stay.
  if (file == nullptr || column < 0 || column >= file->GetColumnCount()) return;
  m_NumberFormat = file->GetColumn(column)->GetNumberFormat();
  const std::string low = TrimRight(castflow::ui::FormatDouble(m_NumberFormat, m_pFilePage->GetSpanMinimum(column)));
  const std::string high = TrimRight(castflow::ui::FormatDouble(m_NumberFormat, m_pFilePage->GetSpanMaximum(column)));
  SetDlgItemText(IDC_AX_RANGE_TEXT, "Variable range is from " + low + " to " + high + ".");
}

bool CAxisPage::DateTimeApplies() const {
  return m_AxisIndex == 0 && m_TimeVariableListed && m_pSetup->PlotType.value == PLOT_SINGLE_X;
}

void CAxisPage::UpdateDateTimeOption() {
  if (m_AxisIndex != 0 || !m_TimeVariableListed) return;
  if (m_pSetup->PlotType.value != PLOT_SINGLE_X) {
    ShowWindow(IDC_AX_DATE_TIME, SW_HIDE);
    return;
  }
  ShowWindow(IDC_AX_DATE_TIME, SW_SHOW);
  // Date and time need a time variable on a linear, unreversed axis with automatic divisions.
  // Losing any of these clears the box as well as disabling it, so restoring the condition does
  // not tick it again.
  const bool allowed = IsTimeId(SelectedCalcId()) && IsDlgButtonChecked(IDC_AX_LINEAR) &&
                       IsDlgButtonChecked(IDC_AX_AUTO_DIVISIONS) && !IsDlgButtonChecked(IDC_AX_REVERSE);
  if (!allowed) CheckDlgButton(IDC_AX_DATE_TIME, 0);
  EnableWindow(IDC_AX_DATE_TIME, allowed);
}

void CAxisPage::ReloadRange() {
  // Before the first load there is nothing to refresh; LoadFromSetup will read the same fields.
  if (!m_Initialized) return;
  const CAxis& axis = Axis();
  CheckDlgButton(IDC_AX_AUTO_RANGE, axis.AutoRange);
  DoubleToEdit(axis.FixedMinimum, this, IDC_AX_MINIMUM, m_NumberFormat.c_str());
  DoubleToEdit(axis.FixedMaximum, this, IDC_AX_MAXIMUM, m_NumberFormat.c_str());
  CheckDlgButton(IDC_AX_AUTO_DIVISIONS, axis.AutoDivisions);
  OnAutoRange();
}

void CAxisPage::SetIncludeCheck(int state) {
  if (m_Initialized) CheckDlgButton(IDC_AX_INCLUDE, state);
}

void CAxisPage::OnIncludeClicked() {
  const bool on = IsDlgButtonChecked(IDC_AX_INCLUDE) != 0;
  // Axes after an excluded one cannot be included: the included axes run on from axis 2.
  const int from = on ? 2 : m_AxisIndex;
  // Ticking axis 3 gives the range 2 to 3; clearing axis 2 gives 2 to the last axis.
  const int to = on ? m_AxisIndex : CChartViewPsu::kAxisCount - 1;
  for (int k = from; k <= to; ++k) {
    // Goes to the setup and the other pages' boxes at once, because StoreControls does not read
    // this box.
    m_pSetup->Axis[static_cast<std::size_t>(k)].IncludeAxis = on ? 1 : 0;
    if (m_pFilePage != nullptr)
      if (CAxisPage* page = m_pFilePage->GetAxisPage(k)) page->SetIncludeCheck(on ? 1 : 0);
  }
}

void CAxisPage::OnAutoRange() {
  const bool autoRange = IsDlgButtonChecked(IDC_AX_AUTO_RANGE) != 0;
  EnableWindow(IDC_AX_MINIMUM, !autoRange);
  EnableWindow(IDC_AX_MAXIMUM, !autoRange);
  // An automatic range implies automatic divisions. Turning it off only frees the divisions box,
  // and that on a linear scale; the two counts stay disabled until that box is cleared.
  if (autoRange) {
    CheckDlgButton(IDC_AX_AUTO_DIVISIONS, 1);
    EnableWindow(IDC_AX_MAJOR, FALSE);
    EnableWindow(IDC_AX_MINOR, FALSE);
    EnableWindow(IDC_AX_AUTO_DIVISIONS, FALSE);
  } else {
    EnableWindow(IDC_AX_AUTO_DIVISIONS, IsDlgButtonChecked(IDC_AX_LINEAR) != 0);
  }
}

void CAxisPage::OnAutoDivisions() {
  const bool autoDivisions = IsDlgButtonChecked(IDC_AX_AUTO_DIVISIONS) != 0;
  EnableWindow(IDC_AX_MAJOR, !autoDivisions);
  EnableWindow(IDC_AX_MINOR, !autoDivisions);
  UpdateDateTimeOption();
}

void CAxisPage::OnLinear() {
  // Lifts the lock OnLog put on the divisions box, unless the range is automatic.
  OnAutoRange();
  EnableWindow(IDC_AX_REVERSE, IsDlgButtonChecked(IDC_AX_LINEAR) != 0);
  UpdateDateTimeOption();
}

void CAxisPage::OnLog() {
  // The boxes are set as well as locked, because StoreControls reads them whether enabled or not:
  // a log axis is thus stored with automatic divisions and no reversal.
  CheckDlgButton(IDC_AX_AUTO_DIVISIONS, 1);
  EnableWindow(IDC_AX_AUTO_DIVISIONS, FALSE);
  EnableWindow(IDC_AX_MAJOR, FALSE);
  EnableWindow(IDC_AX_MINOR, FALSE);
  CheckDlgButton(IDC_AX_REVERSE, 0);
  EnableWindow(IDC_AX_REVERSE, FALSE);
  UpdateDateTimeOption();
}

void CAxisPage::OnClicked(int id) {
  switch (id) {
    case IDC_AX_INCLUDE:
      OnIncludeClicked();
      break;
    case IDC_AX_AUTO_LABEL:
      EnableWindow(IDC_AX_CUSTOM_LABEL, !IsDlgButtonChecked(IDC_AX_AUTO_LABEL));
      break;
    case IDC_AX_LINE_COLOR: {
      COLORREF color = static_cast<COLORREF>(Axis().LineColor);
      if (castflow::ui::ChooseColor(this, color)) {
        // Held in the page until StoreControls; for now only the swatch changes.
        m_LineColor = static_cast<int>(color);
        RedrawControl(IDC_AX_LINE_SWATCH);
      }
      break;
    }
    case IDC_AX_LINEAR:
      OnLinear();
      break;
    case IDC_AX_LOG:
      OnLog();
      break;
    case IDC_AX_AUTO_RANGE:
      OnAutoRange();
      break;
    case IDC_AX_AUTO_DIVISIONS:
      OnAutoDivisions();
      break;
    case IDC_AX_REVERSE:
      UpdateDateTimeOption();
      break;
    default:
      break;
  }
}

void CAxisPage::OnSelChange(int id) {
  if (id != IDC_AX_VARIABLE) return;
  UpdateRangeText();
  UpdateDateTimeOption();
}

void CAxisPage::OnDrawItem(int id, QPainter& painter, const QRect& rect) {
  if (id == IDC_AX_LINE_SWATCH) painter.fillRect(rect, castflow::ui::ToQColor(static_cast<COLORREF>(m_LineColor)));
}

BOOL CAxisPage::StoreControls() {
  CAxis& axis = Axis();
  // 1.
  const CPlotDataFile* file = m_pFilePage != nullptr ? m_pFilePage->GetPlotDataFile(0) : nullptr;
  const int column = SelectedColumn();
  // Without input files or a valid selection the axis keeps its former variable.
  if (m_pSetup->InputFileArray.GetSize() > 0 && file != nullptr && column >= 0 && column < file->GetColumnCount()) {
    std::unique_ptr<CCalc> calc;
    // Hands the axis a calc object of its own, separate from the one the file's column holds.
    CopyCalcObject(calc, *file->GetColumn(column));
    axis.SetCalc(std::move(calc));
    axis.Derived = file->IsDerivedColumn(column) ? 1 : 0;
    if (DateTimeApplies()) axis.ShowDateTime = IsDlgButtonChecked(IDC_AX_DATE_TIME) ? 1 : 0;
    // Together with the id, unit, ordinal and derived flag, this lets FillVariableList find the
    // same column at the next load.
    axis.DupCnt = file->GetDuplicateNumber(column);
  }
  // 2.
  axis.AutoLabel = IsDlgButtonChecked(IDC_AX_AUTO_LABEL) ? 1 : 0;
  axis.CustomLabel = GetDlgItemText(IDC_AX_CUSTOM_LABEL);
  axis.LineType.SetValue(ComboGetCurSel(IDC_AX_LINE_TYPE));
  axis.LineSymbol.SetValue(ComboGetCurSel(IDC_AX_LINE_SYMBOL));
  axis.LineColor = m_LineColor;
  // 3: the first two axes of a set share their line style.
  if (m_AxisIndex < 2) {
    const bool ts = IsTSMode();
    // 1 - m_AxisIndex names the partner, 0 giving 1 and 1 giving 0, in the same set that Axis()
    // chose from.
    CAxis& other = ts ? m_pSetup->TS_PlotSetup.Axis[static_cast<std::size_t>(1 - m_AxisIndex)]
                      : m_pSetup->Axis[static_cast<std::size_t>(1 - m_AxisIndex)];
    other.LineType.SetValue(axis.LineType.value);
    other.LineColor = axis.LineColor;
    other.LineSymbol.SetValue(axis.LineSymbol.value);
  }
  // 4 and 5.
  axis.LinearScale = IsDlgButtonChecked(IDC_AX_LINEAR) ? 1 : 0;
  axis.AutoRange = IsDlgButtonChecked(IDC_AX_AUTO_RANGE) ? 1 : 0;
  EditToDouble(this, IDC_AX_MINIMUM, axis.FixedMinimum);
  EditToDouble(this, IDC_AX_MAXIMUM, axis.FixedMaximum);
  // Equal limits are refused too: 5 and 5 fail, 5 and 6 pass. The test runs with an automatic
  // range as well.
  if (!(axis.FixedMaximum > axis.FixedMinimum)) {
    MessageBox(nullptr, "Minimum is greater than maximum.", "Input Error", MB_OK | MB_ICONWARNING);
    SetFocus(IDC_AX_MINIMUM);
    // Selects the whole text, so that typing replaces it.
    SetEditSel(IDC_AX_MINIMUM, 0, -1);
    return FALSE;
  }
  // 6 and 7.
  axis.AutoDivisions = IsDlgButtonChecked(IDC_AX_AUTO_DIVISIONS) ? 1 : 0;
  EditToIntRange(this, IDC_AX_MAJOR, axis.MajorDivisions, CAxis::kMinDivisions, CAxis::kMaxDivisions);
  EditToIntRange(this, IDC_AX_MINOR, axis.MinorDivisions, CAxis::kMinDivisions, CAxis::kMaxDivisions);
  axis.ReverseScale = IsDlgButtonChecked(IDC_AX_REVERSE) ? 1 : 0;
  return TRUE;
}

BOOL CAxisPage::OnKillActive() {
  // Controls that were never loaded must not be stored over the setup, so such a page lets go at
  // once.
  if (!m_Initialized) return TRUE;
  BOOL ok = FALSE;
  try {
    ok = StoreControls();
  } catch (const castflow::ui::UserException&) {
    // An edit reader that refuses its text throws; this counts as a failed store, and the FALSE
    // returned keeps the page active.
    ok = FALSE;
  }
  if (m_pFilePage != nullptr) m_pFilePage->m_DataSetupValid = ok;
  return ok;
}

BOOL CAxisPage::OnQueryCancel() {
  // A running process must be stopped before the sheet closes, whatever page is active.
  return m_pFilePage == nullptr || m_pFilePage->QueryClose();
}
