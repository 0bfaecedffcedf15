/*
 * Moves plot settings between the module's setup record and the controls of one property page.
 * LoadFromSetup fills the controls, and OnKillActive writes them back when the page is left. Plot
 * type, monochrome and symbols-only go to the record at once, because their handlers also run
 * during loading and on each change. Colours and the font face wait in members, which the swatches
 * and the font sample are drawn from. The file page tells whether TS types can be offered and is
 * told when the plot type changes; it may be null.
 */
#include "plot/pages/plot_setup_page.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/control_widgets.h"
#include "platform/ui/edit_readers.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/number_text.h"
#include "plot/pages/axis_page.h"
#include "plot/pages/chart_view_file_page.h"
#include "plot/pages/plot_setup_dialogs.h"
#include "plot/pages/process_options_dlg.h"
#include "plot/setup/plot_names.h"

namespace {

// The position in each of these lists is the value stored in the record, so the order must not
// change. Font sizes run from large to small, symbol sizes the other way: 0 is Large for one and
// Small for the other.
constexpr const char* kFontSizes[] = {"Large", "Medium", "Small"};
constexpr const char* kGridLines[] = {"Horizontal and Vertical", "Horizontal", "Vertical", "None"};
constexpr const char* kGridStyles[] = {"Thin Solid Line", "Thick Solid Line", "Dotted Line", "Dashed Line"};
constexpr const char* kSymbolSizes[] = {"Small", "Medium", "Large"};
// Position of "None" in kGridLines.
constexpr int kGridNone = 3;
constexpr int kFrequencyHigh = 9;
constexpr int kPaddingHigh = 20;
constexpr const char kFontSampleText[] = "AaBbCcDdEeFf-012345";

// These tests take a combo position as a plot type, which works because the combo is filled in the
// order of PLOT_TYPE_NAMES.
bool IsOverlayType(int p) { return p == PLOT_SINGLE_X_OVERLAY || p == PLOT_SINGLE_Y_OVERLAY || p == PLOT_TS_OVERLAY; }
bool IsTSType(int p) { return p == PLOT_TS || p == PLOT_TS_OVERLAY; }
bool IsSingleXType(int p) { return p == PLOT_SINGLE_X || p == PLOT_SINGLE_X_OVERLAY; }

}  // namespace

CPlotSetupPage::CPlotSetupPage(CChartViewPsu* setup, CChartViewFilePage* filePage)
    : CDynPropertyPage(BuildPlotSetupPageTemplate()), m_pSetup(setup), m_pFilePage(filePage) {}

BOOL CPlotSetupPage::OnInitDialog() {
  FillCombo(this, IDC_PS_PLOT_TYPE, PLOT_TYPE_NAMES, PLOT_TYPE_COUNT);
  FillFontList();
  FillCombo(this, IDC_PS_FONT_SIZE, kFontSizes, 3);
  FillCombo(this, IDC_PS_GRID_LINES, kGridLines, 4);
  FillCombo(this, IDC_PS_GRID_STYLE, kGridStyles, 4);
  FillCombo(this, IDC_PS_SYMBOL_SIZE, kSymbolSizes, 3);
  // Lists and ranges are set up before LoadFromSetup, which selects entries and positions the
  // up-downs.
  SetSpinRange(IDC_PS_SYMBOL_FREQUENCY_SPIN, 0, kFrequencyHigh);
  SetSpinRange(IDC_PS_PADDING_SPIN, 0, kPaddingHigh);
  LoadFromSetup();
  return TRUE;
}

void CPlotSetupPage::FillFontList() {
  ComboResetContent(IDC_PS_FONT_TYPE);
  for (const QString& family : QFontDatabase::families()) {
    // Families without scalable outlines are left out; the sample is drawn at whatever pixel size
    // fits.
    if (!QFontDatabase::isScalable(family)) continue;
    ComboAddString(IDC_PS_FONT_TYPE, family.toStdString());
  }
}

