/*
 * Shows the files of an overlay plot as grid rows and their curves as columns, and turns clicks
 * into highlights in the chart. The common base builds the grid, keeps the selection and sends
 * picks to the plot window; the two derived windows supply the cell painting, the highlight value
 * and their own controls. A click goes from the grid's callback to Pick, which repaints the cells
 * and then notifies the plot window. Closing first takes back a highlight that is still on, then
 * stores the window's place and posts the last highlight value.
 */
#include "plot/window/legend_dlg.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/edit_readers.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/help.h"
#include "plot/setup/chart_view_psu.h"
#include "plot/window/window_place.h"

namespace {

constexpr int kRowHeight = 11;
constexpr int kMaxVisibleRows = 10;
constexpr int kMaxRowHeadingWidth = 240;
constexpr int kColorColumnWidth = 40;
constexpr int kTsColumn = 4;
constexpr COLORREF kWhite = 0xFFFFFF;

// One axis is shared by the curves, so four active axes give three columns. The lower bound keeps
// one column even when fewer than two axes are active.
int ColumnCount(const CChartViewPsu& working) {
  return working.IsTSPlot() ? 1 : std::max(1, working.GetActiveAxisCount() - 1);
}

// The derived constructors call this twice, once for the grid and once to size its placeholder.
// Both calls need the same arguments, or the two sizes would differ.
std::unique_ptr<CGridAssist> MakeAssist(const CChartViewPsu& working, int columnWidth, bool twoColumnsShown) {
  CBuildDlg measure;
  const int rowHeading =
      std::min(kMaxRowHeadingWidth, measure.FindMaxExtent(static_cast<const std::vector<std::string>&>(working.InputFileArray)) + 12);
  const int rows = static_cast<int>(working.InputFileArray.size());
  const int columns = ColumnCount(working);
  auto assist = std::make_unique<CGridAssist>(rowHeading, kRowHeight, std::vector<int>(columns, columnWidth),
                                              kRowHeight, columns, std::min(rows, kMaxVisibleRows),
                                              rows > kMaxVisibleRows ? kRowHeight : 0, 0);
  if (twoColumnsShown && columns > 2) assist->SetShowCols(2, 9);
  assist->CalcGridSize();
  return assist;
}

// Controls are placed relative to ones already set, so the order of the calls matters. The
// placeholder takes its size from the assist, whose CalcGridSize must have run before.
CBuildDlg ColorTemplate(const CGridAssist& assist) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Plot Legend");
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_LEGEND_HIGHLIGHT, "Highlight Color...",
               t.FindExtent("Highlight Color...") + 12, 12);
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, IDC_LEGEND_SWATCH, "", 12, 12);
  t.PosRight(IDC_LEGEND_SWATCH, IDC_LEGEND_HIGHLIGHT, 4);
  t.SetControl(STYLE_GRID_PLACEHOLDER, CLASS_STATIC, IDC_LEGEND_GRID, "", assist.GetX(), assist.GetY());
  t.PosBelow(IDC_LEGEND_GRID, IDC_LEGEND_HIGHLIGHT, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_LEGEND_COLOR_HELP, "Help", 40, 14);
  t.PosBelow(IDC_LEGEND_COLOR_HELP, IDC_LEGEND_GRID, 8);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  t.PosBelow(IDCANCEL, IDC_LEGEND_GRID, 8, castflow::ui::kAlignRight);
  t.SetMargins(8, 6);
  return t;
}

