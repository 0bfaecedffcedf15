/*
 * Shows one check box row per variable and copies the ticks back to the caller's flags on OK. The
 * layout is computed before the dialog exists, from the number of variables and the width of the
 * heading. While the dialog is open the grid cells hold the state, and the buttons for all rows
 * change just those cells.
 */
#include "framework/pages/var_select_dlg.h"

#include <algorithm>
#include <string>

#include "framework/pages/module_grid.h"
#include "platform/quantity/calc.h"

namespace {

constexpr int kSideHeadingWidth = 160;
constexpr int kRowHeight = 11;
constexpr int kMaxVisibleRows = 15;
constexpr int kScrollBarWidth = 11;
constexpr int kButtonWidth = 42;
constexpr int kButtonHeight = 14;

class CVarSelectDlg : public CGridDlg {
 public:
  CVarSelectDlg(CGridAssist& assist, const CBuildDlg& tmpl, HWND owner, const CCalcArray& variables, int* flags,
                std::string title, std::string heading)
      : CGridDlg(assist, tmpl, owner),
        m_Variables(variables),
        m_Flags(flags),
        m_Title(std::move(title)),
        m_Heading(std::move(heading)) {}

 protected:
  BOOL OnInitDialog() override {
    SetWindowText(m_Title);
    Assist().BuildGrid(m_Grid, this, IDC_VARSELECT_GRID);
    SetVariableRows(m_Grid, m_Variables, m_Heading);
    // Each cell is read, changed and stored back, so what SetVariableRows put in it is the
    // starting point. Without flags every box starts clear.
    for (int i = 0; i < m_Variables.GetSize(); ++i) {
      CUGCell cell;
      m_Grid.GetCell(0, i, &cell);
      cell.SetCellType(UGCT_CHECKBOX);
      cell.SetDataType(UGCELLDATA_BOOL);
      cell.SetNumber(m_Flags != nullptr && m_Flags[i] != 0 ? 1 : 0);
      m_Grid.SetCell(0, i, &cell);
    }
    // Links the grid into the tab order between Cancel and Select All.
    m_Grid.SetNextDlgCtrl(IDC_VARSELECT_SELECT_ALL);
    m_Grid.SetPrevDlgCtrl(IDCANCEL);
    return TRUE;
  }

  void OnClicked(int id) override {
    if (id == IDC_VARSELECT_SELECT_ALL || id == IDC_VARSELECT_CLEAR_ALL) SetAll(id == IDC_VARSELECT_SELECT_ALL ? 1 : 0);
  }

  // Without a flags array there is nowhere to store the ticks, and OK just closes the dialog.
  void OnOK() override {
    for (int i = 0; i < m_Variables.GetSize() && m_Flags != nullptr; ++i) {
      CUGCell cell;
      m_Grid.GetCell(0, i, &cell);
      m_Flags[i] = static_cast<int>(cell.GetNumber());
    }
    EndDialog(IDOK);
  }

 private:
  // Changes the grid and not the flags, so Cancel after Select All still has no effect on the
  // caller.
  void SetAll(int value) {
    for (int i = 0; i < m_Variables.GetSize(); ++i) {
      CUGCell cell;
      m_Grid.GetCell(0, i, &cell);
      cell.SetNumber(value);
      m_Grid.SetCell(0, i, &cell);
    }
    m_Grid.RedrawAll();
  }

  CModuleGrid m_Grid;
  // The variables and flags belong to the caller and must outlive the dialog. The flags, when
  // given, need one entry per variable, since the loops index both by row.
  const CCalcArray& m_Variables;
  int* m_Flags;
  std::string m_Title;
  std::string m_Heading;
};

}  // namespace

void DoSelectVariablesDlg(const CCalcArray& variables, int* flags, const char* title, const char* heading,
                          HWND owner) {
  const std::string headingText = heading != nullptr ? heading : "";
  const int count = variables.GetSize();
  CBuildDlg t;
  const int checkWidth = t.FindExtent(headingText.c_str()) + 12;
  // Up to 15 rows the grid is as tall as the list and has no scroll bar. With 20 variables it
  // shows 15 rows and gains 11 units of width for the bar.
  CGridAssist assist(kSideHeadingWidth, kRowHeight, {checkWidth}, kRowHeight, 1, std::min(count, kMaxVisibleRows),
                     count > kMaxVisibleRows ? kScrollBarWidth : 0);
  t.SetDlg(STYLE_PAGE, title != nullptr ? title : "");
  t.SetControl(STYLE_GRID_PLACEHOLDER, CLASS_STATIC, IDC_VARSELECT_GRID, "", assist.GetX(), assist.GetY());
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_VARSELECT_SELECT_ALL, "&Select All", kButtonWidth, kButtonHeight);
  t.PosRight(IDC_VARSELECT_SELECT_ALL, IDC_VARSELECT_GRID, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_VARSELECT_CLEAR_ALL, "&Clear All", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_VARSELECT_CLEAR_ALL, IDC_VARSELECT_SELECT_ALL, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight);
  // With few variables the grid can end above Clear All, so the lower row goes below whichever of
  // the two reaches further down.
  const int lower = t.GetBottom(IDC_VARSELECT_GRID) >= t.GetBottom(IDC_VARSELECT_CLEAR_ALL) ? IDC_VARSELECT_GRID
                                                                                              : IDC_VARSELECT_CLEAR_ALL;
  t.PosBelow(IDCANCEL, lower, 8);
  // Cancel is lined up under Clear All first, because OK is then placed relative to it.
  t.AlignX(IDCANCEL, IDC_VARSELECT_CLEAR_ALL);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  CVarSelectDlg dialog(assist, t, owner, variables, flags, title != nullptr ? title : "", headingText);
  dialog.DoModal();
}
