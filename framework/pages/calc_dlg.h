// The variable-tree dialog that modules subclass to let the user put together a list of
// variables (derived variables, bottle summary variables, text input columns): a tree of
// the variables on offer, and a grid whose row i is output column i, with a unit
// drop-down for variables the variable table lists in several units.
//
// A module subclass fills the tree (FillTree, with AddCalc and AddBranch) and, for
// variables with parameters, answers CheckForData and SetDataButtonState. Subclasses
// without parameters hide control 304. Build it with BuildCalcDlg:
//
//   CBuildDlg tmpl(1024, 512);
//   std::unique_ptr<CGridAssist> assist;
//   BuildCalcDlg(&assist, tmpl, 30);
//   CMyCalcDlg dialog(*assist, tmpl, array, "Select Variables", 30, owner);
//   dialog.DoModal();  // OK writes the edited list into `array`; Cancel leaves it
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/pages/module_grid.h"
#include "platform/quantity/calc_array.h"

// Control ids of the dialog.
constexpr int IDC_CALC_TREE_LABEL = 201;
constexpr int IDC_CALC_GRID_LABEL = 202;
constexpr int IDC_CALC_TREE = 301;
constexpr int IDC_CALC_GRID = 302;
constexpr int IDC_CALC_ADD = 303;
constexpr int IDC_CALC_PARAMETERS = 304;  // "Parameters..." of the selected variable
constexpr int IDC_CALC_REMOVE = 305;
constexpr int IDC_CALC_UP = 306;
constexpr int IDC_CALC_DOWN = 307;

// One sub-choice of a tree branch: a unit text and its unit id.
struct SBranchUnit {
  const char* text;
  int unitId;
};
// A branch of a tree item (an equation, a temperature scale) with its units; the units
// are the leaves the user picks.
struct SBranch {
  const char* name;
  int count;
  const SBranchUnit* units;
};

// The unit ids the variable table lists for a calc id and ordinal, in table order
// (empty when it lists none).
std::vector<int> CalcUnitChoices(int calcId, int ordinal);

// Lays out the dialog in `tmpl` for a grid of `rows` output columns and returns the grid
// assist the dialog is built with (kept until the dialog has closed).
void BuildCalcDlg(std::unique_ptr<CGridAssist>* assist, CBuildDlg& tmpl, int rows);

class CCalcDlg : public CGridDlg {
 public:
  // `array` is edited on OK; `title` is the dialog's caption; `rows` as given to BuildCalcDlg.
  CCalcDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array, std::string title, int rows = 30,
           HWND owner = nullptr);
  ~CCalcDlg() override;

  // The dialog showing now (tests reach it through this), or null.
  static CCalcDlg* Active();

  // The list as it stands in the dialog.
  const CCalcArray& Work() const { return m_Work; }
  CModuleGrid& Grid();
  // The grid row selected (-1 for none).
  int SelectedRow() const { return m_Selected; }
  void SelectRow(int row);
  // Selects the tree leaf of this variable (unit -1: a plain item) ; false when not offered.
  bool SelectTreeItem(int calcId, int ordinal, int unitId = -1);
  // The variables the tree offers, as (calc id, ordinal, unit id; -1 for a plain item).
  struct Offer {
    int calcId, ordinal, unitId;
  };
  std::vector<Offer> OfferedItems() const;
  // The index in OfferedItems of the leaf selected in the tree, or -1.
  int SelectedOffer() const;

  // Adds the tree's selected leaf below the selected row (at the end without one). False
  // when nothing can be added: no leaf, a duplicate, or every row taken.
  bool AddSelected();
  void RemoveSelected();
  void MoveSelected(int step);
  // Gives row `row` the unit at `index` of its drop-down.
  void ChooseUnit(int row, int index);

 protected:
  BOOL OnInitDialog() override;
  // Fills the tree with AddCalc and AddBranch; the base offers nothing.
  virtual void FillTree() {}
  // Lets the user set the parameters of `calc` (control 304); the base has none.
  virtual void CheckForData(CCalc& calc) {}
  // Enables control 304 for the variable at `index` of the list when it has parameters;
  // returns 1 when it has. The base disables it.
  virtual int SetDataButtonState(int index);
  virtual int GetNumberRows() const { return m_RowsAsked; }
  // Called for every variable that becomes part of the list, before it shows; a subclass
  // gives it the parameters it keeps.
  virtual void OnCalcAdded(CCalc& calc) {}
  void OnOK() override;
  void OnClicked(int id) override;
  void OnTreeDoubleClick(int id) override;

  // Tree items. position is TVI_SORT, TVI_LAST, TVI_FIRST or an item to insert after.
  HTREEITEM AddCalc(int calcId, int ordinal, HTREEITEM position = TVI_SORT);
  HTREEITEM AddBranch(int calcId, int ordinal, const SBranch* branches, int count, HTREEITEM position = TVI_SORT);
  // A heading (a channel kind) whose leaves are the ordinals 0 to count - 1 of one calc
  // id, each shown as its number.
  HTREEITEM AddOrdinalGroup(const char* heading, int calcId, int count, HTREEITEM position = TVI_SORT);
  // The root item of this variable (nullptr when not in the tree).
  HTREEITEM FindTreeItem(int calcId, int ordinal) const;

  // The list the dialog was given, and the list as the user edits it.
  CCalcArray& Array() { return m_Array; }
  CCalcArray& WorkArray() { return m_Work; }

 private:
  class OutputGrid;
  friend class OutputGrid;
  void ShowRows();
  void ShowRow(int row);
  void OnRowSelected(int row);
  void OnUnitChosen(int row, int index);
  bool IsDuplicate(const CCalc& calc, int ignoreRow) const;
  std::string VariableName(int calcId, int ordinal) const;

  CCalcArray& m_Array;
  CCalcArray m_Work;
  std::string m_Title;
  int m_RowsAsked;
  int m_Rows = 0;
  int m_Selected = -1;
  std::unique_ptr<OutputGrid> m_Grid;
  // Tree item data: index into m_Items.
  struct Item {
    int calcId, ordinal, unitId;  // unitId -2: a branch heading, not a leaf
    HTREEITEM handle;
  };
  std::vector<Item> m_Items;
  CCalcDlg* m_PreviousActive = nullptr;
};
