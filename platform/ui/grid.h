// The grid control of the suite's grid dialogs: a corner heading, column headings, row
// (side) headings and cells of text, number, check box, drop-down list and colour, with
// the notifications a grid's owner overrides. Columns and rows count from 0; -1 stands
// for the headings (row -1 the column headings, column -1 the row headings).
//
// The grid takes the place of a placeholder control of a template dialog
// (CGridAssist::BuildGrid); CGridAssist gives the placeholder its size in dialog units.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dialog_window.h"
#include "platform/ui/dyn_dlg.h"

class QTableWidget;

// Cell types.
constexpr int UGCT_NORMAL = 0;
constexpr int UGCT_DROPLIST = 1;
constexpr int UGCT_CHECKBOX = 2;
// Cell-type notifications.
constexpr int UGCT_DROPLISTSELECT = 1;
constexpr int UGCT_CHECKBOXSET = 2;
// Data types of the sort comparison.
constexpr int UGCELLDATA_STRING = 1;
constexpr int UGCELLDATA_NUMBER = 2;
constexpr int UGCELLDATA_BOOL = 3;
constexpr int UGCELLDATA_TIME = 4;
constexpr int UGCELLDATA_CURRENCY = 5;
// Alignment.
constexpr int UG_ALIGNLEFT = 1;
constexpr int UG_ALIGNRIGHT = 2;
constexpr int UG_ALIGNCENTER = 4;
// Sort flags.
constexpr int UG_SORT_ASCENDING = 1;
constexpr int UG_SORT_DESCENDING = 2;
// Virtual key codes handed to OnKeyDown.
constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_SPACE = 0x20;

class CUGCell {
 public:
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  bool HasText() const { return has_text_; }
  void ClearText();
  // A number set here is kept with the text it shows (%g).
  void SetNumber(double number);
  // The cell's number: the one set, else its text read as a number, else 0.
  double GetNumber() const;
  int GetDataType() const { return data_type_; }
  void SetDataType(int type) { data_type_ = type; }
  void SetCellType(int type) { cell_type_ = type; }
  int GetCellType() const { return cell_type_; }
  // Drop-down choices, each followed by "\n".
  void SetLabelText(const std::string& text) { label_ = text; }
  const std::string& GetLabelText() const { return label_; }
  void SetBackColor(COLORREF color);
  COLORREF GetBackColor() const { return back_; }
  bool HasBackColor() const { return has_back_; }
  void SetTextColor(COLORREF color) { text_color_ = color; }
  COLORREF GetTextColor() const { return text_color_; }
  void SetAlignment(int alignment) { alignment_ = alignment; }
  int GetAlignment() const { return alignment_; }
  void SetBorder(int border) { border_ = border; }
  int GetBorder() const { return border_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  bool GetReadOnly() const { return read_only_; }

 private:
  std::string text_;
  bool has_text_ = false;
  double number_ = 0;
  bool has_number_ = false;
  int data_type_ = UGCELLDATA_STRING;
  int cell_type_ = UGCT_NORMAL;
  std::string label_;
  COLORREF back_ = 0xFFFFFF;
  bool has_back_ = false;
  COLORREF text_color_ = 0;
  int alignment_ = UG_ALIGNLEFT;
  int border_ = 0;
  bool read_only_ = false;
};

class CUGCtrl {
 public:
  CUGCtrl();
  virtual ~CUGCtrl();
  CUGCtrl(const CUGCtrl&) = delete;
  CUGCtrl& operator=(const CUGCtrl&) = delete;

  // Creates the grid in place of control `placeholder_id` of `dialog`, then OnSetup.
  BOOL CreateGrid(castflow::ui::DialogWindow* dialog, int placeholder_id);
  bool IsCreated() const;
  QWidget* Widget() const;
  castflow::ui::DialogWindow* GetDialog() const { return dialog_; }

  void SetNumberRows(long rows);
  long GetNumberRows() const;
  void SetNumberCols(int cols);
  int GetNumberCols() const;
  // Sizes in pixels.
  void SetSH_Width(int width);  // row headings
  void SetTH_Height(int height);  // column headings
  void SetColWidth(int col, int width);
  void SetDefRowHeight(int height);

  void QuickSetText(int col, long row, const std::string& text);
  std::string QuickGetText(int col, long row) const;
  void QuickSetNumber(int col, long row, double number);
  void QuickSetBackColor(int col, long row, COLORREF color);
  void QuickSetAlignment(int col, long row, int alignment);
  void QuickSetCellType(int col, long row, int type);
  // Copies the cell out / in; false outside the grid.
  bool GetCell(int col, long row, CUGCell* cell) const;
  bool SetCell(int col, long row, const CUGCell* cell);