// Two ids change their role here: IDC_LEGEND_SWATCH is the symbol list and IDC_LEGEND_HIGHLIGHT is
// the Help button. Code shared with the colour legend must not assume which control stands behind
// them.
CBuildDlg SymbolTemplate(const CGridAssist& assist) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Plot Legend");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_LEGEND_SYMBOL_LABEL, "Highlight symbol",
               t.FindExtent("Highlight symbol") + 8, 12);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_LEGEND_SWATCH, "", t.FindMaxExtent(SYMBOL_NAMES, 14) + 20, 128);
  t.PosRight(IDC_LEGEND_SWATCH, IDC_LEGEND_SYMBOL_LABEL, 0);
  t.SetControl(STYLE_GRID_PLACEHOLDER, CLASS_STATIC, IDC_LEGEND_GRID, "", assist.GetX(), assist.GetY());
  t.PosBelow(IDC_LEGEND_GRID, IDC_LEGEND_SYMBOL_LABEL, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_LEGEND_HIGHLIGHT, "Help", 40, 14);
  t.PosBelow(IDC_LEGEND_HIGHLIGHT, IDC_LEGEND_GRID, 8);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  t.PosBelow(IDCANCEL, IDC_LEGEND_GRID, 8);
  // With few columns the symbol list can reach further right than the grid, so Cancel lines up
  // with whichever of the two ends last.
  const int rightmost = t.GetRight(IDC_LEGEND_GRID) >= t.GetRight(IDC_LEGEND_SWATCH) ? IDC_LEGEND_GRID : IDC_LEGEND_SWATCH;
  t.AlignX(IDCANCEL, rightmost);
  t.SetMargins(8, 6);
  return t;
}

int SymbolColumnWidth() {
  CBuildDlg measure;
  return measure.FindMaxExtent(SYMBOL_NAMES, 14) + 8;
}

}  // namespace

// ---- Common part ----

CLegendDlg::CLegendDlg(std::unique_ptr<CGridAssist> assist, const CBuildDlg& tmpl, CChartViewPsu& working,
                       castflow::plot::SPlotWindowPlaces* places, HWND plotWindow, bool colour)
    : CModelessGridDlg(*assist, tmpl, plotWindow),
      m_Working(working),
      m_Places(places),
      m_PlotWindow(plotWindow),
      m_Colour(colour),
      m_Rows(static_cast<int>(working.InputFileArray.size())),
      m_Columns(ColumnCount(working)),
      m_TS(working.IsTSPlot()),
      m_Assist(std::move(assist)) {}

// Dereferences m_Places, so callers test it for null first.
QPoint& CLegendDlg::Place() const { return m_Colour ? m_Places->colorLegend : m_Places->symbolLegend; }

BOOL CLegendDlg::OnInitDialog() {
  castflow::plot::PlaceSmallWindow(*this, m_PlotWindow, m_Places != nullptr ? Place() : QPoint(-1, -1));
  Assist().BuildGrid(m_Grid, this, IDC_LEGEND_GRID);
  m_Grid.SetNumberRows(m_Rows);
  // The Help button has a different id in the two windows, hence the choice.
  m_Grid.SetNextDlgCtrl(m_Colour ? IDC_LEGEND_COLOR_HELP : IDC_LEGEND_HIGHLIGHT);
  m_Grid.SetPrevDlgCtrl(IDC_LEGEND_SWATCH);
  m_Grid.QuickSetText(-1, -1, "File");
  char heading[32];
  for (int c = 0; c < m_Columns; ++c) {
    if (m_TS) {
      std::snprintf(heading, sizeof heading, "TS");
    } else {
      // The letter names the axes that vary: with a single X and three active axes the headings
      // are "Y Axis 1" and "Y Axis 2".
      std::snprintf(heading, sizeof heading, "%c Axis %d", m_Working.IsSingleX() ? 'Y' : 'X', c + 1);
    }
    m_Grid.QuickSetText(c, -1, heading);
  }
  for (int r = 0; r < m_Rows; ++r) {
    m_Grid.QuickSetText(-1, r, m_Working.InputFileArray.GetAt(r));
    m_Grid.QuickSetAlignment(-1, r, UG_ALIGNLEFT);
    // PaintCell is virtual and reads fields of the derived class, so the cells are painted here
    // and not in the base constructor.
    for (int c = 0; c < m_Columns; ++c) PaintCell(r, c, false);
  }
  // Capturing this is sound because the grid is a member and goes away with the window.
  m_Grid.clicked = [this](int column, long row) { Pick(column, static_cast<int>(row)); };
  return TRUE;
}

