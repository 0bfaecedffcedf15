/*
 * Lets the user pick a filter and its parameters for each variable in a modal grid with one row
 * per variable. The grid only posts a row number to the dialog, which then opens the parameter
 * dialog that suits the row's type and redraws the row. Edits go to a working copy, and only OK
 * copies it back to the caller's parameters.
 */
#include "modules/KernelSmooth/filter_dlg.h"

#include <algorithm>

#include "framework/pages/module_grid.h"
#include "modules/KernelSmooth/filter_parameter_dlgs.h"
#include "platform/ui/number_text.h"

namespace {

constexpr int kSideHeadingWidth = 160;
constexpr int kRowHeight = 11;
constexpr int kParameterWidth = 80;
constexpr int kMaxVisibleRows = 15;
constexpr int kScrollBarWidth = 11;
constexpr int kTypeColumn = 0;
constexpr int kParameterColumn = 1;

// Each name is followed by a newline, the last one included, to form the label text of the
// droplist cell.
std::string TypeChoices() {
  std::string choices;
  for (const char* name : kFilterDisplayNames) choices += std::string(name) + "\n";
  return choices;
}

// The grid asks its dialog to set up a row's filter: when a type is chosen, when the
// parameters are double-clicked, and on the space key in the parameter column.
class CFilterGrid : public CModuleGrid {
 public:
  int OnCellTypeNotify(long, int col, long row, long msg, long) override {
    if (msg == UGCT_DROPLISTSELECT && col == kTypeColumn) PostRow(row);
    return TRUE;
  }
  void OnDClicked(int col, long row) override {
    if (col == kParameterColumn) PostRow(row);
  }
  void OnKeyDown(unsigned* key, BOOL) override {
    if (key != nullptr && *key == VK_SPACE && GetCurrentCol() == kParameterColumn) PostRow(GetCurrentRow());
  }
  // Nothing is typed or edited in place.
  void OnLClicked(int, long, int) override {}
  void OnCharDown(unsigned*, BOOL) override {}

 private:
  // The message is posted, not sent, so the grid finishes handling its own event before a
  // parameter dialog opens. Heading rows have negative numbers and are dropped here.
  void PostRow(long row) {
    if (row >= 0 && GetDialog() != nullptr) PostMessage(GetDialog(), WM_FILTER_ROW, static_cast<WPARAM>(row), 0);
  }
};

class CFilterDlg : public CGridDlg {
 public:
  CFilterDlg(CGridAssist& assist, const CBuildDlg& tmpl, HWND owner, const CCalcArray& variables,
             std::vector<CKernelSmoothParam>& params, std::string title)
      : CGridDlg(assist, tmpl, owner), m_Variables(variables), m_Params(params), m_Work(params),
        m_Title(std::move(title)) {
    // Gives one entry per variable: with 5 variables and 3 stored parameters two default entries
    // are added, and surplus entries are cut off.
    m_Work.resize(static_cast<std::size_t>(variables.GetSize()));
  }

 protected:
  BOOL OnInitDialog() override {
    SetWindowText(m_Title);
    Assist().BuildGrid(m_Grid, this, IDC_FILTER_GRID);
    SetVariableRows(m_Grid, m_Variables, "Filter Type");
    m_Grid.SetNumberCols(2);
    m_Grid.QuickSetText(kParameterColumn, -1, "Parameters");
    for (int i = 0; i < m_Variables.GetSize(); ++i) ShowRow(i);
    m_Grid.SetNextDlgCtrl(IDC_FILTER_CLEAR_ALL);
    m_Grid.SetPrevDlgCtrl(IDCANCEL);
    return TRUE;
  }

  void OnClicked(int id) override {
    if (id != IDC_FILTER_CLEAR_ALL) return;
    for (std::size_t i = 0; i < m_Work.size(); ++i) {
      // Only the working copy is reset, so Cancel still leaves the caller's filters as they were.
      m_Work[i] = CKernelSmoothParam();
      ShowRow(static_cast<int>(i));
    }
    m_Grid.RedrawAll();
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_FILTER_ROW) SetUpRow(static_cast<int>(wParam));
    return 0;
  }