  void SetDefFont(const std::string& family, int point_size);
  void SetCurrentCellMode(int mode) { current_cell_mode_ = mode; }
  void SetUserSizingMode(int mode);
  void SetNextDlgCtrl(int id) { next_ctrl_ = id; }
  void SetPrevDlgCtrl(int id) { prev_ctrl_ = id; }
  int GetCurrentCol() const;
  long GetCurrentRow() const;
  void GotoCell(int col, long row);
  // Starts editing the current cell (with `first_char` typed, when not 0).
  void StartEdit(int first_char = 0);
  // Sorts the rows by column `col`; UG_SORT_DESCENDING reverses. OnSortEvaluate decides.
  void SortBy(int col, int flags = UG_SORT_ASCENDING);

  void RedrawCell(int col, long row);
  void RedrawRow(long row);
  void RedrawCol(int col);
  void RedrawAll();

  // As a user would: used by dialogs and tests.
  void ClickCell(int col, long row);
  void DoubleClickCell(int col, long row);
  void PressKey(unsigned key);
  void ChooseFromList(int col, long row, int index);

  // Notifications. Headings: OnTH_* for the column headings, OnSH_* for the row headings,
  // OnCB_* for the corner.
  virtual void OnSetup() {}
  virtual void OnLClicked(int col, long row, int updn) {}
  virtual void OnDClicked(int col, long row) {}
  virtual void OnTH_LClicked(int col, long row, int updn) {}
  virtual void OnTH_DClicked(int col, long row) {}
  virtual void OnSH_LClicked(int col, long row, int updn) {}
  virtual void OnSH_DClicked(int col, long row) {}
  virtual void OnCB_LClicked(int updn) {}
  virtual void OnCellChange(int old_col, int new_col, long old_row, long new_row) {}
  // `key` may be changed or set to 0 to swallow it; returns whether it was processed.
  virtual void OnKeyDown(unsigned* key, BOOL processed) {}
  virtual void OnCharDown(unsigned* key, BOOL processed) {}
  virtual int OnCellTypeNotify(long control_id, int col, long row, long msg, long param) { return TRUE; }
  virtual int OnEditStart(int col, long row) { return TRUE; }
  // FALSE refuses the new text (the edit stays); `cancelled` when Escape ended it.
  virtual int OnEditFinish(int col, long row, const std::string& text, BOOL cancelled) { return TRUE; }
  virtual COLORREF OnGetDefBackColor(int section) { return 0xFFFFFF; }
  // <0, 0, >0 as a before b; the default compares numbers for number cells, else texts.
  virtual int OnSortEvaluate(const CUGCell* a, const CUGCell* b, int flags);

 private:
  struct Impl;
  friend struct Impl;
  std::unique_ptr<Impl> impl_;
  castflow::ui::DialogWindow* dialog_ = nullptr;
  int current_cell_mode_ = 1;
  int next_ctrl_ = 0, prev_ctrl_ = 0;
};

using CUGCtrlDlg = CUGCtrl;

// Sizes a grid placeholder from the grid's layout, in dialog units.
class CGridAssist {
 public:
  CGridAssist(int row_heading_width, int row_height, std::vector<int> column_widths, int column_heading_height,
              int columns, int visible_rows, int scroll_bar_width, int reserved = 0);

  // Shows only the first `columns` columns in the width, adding a horizontal scroll bar.
  void SetShowCols(int columns, int scroll_bar_height);
  void CalcGridSize();
  int GetX() const { return width_; }   // dialog units
  int GetY() const { return height_; }  // dialog units
  // Puts `grid` in place of the placeholder and gives it the layout's sizes in pixels.
  BOOL BuildGrid(CUGCtrl& grid, castflow::ui::DialogWindow* dialog, int placeholder_id);

 private:
  int row_heading_width_, row_height_;
  std::vector<int> column_widths_;
  int column_heading_height_, columns_, visible_rows_, scroll_bar_width_;
  int shown_columns_ = -1, scroll_bar_height_ = 0;
  int width_ = 0, height_ = 0;
};

// A modal dialog with a grid; the grid itself is made by the subclass in OnInitDialog.
class CGridDlg : public CDynDlg {
 public:
  CGridDlg(CGridAssist& assist, const CBuildDlg& tmpl, HWND parent = nullptr)
      : CDynDlg(tmpl, parent), assist_(assist) {}
  CGridAssist& Assist() { return assist_; }

 private:
  CGridAssist& assist_;
};

class CModelessGridDlg : public CModelessDynDlg {
 public:
  CModelessGridDlg(CGridAssist& assist, const CBuildDlg& tmpl, HWND parent = nullptr)
      : CModelessDynDlg(tmpl, parent), assist_(assist) {}
  CGridAssist& Assist() { return assist_; }

 private:
  CGridAssist& assist_;
};