// An empty face skips both searches and takes entry 0. A face that is not in the list is kept in
// m_FontFace, so leaving the page does not replace the stored name with its substitute.
void CPlotSetupPage::SelectFontFace(const std::string& face) {
  int index = face.empty() ? CB_ERR : ComboFindString(IDC_PS_FONT_TYPE, -1, face);
  if (index == CB_ERR && !face.empty()) {
    // A face that is not installed: the family the desktop draws in its place.
    const QString substitute = QFontInfo(QFont(QString::fromStdString(face))).family();
    index = ComboFindStringExact(IDC_PS_FONT_TYPE, -1, substitute.toStdString());
  }
  if (index == CB_ERR) index = 0;
  ComboSetCurSel(IDC_PS_FONT_TYPE, index);
  // The list shows what the desktop draws; the stored face stays until the user picks
  // another one.
  m_FontFace = face;
  // Only an empty face is filled from the list, and only if an entry could be selected; with no
  // fonts listed it stays empty.
  if (m_FontFace.empty() && ComboGetCurSel(IDC_PS_FONT_TYPE) >= 0) m_FontFace = ComboGetLBText(IDC_PS_FONT_TYPE, index);
}

void CPlotSetupPage::LoadFromSetup() {
  CChartViewPsu& s = *m_pSetup;
  // 1: the TS types only when the first file has the data of TS plots.
  const bool ts = m_pFilePage != nullptr && m_pFilePage->m_TSDataAvailable;
  // The entry count tells which state the list is in, so loading again neither adds the TS types
  // twice nor removes other types.
  if (ts && ComboGetCount(IDC_PS_PLOT_TYPE) == 4) {
    ComboAddString(IDC_PS_PLOT_TYPE, PLOT_TYPE_NAMES[PLOT_TS]);
    ComboAddString(IDC_PS_PLOT_TYPE, PLOT_TYPE_NAMES[PLOT_TS_OVERLAY]);
  } else if (!ts && ComboGetCount(IDC_PS_PLOT_TYPE) == PLOT_TYPE_COUNT) {
    // The higher position goes first: removing 4 first would move entry 5 down to 4, and position
    // 5 would be gone.
    ComboDeleteString(IDC_PS_PLOT_TYPE, 5);
    ComboDeleteString(IDC_PS_PLOT_TYPE, 4);
    // A TS type left in the record would have no entry to select, so it returns to its initial
    // value.
    if (s.IsTSPlot()) s.PlotType.SetValue(s.PlotType.initialValue);
  }
  ComboSetCurSel(IDC_PS_PLOT_TYPE, s.PlotType.value);
  // 2.
  ShowWindow(IDC_PS_TS_SETUP, ts ? SW_SHOW : SW_HIDE);
  // Reads the combo, so the selection above has to come first. It also brings the axis pages in
  // line with the type.
  OnPlotTypeChanged();
  // 3.
  SetDlgItemText(IDC_PS_TITLE, s.Title);
  CheckDlgButton(IDC_PS_ADD_FILE_NAME, s.AddFileName);
  m_TitleColor = s.TitleColor;
  SelectFontFace(s.FontType);
  ComboSetCurSel(IDC_PS_FONT_SIZE, s.FontSize.value);
  ComboSetCurSel(IDC_PS_GRID_LINES, s.GridLine.value);
  OnGridLinesChanged();
  ComboSetCurSel(IDC_PS_GRID_STYLE, s.GridStyle.value);
  CheckDlgButton(IDC_PS_GRID_IN_FRONT, s.GridInFront);
  m_InsideColor = s.InsideBackColor;
  m_OutsideColor = s.OutsideBackColor;
  ComboSetCurSel(IDC_PS_SYMBOL_SIZE, s.SymbolSize.value);
  SetSpinPos(IDC_PS_SYMBOL_FREQUENCY_SPIN, s.SymbolFrequency);
  // The edit is filled from the up-down rather than the record, so both show the same number.
  IntToEdit(GetSpinPos(IDC_PS_SYMBOL_FREQUENCY_SPIN), this, IDC_PS_SYMBOL_FREQUENCY);
  CheckDlgButton(IDC_PS_MONOCHROME, s.MonchromePlot);
  // The symbols-only box is not loaded yet at this point. The call to OnSymbolsOnlyClicked below
  // sets the symbol controls again once both boxes are right.
  OnMonochromeClicked();
  CheckDlgButton(IDC_PS_SYMBOLS_ONLY, s.PlotSymbolsOnly);
  OnSymbolsOnlyClicked();
  CheckDlgButton(IDC_PS_LINE_LEGENDS, s.ShowLineLegends);
  CheckDlgButton(IDC_PS_MARK_POINTS, s.MarkDataPoints);
  CheckDlgButton(IDC_PS_PLOT_SHADOW, s.ShowPlotShadow);
  CheckDlgButton(IDC_PS_BLACK_TEXT_AXES, s.BlackTextAxes);
  SetSpinPos(IDC_PS_PADDING_SPIN, s.AutoRangePadding);
  IntToEdit(GetSpinPos(IDC_PS_PADDING_SPIN), this, IDC_PS_PADDING);
  // 4.
  for (int id : {IDC_PS_TITLE_SWATCH, IDC_PS_INSIDE_SWATCH, IDC_PS_OUTSIDE_SWATCH, IDC_PS_FONT_SAMPLE})
    RedrawControl(id);
  // From here on OnKillActive may store the controls.
  m_Initialized = true;
}