void CLegendDlg::PaintSelection(int row, int column, bool highlighted) {
  for (int r = 0; r < m_Rows; ++r) {
    for (int c = 0; c < m_Columns; ++c) {
      // -1 matches a whole direction: row -1 with column 2 repaints column 2 for the whole list of
      // files. Pick keeps the pair (-1, -1) away, which would match the entire grid.
      if ((row == -1 || row == r) && (column == -1 || column == c)) PaintCell(r, c, highlighted);
    }
  }
  m_Grid.RedrawAll();
}

void CLegendDlg::Pick(int column, int row) {
  if (row == -1 && column == -1) return;  // the corner picks nothing
  // Both at -1 means nothing has been picked yet, a state no pick can restore because the corner
  // is refused above.
  if (m_SelRow == -1 && m_SelColumn == -1) {
    m_Highlighted = true;
    PaintSelection(row, column, true);
  } else if (row == m_SelRow && column == m_SelColumn) {
    // The selection is kept when its highlight goes off, so a third click on the same place turns
    // it on again.
    m_Highlighted = !m_Highlighted;
    PaintSelection(row, column, m_Highlighted);
  } else {
    // The old selection is restored before the new one is painted because they can overlap: going
    // from the heading of row 2 to a cell in row 2, the other order would wipe the new highlight.
    PaintSelection(m_SelRow, m_SelColumn, false);
    m_Highlighted = true;
    PaintSelection(row, column, true);
  }
  m_SelRow = row;
  m_SelColumn = column;
  SLegendPick pick;
  pick.row = row;
  pick.column = column;
  FillPick(pick);
  // The pick lives on this stack frame. Sending waits until the plot window has handled it; a
  // posted message would arrive with a dangling address.
  SendMessage(m_PlotWindow, WM_LEGEND_PICK, reinterpret_cast<WPARAM>(&pick));
}

void CLegendDlg::OnCancel() {
  // A highlight still on is picked once more, so the chart loses it too.
  if (m_Highlighted) Pick(m_SelColumn, m_SelRow);
  DestroyWindow();
}

void CLegendDlg::OnDestroy() {
  // Without a place record the position is simply not remembered.
  if (m_Places == nullptr) return;
  const castflow::ui::Rect place = GetWindowRect();
  Place() = QPoint(place.x, place.y);
}

// ---- Colour legend ----

CColorLegendDlg::CColorLegendDlg(CChartViewPsu& working, castflow::plot::SPlotWindowPlaces* places, HWND plotWindow)
    : CLegendDlg(MakeAssist(working, kColorColumnWidth, false),
                 ColorTemplate(*MakeAssist(working, kColorColumnWidth, false)), working, places, plotWindow, true),
      m_HighlightColor(working.OverlaySetup.HighlightColor) {}

BOOL CColorLegendDlg::OnInitDialog() {
  // The base builds and paints the grid first; the swatch then shows the colour taken from the
  // setup by the constructor.
  CLegendDlg::OnInitDialog();
  SetControlColor(IDC_LEGEND_SWATCH, static_cast<COLORREF>(m_HighlightColor));
  return TRUE;
}

void CColorLegendDlg::PaintCell(int row, int column, bool highlighted) {
  const int arrayColumn = m_TS ? kTsColumn : column;
  // The table is used modulo 10, so file colours repeat: row 12 takes entry 2. A
  // temperature-salinity plot has one grid column, but its colours sit in table column 4.
  const int color = highlighted ? m_HighlightColor : m_Working.OverlaySetup.ColorArray[row % 10][arrayColumn];
  m_Grid.QuickSetBackColor(column, row, static_cast<COLORREF>(color));
}

void CColorLegendDlg::FillPick(SLegendPick& pick) const {
  // The colour is this window's current choice, while the symbol comes unchanged from the setup.
  pick.color = m_HighlightColor;
  pick.symbol = m_Working.OverlaySetup.HighlightSymbol;
}

void CColorLegendDlg::OnClicked(int id) {
  if (id == IDC_LEGEND_HIGHLIGHT) {
    COLORREF color = static_cast<COLORREF>(m_HighlightColor);
    // A cancelled dialog leaves the colour alone. A new one is held in this window and goes out
    // with the next pick and with the closing message; the setup is not written here.
    if (castflow::ui::ChooseColor(this, color)) {
      m_HighlightColor = static_cast<int>(color);
      SetControlColor(IDC_LEGEND_SWATCH, color);
    }
  } else if (id == IDC_LEGEND_COLOR_HELP) {
    castflow::ui::ShowHelpTopic(kColorLegendHelpTopic);
  }
}