  void OnOK() override {
    m_Params = m_Work;
    EndDialog(IDOK);
  }

 private:
  void ShowRow(int row) {
    const CKernelSmoothParam& p = m_Work[static_cast<std::size_t>(row)];
    CUGCell cell;
    m_Grid.GetCell(kTypeColumn, row, &cell);
    cell.SetCellType(UGCT_DROPLIST);
    cell.SetLabelText(TypeChoices());
    // A stored type outside the range of names shows the first name; the stored value itself stays
    // until the row is set up.
    cell.SetText(kFilterDisplayNames[p.FilterType >= 0 && p.FilterType < kFilterTypeCount ? p.FilterType : 0]);
    m_Grid.SetCell(kTypeColumn, row, &cell);
    m_Grid.GetCell(kParameterColumn, row, &cell);
    cell.SetText(FilterParameterText(p));
    cell.SetReadOnly(true);
    m_Grid.SetCell(kParameterColumn, row, &cell);
  }

  // The row's type is the one its list shows; its parameter dialog opens, and the type
  // is taken even when the dialog is cancelled.
  void SetUpRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_Work.size())) return;
    const std::string shown = m_Grid.QuickGetText(kTypeColumn, row);
    const auto* found = std::find_if(std::begin(kFilterDisplayNames), std::end(kFilterDisplayNames),
                                     [&](const char* name) { return shown == name; });
    if (found == std::end(kFilterDisplayNames)) return;
    // The position of the name becomes the filter type, so the display names must stay in the
    // order of the FILTER constants.
    const int type = static_cast<int>(found - std::begin(kFilterDisplayNames));
    CKernelSmoothParam& p = m_Work[static_cast<std::size_t>(row)];
    if (type == FILTER_GAUSSIAN) {
      DoGaussianDlg(p, this);
    } else if (type != FILTER_NONE) {
      // These types share the one window size field, so its value carries over when the user
      // switches from one to another.
      DoWindowDlg(p.WindowSize, std::string(kFilterDisplayNames[type]) + " Filter Parameter", this);
    }
    p.FilterType = type;
    ShowRow(row);
    m_Grid.RedrawRow(row);
  }

  CFilterGrid m_Grid;
  const CCalcArray& m_Variables;
  // Refers to the caller's vector, which must outlive the dialog; it is written only in OnOK.
  std::vector<CKernelSmoothParam>& m_Params;
  std::vector<CKernelSmoothParam> m_Work;
  std::string m_Title;
};

}  // namespace

// A Gaussian with window 5, half width 1.5 and offset 0 gives "5, 1.500, 0.000"; other filters
// show the window size alone.
std::string FilterParameterText(const CKernelSmoothParam& param) {
  using castflow::ui::FormatDouble;
  if (param.FilterType == FILTER_NONE) return "";
  if (param.FilterType == FILTER_GAUSSIAN)
    return std::to_string(param.WindowSize) + ", " + FormatDouble("%1.3f", param.HalfWidth) + ", " +
           FormatDouble("%1.3f", param.Offset);
  return std::to_string(param.WindowSize);
}

int DoFilterDlg(const CCalcArray& variables, std::vector<CKernelSmoothParam>& params, const char* title, HWND owner) {
  const int count = variables.GetSize();
  // At most 15 rows are visible: 20 variables give 15 rows and a scroll bar, while 15 variables
  // fit without one.
  CGridAssist assist(kSideHeadingWidth, kRowHeight, {CBuildDlg().FindExtent("Gaussian") + 20, kParameterWidth},
                           kRowHeight, 2, std::min(count, kMaxVisibleRows),
                           count > kMaxVisibleRows ? kScrollBarWidth : 0, 0);
  const CBuildDlg t = BuildClearAllGridTemplate(assist, IDC_FILTER_GRID, IDC_FILTER_CLEAR_ALL);
  CFilterDlg dialog(assist, t, owner, variables, params, title != nullptr ? title : "");
  return dialog.DoModal();
}