// Stores the type between two calls to the file page: the axis pages get their mode first and are
// refreshed when the record already holds the new type.
void CPlotSetupPage::OnPlotTypeChanged() {
  const int p = ComboGetCurSel(IDC_PS_PLOT_TYPE);
  // No selection gives a negative position, which must not reach the record.
  if (p < 0) return;
  EnableWindow(IDC_PS_OVERLAY_SETUP, IsOverlayType(p));
  EnableWindow(IDC_PS_TS_SETUP, IsTSType(p));
  if (m_pFilePage != nullptr) m_pFilePage->SetAxisPageMode(IsTSType(p), IsSingleXType(p));
  m_pSetup->PlotType.SetValue(p);
  if (m_pFilePage != nullptr) m_pFilePage->RefreshAxisPages();
}

void CPlotSetupPage::OnGridLinesChanged() {
  const bool grid = ComboGetCurSel(IDC_PS_GRID_LINES) != kGridNone;
  EnableWindow(IDC_PS_GRID_STYLE, grid);
  EnableWindow(IDC_PS_GRID_IN_FRONT, grid);
}

// Symbol size is enabled with either box checked, the frequency only for monochrome without
// symbols-only. Monochrome alone enables both, symbols-only with or without monochrome enables
// just the size, and neither box disables both.
void CPlotSetupPage::OnMonochromeClicked() {
  const bool m = IsDlgButtonChecked(IDC_PS_MONOCHROME) != 0;
  const bool s = IsDlgButtonChecked(IDC_PS_SYMBOLS_ONLY) != 0;
  for (int id : {IDC_PS_TITLE_COLOR, IDC_PS_INSIDE_COLOR, IDC_PS_OUTSIDE_COLOR}) EnableWindow(id, !m);
  EnableWindow(IDC_PS_SYMBOL_SIZE, m || s);
  EnableWindow(IDC_PS_SYMBOL_FREQUENCY, m && !s);
  EnableWindow(IDC_PS_SYMBOL_FREQUENCY_SPIN, m && !s);
  m_pSetup->MonchromePlot = m ? 1 : 0;
}

// Repeats the symbol rules of OnMonochromeClicked, so a change to one belongs in the other.
// Marking data points is disabled while only symbols are drawn.
void CPlotSetupPage::OnSymbolsOnlyClicked() {
  const bool m = IsDlgButtonChecked(IDC_PS_MONOCHROME) != 0;
  const bool s = IsDlgButtonChecked(IDC_PS_SYMBOLS_ONLY) != 0;
  EnableWindow(IDC_PS_SYMBOL_SIZE, m || s);
  EnableWindow(IDC_PS_SYMBOL_FREQUENCY, m && !s);
  EnableWindow(IDC_PS_SYMBOL_FREQUENCY_SPIN, m && !s);
  EnableWindow(IDC_PS_MARK_POINTS, !s);
  m_pSetup->PlotSymbolsOnly = s ? 1 : 0;
}

