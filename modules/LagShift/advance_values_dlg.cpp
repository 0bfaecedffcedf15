/*
 * Shows the advances in a one-column grid, one row per variable, and writes them back on OK. The
 * entry function sizes the grid from the number of variables, builds the template from it and runs
 * the dialog on references to the caller's data. Until OK, edits and "Clear All" touch only the
 * grid cells, so Cancel needs no undo.
 */
#include "modules/LagShift/advance_values_dlg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/cnv/header_numbers.h"
#include "framework/pages/module_grid.h"

namespace {

constexpr int kSideHeadingWidth = 160;
constexpr int kRowHeight = 11;
constexpr int kMaxVisibleRows = 15;
constexpr int kScrollBarWidth = 11;
constexpr const char* kColumnHeading = "Advance [s]";

// Keeps references to the caller's variables and values, which must both outlive the dialog. The
// title is held as its own string.
class CAdvanceValuesDlg : public CGridDlg {
 public:
  CAdvanceValuesDlg(CGridAssist& assist, const CBuildDlg& tmpl, HWND owner, const CCalcArray& variables,
                    std::vector<double>& values, std::string title)
      : CGridDlg(assist, tmpl, owner), m_Variables(variables), m_Values(values), m_Title(std::move(title)) {}

 protected:
  BOOL OnInitDialog() override {
    SetWindowText(m_Title);
    Assist().BuildGrid(m_Grid, this, IDC_ADVANCE_GRID);
    SetVariableRows(m_Grid, m_Variables, kColumnHeading);
    for (int i = 0; i < m_Variables.GetSize(); ++i) {
      // The values may be fewer than the variables; rows beyond their end start at 0.
      const double value = static_cast<std::size_t>(i) < m_Values.size() ? m_Values[i] : 0.0;
      CUGCell cell;
      m_Grid.GetCell(0, i, &cell);
      cell.SetDataType(UGCELLDATA_NUMBER);
      cell.SetText(castflow::FormatG(value));
      m_Grid.SetCell(0, i, &cell);
    }
    // Links the grid into the dialog's keyboard order: Clear All follows it and Cancel precedes
    // it.
    m_Grid.SetNextDlgCtrl(IDC_ADVANCE_CLEAR_ALL);
    m_Grid.SetPrevDlgCtrl(IDCANCEL);
    return TRUE;
  }

  void OnClicked(int id) override {
    if (id != IDC_ADVANCE_CLEAR_ALL) return;
    // Only the cell texts are set to 0. The caller's values follow when OK reads the cells.
    for (int i = 0; i < m_Variables.GetSize(); ++i) m_Grid.QuickSetText(0, i, "0");
    m_Grid.RedrawAll();
  }

  void OnOK() override {
    // Makes the vector match the rows before it is indexed. Whatever its length was, it ends with
    // one value per variable, each overwritten in the loop.
    m_Values.resize(static_cast<std::size_t>(m_Variables.GetSize()), 0.0);
    for (int i = 0; i < m_Variables.GetSize(); ++i) {
      CUGCell cell;
      m_Grid.GetCell(0, i, &cell);
      // The grid reads only finite numbers: inf and nan never reach the engine.
      const double value = cell.GetNumber();
      m_Values[static_cast<std::size_t>(i)] = std::isfinite(value) ? value : 0.0;
    }
    EndDialog(IDOK);
  }

 private:
  CModuleGrid m_Grid;
  const CCalcArray& m_Variables;
  std::vector<double>& m_Values;
  std::string m_Title;
};

}  // namespace

int DoAdvanceValuesDlg(const CCalcArray& variables, std::vector<double>& values, const char* title, HWND owner) {
  const int count = variables.GetSize();
  // At most 15 rows are visible, and the scroll bar gets width only when there are more. 4
  // variables give 4 rows and a bar of width 0; 20 variables give 15 rows and a bar of width 11.
  CGridAssist assist(kSideHeadingWidth, kRowHeight, {CBuildDlg().FindExtent(kColumnHeading) + 12}, kRowHeight,
                     1, std::min(count, kMaxVisibleRows), count > kMaxVisibleRows ? kScrollBarWidth : 0, 0);
  const CBuildDlg t = BuildClearAllGridTemplate(assist, IDC_ADVANCE_GRID, IDC_ADVANCE_CLEAR_ALL);
  CAdvanceValuesDlg dialog(assist, t, owner, variables, values, title != nullptr ? title : "");
  return static_cast<int>(dialog.DoModal());
}