void CColorLegendDlg::OnDestroy() {
  CLegendDlg::OnDestroy();
  // wParam 1 marks the colour legend, so lParam is to be read as a colour; the symbol legend sends
  // 0 and a symbol index.
  PostMessage(m_PlotWindow, WM_LEGEND_CLOSED, 1, static_cast<LPARAM>(m_HighlightColor));
}

// ---- Symbol legend ----

CSymbolLegendDlg::CSymbolLegendDlg(CChartViewPsu& working, castflow::plot::SPlotWindowPlaces* places,
                                   HWND plotWindow)
    : CLegendDlg(MakeAssist(working, SymbolColumnWidth(), true),
                 SymbolTemplate(*MakeAssist(working, SymbolColumnWidth(), true)), working, places, plotWindow, false),
      m_HighlightSymbol(std::clamp(working.OverlaySetup.HighlightSymbol, 0, 13)) {}

BOOL CSymbolLegendDlg::OnInitDialog() {
  CLegendDlg::OnInitDialog();
  FillCombo(this, IDC_LEGEND_SWATCH, SYMBOL_NAMES, 14);
  // The list must be filled before an entry can be selected. The constructor clamped the index to
  // 0 to 13, so it matches an entry.
  ComboSetCurSel(IDC_LEGEND_SWATCH, m_HighlightSymbol);
  return TRUE;
}

void CSymbolLegendDlg::PaintCell(int row, int column, bool highlighted) {
  const int arrayColumn = m_TS ? kTsColumn : column;
  const int symbol =
      highlighted ? m_HighlightSymbol : std::clamp(m_Working.OverlaySetup.SymbolArray[row % 10][arrayColumn], 0, 13);
  m_Grid.QuickSetText(column, row, SYMBOL_NAMES[symbol]);
  // White is set explicitly for a plain cell, since it has to replace the highlight colour left by
  // an earlier pick.
  m_Grid.QuickSetBackColor(column, row,
                           highlighted ? static_cast<COLORREF>(m_Working.OverlaySetup.HighlightColor) : kWhite);
}

void CSymbolLegendDlg::FillPick(SLegendPick& pick) const {
  // Mirror of the colour legend: the symbol is this window's choice and the colour comes from the
  // setup.
  pick.color = m_Working.OverlaySetup.HighlightColor;
  pick.symbol = m_HighlightSymbol;
}

void CSymbolLegendDlg::OnClicked(int id) {
  if (id == IDC_LEGEND_HIGHLIGHT) castflow::ui::ShowHelpTopic(kSymbolLegendHelpTopic);
}

void CSymbolLegendDlg::OnSelChange(int id) {
  if (id != IDC_LEGEND_SWATCH) return;
  const int chosen = ComboGetCurSel(IDC_LEGEND_SWATCH);
  // With nothing selected the index is negative and the previous symbol stays, so PaintCell can
  // use the member as an index without clamping.
  if (chosen >= 0 && chosen < 14) m_HighlightSymbol = chosen;
}

void CSymbolLegendDlg::OnDestroy() {
  // The base stores the position first; the message that follows carries the last chosen symbol.
  CLegendDlg::OnDestroy();
  PostMessage(m_PlotWindow, WM_LEGEND_CLOSED, 0, static_cast<LPARAM>(m_HighlightSymbol));
}

namespace castflow::plot {

std::unique_ptr<CLegendDlg> CreateLegendDlg(CChartViewPsu& working, SPlotWindowPlaces* places, HWND plotWindow) {
  // The kind of window is settled at creation, so switching the plot between monochrome and colour
  // needs a new legend.
  if (working.MonchromePlot) return std::make_unique<CSymbolLegendDlg>(working, places, plotWindow);
  return std::make_unique<CColorLegendDlg>(working, places, plotWindow);
}

}  // namespace castflow::plot