void CPlotSetupPage::PickColor(int& color, int swatchId) {
  // The dialog works on a copy, so cancelling leaves the pending colour alone.
  COLORREF choice = static_cast<COLORREF>(color);
  if (!castflow::ui::ChooseColor(this, choice)) return;
  color = static_cast<int>(choice);
  RedrawControl(swatchId);
}

// With limits 0 to 9 and the up-down at 3, typing 7 moves the up-down to 7, while typing 12 or no
// number puts 3 back in the edit.
void CPlotSetupPage::ReadSpinEdit(int editId, int spinId, int low, int high) {
  const std::optional<int> value = castflow::ui::ParseInt(GetDlgItemText(editId));
  if (value && *value >= low && *value <= high) {
    SetSpinPos(spinId, *value);
  } else {
    IntToEdit(GetSpinPos(spinId), this, editId);
  }
}

void CPlotSetupPage::OnClicked(int id) {
  switch (id) {
    case IDC_PS_MONOCHROME:
      OnMonochromeClicked();
      break;
    case IDC_PS_SYMBOLS_ONLY:
      OnSymbolsOnlyClicked();
      break;
    case IDC_PS_TITLE_COLOR:
      PickColor(m_TitleColor, IDC_PS_TITLE_SWATCH);
      break;
    case IDC_PS_INSIDE_COLOR:
      PickColor(m_InsideColor, IDC_PS_INSIDE_SWATCH);
      break;
    case IDC_PS_OUTSIDE_COLOR:
      PickColor(m_OutsideColor, IDC_PS_OUTSIDE_SWATCH);
      break;
    case IDC_PS_OVERLAY_SETUP:
      OnOverlaySetup();
      break;
    case IDC_PS_TS_SETUP:
      OnTSPlotSetup();
      break;
    case IDC_PS_PROCESS_OPTIONS:
      OnProcessOptions();
      break;
    default:
      break;
  }
}

void CPlotSetupPage::OnOverlaySetup() { castflow::plot::OpenOverlaySetupDialog(*m_pSetup, this); }
void CPlotSetupPage::OnTSPlotSetup() { castflow::plot::OpenTSPlotSetupDialog(*m_pSetup, this); }
void CPlotSetupPage::OnProcessOptions() { castflow::plot::DoProcessOptionsDlg(*m_pSetup, this); }

void CPlotSetupPage::OnSelChange(int id) {
  switch (id) {
    case IDC_PS_PLOT_TYPE:
      OnPlotTypeChanged();
      break;
    case IDC_PS_GRID_LINES:
      OnGridLinesChanged();
      break;
    case IDC_PS_FONT_TYPE: {
      const int index = ComboGetCurSel(IDC_PS_FONT_TYPE);
      // The one place where a user's choice replaces the stored face.
      if (index >= 0) m_FontFace = ComboGetLBText(IDC_PS_FONT_TYPE, index);
      RedrawControl(IDC_PS_FONT_SAMPLE);
      break;
    }
    default:
      break;
  }
}

void CPlotSetupPage::OnSpinChange(int id, int) {
  if (id == IDC_PS_SYMBOL_FREQUENCY_SPIN) SetSpinEdit(this, id, IDC_PS_SYMBOL_FREQUENCY, 0, kFrequencyHigh);
  if (id == IDC_PS_PADDING_SPIN) SetSpinEdit(this, id, IDC_PS_PADDING, 0, kPaddingHigh);
}

// Typed numbers must reach the up-down here, since OnKillActive stores the up-down's position and
// not the edit's text.
void CPlotSetupPage::OnEditKillFocus(int id, int) {
  if (id == IDC_PS_SYMBOL_FREQUENCY) ReadSpinEdit(id, IDC_PS_SYMBOL_FREQUENCY_SPIN, 0, kFrequencyHigh);
  if (id == IDC_PS_PADDING) ReadSpinEdit(id, IDC_PS_PADDING_SPIN, 0, kPaddingHigh);
}

// Draws the pending members, so a choice shows before it is stored.
void CPlotSetupPage::OnDrawItem(int id, QPainter& painter, const QRect& rect) {
  switch (id) {
    case IDC_PS_TITLE_SWATCH:
      painter.fillRect(rect, castflow::ui::ToQColor(static_cast<COLORREF>(m_TitleColor)));
      break;
    case IDC_PS_INSIDE_SWATCH:
      painter.fillRect(rect, castflow::ui::ToQColor(static_cast<COLORREF>(m_InsideColor)));
      break;
    case IDC_PS_OUTSIDE_SWATCH:
      painter.fillRect(rect, castflow::ui::ToQColor(static_cast<COLORREF>(m_OutsideColor)));
      break;
    case IDC_PS_FONT_SAMPLE: {
      QFont font(QString::fromStdString(m_FontFace));
      // The lower limit of 1 is needed because Qt takes only pixel sizes above zero.
      font.setPixelSize(std::max(1, rect.height() - 5));
      // A wide face is drawn smaller, so that the whole sample shows.
      const int room = rect.width() - 4;
      const int wide = QFontMetrics(font).horizontalAdvance(QString::fromLatin1(kFontSampleText));
      // Scales by the room there is: at 15 pixels, with 116 of room and a sample 145 wide, the
      // size becomes 15 * 116 / 145 = 12. Without any room the size is left alone.
      if (wide > room && room > 0) font.setPixelSize(std::max(1, font.pixelSize() * room / wide));
      painter.setFont(font);
      painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, kFontSampleText);
      break;
    }
    default:
      break;
  }
}

BOOL CPlotSetupPage::OnKillActive() {
  // Before the first load the controls hold nothing of the record, and storing them would
  // overwrite it. Leaving the page is still allowed.
  if (!m_Initialized) return TRUE;
  CChartViewPsu& s = *m_pSetup;
  s.Title = GetDlgItemText(IDC_PS_TITLE);
  s.AddFileName = IsDlgButtonChecked(IDC_PS_ADD_FILE_NAME) ? 1 : 0;
  s.TitleColor = m_TitleColor;
  s.FontType = m_FontFace;
  s.FontSize.SetValue(ComboGetCurSel(IDC_PS_FONT_SIZE));
  s.GridLine.SetValue(ComboGetCurSel(IDC_PS_GRID_LINES));
  s.GridStyle.SetValue(ComboGetCurSel(IDC_PS_GRID_STYLE));
  s.GridInFront = IsDlgButtonChecked(IDC_PS_GRID_IN_FRONT) ? 1 : 0;
  s.InsideBackColor = m_InsideColor;
  s.OutsideBackColor = m_OutsideColor;
  s.SymbolSize.SetValue(ComboGetCurSel(IDC_PS_SYMBOL_SIZE));
  // Keeps the low 16 bits of the position; values from 0 to 9 pass unchanged.
  s.SymbolFrequency = GetSpinPos(IDC_PS_SYMBOL_FREQUENCY_SPIN) & 0xFFFF;
  s.AutoRangePadding = GetSpinPos(IDC_PS_PADDING_SPIN) & 0xFFFF;
  s.ShowLineLegends = IsDlgButtonChecked(IDC_PS_LINE_LEGENDS) ? 1 : 0;
  s.MarkDataPoints = IsDlgButtonChecked(IDC_PS_MARK_POINTS) ? 1 : 0;
  s.ShowPlotShadow = IsDlgButtonChecked(IDC_PS_PLOT_SHADOW) ? 1 : 0;
  s.BlackTextAxes = IsDlgButtonChecked(IDC_PS_BLACK_TEXT_AXES) ? 1 : 0;
  if (m_pFilePage != nullptr) {
    // The axis page may not exist or may not have been shown yet; it is updated only once its
    // controls are set up.
    if (CAxisPage* axis0 = m_pFilePage->GetAxisPage(0); axis0 != nullptr && axis0->IsInitialized())
      axis0->UpdateDateTimeOption();
    m_pFilePage->m_DataSetupValid = TRUE;
  }
  return TRUE;
}

// Without a file page there is no process to ask about, so closing is allowed.
BOOL CPlotSetupPage::OnQueryCancel() {
  // A running process must be stopped before the sheet closes, whatever page is active.
  return m_pFilePage == nullptr || m_pFilePage->QueryClose();
}
