/*
 * Lets the user build an ordered list of variables by picking leaves from a tree and arranging
 * them in a grid. FillTree adds the items, and each tree item's data is its index in m_Items, so
 * the tree and that vector must be filled and emptied together. Edits change m_Work; ShowRows then
 * redraws the grid from it and OnRowSelected brings the buttons into line. The caller's array is
 * written in OnOK alone, which leaves it as it was after a cancel. The unit lists come from the
 * variable table through CalcUnitChoices, whose order links a drop-down index to a unit id.
 */
#include "framework/pages/calc_dlg.h"

#include <algorithm>

#include "framework/variables/variable_table.h"
#include "platform/quantity/unit_table.h"

namespace {

constexpr int kTreeWidth = 170;
constexpr int kNameWidth = 150;
constexpr int kUnitWidth = 70;
constexpr int kRowHeadingWidth = 20;
constexpr int kRowHeight = 11;
constexpr int kMaxVisibleRows = 15;
constexpr int kScrollBarWidth = 11;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 14;

// Differs from -1, which marks a leaf that can be added but has no fixed unit.
constexpr int kHeading = -2;  // item data of a tree item that is not a leaf

// Returned by reference so that OnInitDialog and the destructor can assign to it as well as read
// it.
CCalcDlg*& ActiveDialog() {
  static CCalcDlg* active = nullptr;
  return active;
}

// Each text ends in a newline, the last one too. The order is that of `units`, because
// OnUnitChosen turns the chosen line's index back into an id.
std::string JoinedUnitTexts(const std::vector<int>& units) {
  std::string text;
  for (int id : units) text += std::string(castflow::UnitText(id)) + "\n";
  return text;
}

}  // namespace

// Reads the table up to the row with an empty name, which must therefore stay last. Negative ids
// are dropped and a repeated id keeps its first place: a row with the pair 6 and 9 followed by a
// row with 9 gives {6, 9}.
std::vector<int> CalcUnitChoices(int calcId, int ordinal) {
  std::vector<int> units;
  auto add = [&](int id) {
    if (id >= 0 && std::find(units.begin(), units.end(), id) == units.end()) units.push_back(id);
  };
  for (int i = 0; VARIABLE_TABLE[i].name[0] != '\0'; ++i) {
    const VARIABLE_TABLE_ROW& row = VARIABLE_TABLE[i];
    if (row.calcId != calcId || row.ordinal != ordinal) continue;
    // Here -2 says that the row carries a metric and an English unit instead of a single one; it
    // has nothing to do with kHeading.
    if (row.units == -2) {
      add(row.metricUnits);
      add(row.englishUnits);
    } else {
      add(row.units);
    }
  }
  return units;
}

namespace {

// The unit column is at least as wide as the longest unit text with its list's arrow.
int UnitColumnWidth(const CBuildDlg& t) {
  constexpr int kDropArrowWidth = 16;
  int width = kUnitWidth;
  for (int i = 0; VARIABLE_TABLE[i].name[0] != '\0'; ++i) {
    const VARIABLE_TABLE_ROW& row = VARIABLE_TABLE[i];
    for (int id : {row.units, row.metricUnits, row.englishUnits}) {
      // Negative values are markers, not unit ids, and must not reach UnitText.
      if (id >= 0) width = std::max(width, t.FindExtent(castflow::UnitText(id)) + kDropArrowWidth);
    }
  }
  return width;
}

}  // namespace

// The grid shows at most 15 rows and gets a scroll bar when there are more: 30 rows give 15
// visible and a bar, 10 rows give 10 and none. Controls are placed against ones set earlier, so
// the order of the calls matters.
void BuildCalcDlg(std::unique_ptr<CGridAssist>* assist, CBuildDlg& t, int rows) {
  *assist = std::make_unique<CGridAssist>(kRowHeadingWidth, kRowHeight,
                                          std::vector<int>{kNameWidth, UnitColumnWidth(t)},
                                          kRowHeight, 2, std::min(rows, kMaxVisibleRows),
                                          rows > kMaxVisibleRows ? kScrollBarWidth : 0);
  CGridAssist& a = **assist;
  t.SetDlg(STYLE_PAGE, "");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_CALC_TREE_LABEL, "Variables that can be added", kTreeWidth, 10);
  // The tree keeps a height of at least 120 when a small row count makes the grid short.
  t.SetControl(STYLE_TREE, WC_TREEVIEW, IDC_CALC_TREE, "", kTreeWidth, std::max(a.GetY(), 120));
  t.PosBelow(IDC_CALC_TREE, IDC_CALC_TREE_LABEL, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CALC_ADD, "&Add >>", kButtonWidth, kButtonHeight);
  t.PosRight(IDC_CALC_ADD, IDC_CALC_TREE, 6);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CALC_REMOVE, "&Remove", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_CALC_REMOVE, IDC_CALC_ADD, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CALC_UP, "Move &Up", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_CALC_UP, IDC_CALC_REMOVE, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CALC_DOWN, "Move &Down", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_CALC_DOWN, IDC_CALC_UP, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CALC_PARAMETERS, "&Parameters...", kButtonWidth, kButtonHeight);
  t.PosBelow(IDC_CALC_PARAMETERS, IDC_CALC_DOWN, 12);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_CALC_GRID_LABEL, "Output columns, in order", a.GetX(), 10);
  t.PosRight(IDC_CALC_GRID_LABEL, IDC_CALC_ADD, 6);
  t.Align(IDC_CALC_GRID_LABEL, IDC_CALC_TREE_LABEL, castflow::ui::kAlignTop);
  t.SetControl(STYLE_GRID_PLACEHOLDER, CLASS_STATIC, IDC_CALC_GRID, "", a.GetX(), a.GetY());
  t.PosBelow(IDC_CALC_GRID, IDC_CALC_GRID_LABEL, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight);
  // Cancel goes under whichever reaches further down, the tree or the grid, so that the button row
  // overlaps neither. OK is then placed from Cancel, which is why it comes last.
  const int lower = t.GetBottom(IDC_CALC_TREE) >= t.GetBottom(IDC_CALC_GRID) ? IDC_CALC_TREE : IDC_CALC_GRID;
  t.PosBelow(IDCANCEL, lower, 8);
  t.AlignX(IDCANCEL, IDC_CALC_GRID);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
}

// The grid of output columns; what the user does in it goes to the dialog.
class CCalcDlg::OutputGrid : public CModuleGrid {
 public:
  explicit OutputGrid(CCalcDlg& dialog) : dialog_(dialog) {}
  // The base class handles the click first. Row -1 is the heading row and leaves the selection
  // alone.
  void OnLClicked(int col, long row, int updn) override {
    CModuleGrid::OnLClicked(col, row, updn);
    if (row >= 0) dialog_.OnRowSelected(static_cast<int>(row));
  }
  void OnCellChange(int, int, long, long newRow) override {
    if (newRow >= 0) dialog_.OnRowSelected(static_cast<int>(newRow));
  }
  // `param` is the index of the chosen line in the drop-down, not a unit id.
  int OnCellTypeNotify(long, int, long row, long msg, long param) override {
    if (msg == UGCT_DROPLISTSELECT) dialog_.OnUnitChosen(static_cast<int>(row), static_cast<int>(param));
    return TRUE;
  }
  // Cells are chosen, not typed.
  void OnCharDown(unsigned*, BOOL) override {}

 private:
  CCalcDlg& dialog_;
};

// Takes a working copy of the list. The row count is settled later, in OnInitDialog, because a
// virtual call made here would not reach a subclass's GetNumberRows.
CCalcDlg::CCalcDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array, std::string title, int rows,
                   HWND owner)
    : CGridDlg(assist, tmpl, owner), m_Array(array), m_Title(std::move(title)), m_RowsAsked(rows) {
  Assign(m_Work, array);
  m_Grid = std::make_unique<OutputGrid>(*this);
}

// A dialog opened on top of another hands the active place back to it. One that never opened is
// not the active dialog and changes nothing.
CCalcDlg::~CCalcDlg() {
  if (ActiveDialog() == this) ActiveDialog() = m_PreviousActive;
}

CCalcDlg* CCalcDlg::Active() { return ActiveDialog(); }

CModuleGrid& CCalcDlg::Grid() { return *m_Grid; }

BOOL CCalcDlg::OnInitDialog() {
  m_PreviousActive = ActiveDialog();
  ActiveDialog() = this;
  // Must be known before the grid is sized and the list is cut. A count of zero or less becomes
  // one row.
  m_Rows = std::max(GetNumberRows(), 1);
  SetWindowText(m_Title);
  Assist().BuildGrid(*m_Grid, this, IDC_CALC_GRID);
  m_Grid->SetNumberRows(m_Rows);
  m_Grid->SetNumberCols(2);
  m_Grid->QuickSetText(-1, -1, "");
  m_Grid->QuickSetText(0, -1, "Variable");
  m_Grid->QuickSetText(1, -1, "Unit");
  for (int i = 0; i < m_Rows; ++i) m_Grid->QuickSetText(-1, i, std::to_string(i + 1));
  m_Grid->SetNextDlgCtrl(IDOK);
  m_Grid->SetPrevDlgCtrl(IDC_CALC_PARAMETERS);
  // Old items go from both places before FillTree runs, since stored indexes would otherwise point
  // at the wrong entries.
  TreeDeleteAllItems(IDC_CALC_TREE);
  m_Items.clear();
  FillTree();
  // A list longer than the grid (an old setup) keeps only what the grid can show.
  if (m_Work.GetSize() > m_Rows) m_Work.Truncate(m_Rows);
  m_Selected = m_Work.GetSize() > 0 ? 0 : -1;
  ShowRows();
  return TRUE;
}

// Makes a temporary object just to ask its name, so the tree and the grid both take their text
// from FullName.
std::string CCalcDlg::VariableName(int calcId, int ordinal) const {
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  return calc->FullName();
}

// The index is read before push_back, so it is the place the new entry is about to take. Nothing
// may be added to m_Items between the two steps.
HTREEITEM CCalcDlg::AddCalc(int calcId, int ordinal, HTREEITEM position) {
  const std::intptr_t index = static_cast<std::intptr_t>(m_Items.size());
  HTREEITEM item = TreeInsertItem(IDC_CALC_TREE, VariableName(calcId, ordinal), TVI_ROOT, index, position);
  m_Items.push_back({calcId, ordinal, -1, item});
  return item;
}

// Adds a heading for the variable, a heading for each branch and a leaf for each unit. The three
// sound velocity branches with two units each make 1 + 3 + 6 = 10 entries, of which the 6 leaves
// can be added. `position` applies to the root; the rest keep the order of the arrays.
HTREEITEM CCalcDlg::AddBranch(int calcId, int ordinal, const SBranch* branches, int count, HTREEITEM position) {
  HTREEITEM root = TreeInsertItem(IDC_CALC_TREE, VariableName(calcId, ordinal), TVI_ROOT,
                                  static_cast<std::intptr_t>(m_Items.size()), position);
  m_Items.push_back({calcId, ordinal, kHeading, root});
  for (int b = 0; b < count; ++b) {
    HTREEITEM branch = TreeInsertItem(IDC_CALC_TREE, branches[b].name != nullptr ? branches[b].name : "", root,
                                      static_cast<std::intptr_t>(m_Items.size()), TVI_LAST);
    m_Items.push_back({calcId, ordinal, kHeading, branch});
    for (int u = 0; u < branches[b].count; ++u) {
      const SBranchUnit& unit = branches[b].units[u];
      HTREEITEM leaf = TreeInsertItem(IDC_CALC_TREE, unit.text != nullptr ? unit.text : "", branch,
                                      static_cast<std::intptr_t>(m_Items.size()), TVI_LAST);
      m_Items.push_back({calcId, ordinal, unit.unitId, leaf});
    }
  }
  return root;
}

HTREEITEM CCalcDlg::AddOrdinalGroup(const char* heading, int calcId, int count, HTREEITEM position) {
  HTREEITEM root = TreeInsertItem(IDC_CALC_TREE, heading != nullptr ? heading : "", TVI_ROOT,
                                  static_cast<std::intptr_t>(m_Items.size()), position);
  // Ordinal -1 keeps the heading from being found as one of its own numbered variables.
  m_Items.push_back({calcId, -1, kHeading, root});
  for (int ordinal = 0; ordinal < count; ++ordinal) {
    HTREEITEM leaf = TreeInsertItem(IDC_CALC_TREE, std::to_string(ordinal), root,
                                    static_cast<std::intptr_t>(m_Items.size()), TVI_LAST);
    m_Items.push_back({calcId, ordinal, -1, leaf});
  }
  return root;
}

// A branched variable's headings and leaves share its calc id and ordinal, so the missing parent
// is what singles out the root. Leaves of an ordinal group have a parent and are not found here.
HTREEITEM CCalcDlg::FindTreeItem(int calcId, int ordinal) const {
  for (const Item& item : m_Items)
    if (item.calcId == calcId && item.ordinal == ordinal && TreeGetParentItem(IDC_CALC_TREE, item.handle) == nullptr)
      return item.handle;
  return nullptr;
}

std::vector<CCalcDlg::Offer> CCalcDlg::OfferedItems() const {
  std::vector<Offer> offers;
  for (const Item& item : m_Items)
    if (item.unitId != kHeading) offers.push_back({item.calcId, item.ordinal, item.unitId});
  return offers;
}

// Counts leaves in the same order as OfferedItems and skips headings the same way, so the result
// indexes that list. With a heading followed by two leaves, the second leaf gives 1 and the
// heading itself -1.
int CCalcDlg::SelectedOffer() const {
  const HTREEITEM selected = TreeGetSelectedItem(IDC_CALC_TREE);
  int offer = 0;
  for (const Item& item : m_Items) {
    if (item.unitId == kHeading) continue;
    if (item.handle == selected) return offer;
    ++offer;
  }
  return -1;
}

bool CCalcDlg::SelectTreeItem(int calcId, int ordinal, int unitId) {
  for (const Item& item : m_Items) {
    if (item.calcId == calcId && item.ordinal == ordinal && item.unitId == unitId) {
      TreeSelectItem(IDC_CALC_TREE, item.handle);
      return true;
    }
  }
  return false;
}

// `ignoreRow` keeps a row from matching itself when its unit changes; -1 compares with the whole
// list.
bool CCalcDlg::IsDuplicate(const CCalc& calc, int ignoreRow) const {
  for (int i = 0; i < m_Work.GetSize(); ++i)
    if (i != ignoreRow && CalcObjectsEqual(*m_Work.GetAt(i), calc)) return true;
  return false;
}

bool CCalcDlg::AddSelected() {
  HTREEITEM selected = TreeGetSelectedItem(IDC_CALC_TREE);
  if (selected == nullptr) return false;
  const std::intptr_t index = TreeGetItemData(IDC_CALC_TREE, selected);
  if (index < 0 || index >= static_cast<std::intptr_t>(m_Items.size())) return false;
  const Item& item = m_Items[static_cast<std::size_t>(index)];
  if (item.unitId == kHeading || m_Work.GetSize() >= m_Rows) return false;
  std::unique_ptr<CCalc> calc = CreateCalcObject(item.calcId);
  calc->SetOrdinal(item.ordinal);
  int unit = item.unitId;
  if (unit < 0) {
    // A plain item takes the first of its units that no row has yet.
    const std::vector<int> units = CalcUnitChoices(item.calcId, item.ordinal);
    // With units {6, 9} and 6 already in the list, this stops at 9. When both are taken it ends on
    // 9 as well, and the duplicate test below turns it down.
    for (int candidate : units) {
      calc->SetUnitID(candidate);
      if (!IsDuplicate(*calc, -1)) break;
    }
    unit = units.empty() ? -1 : calc->GetUnitID();
  }
  calc->SetUnitID(unit);
  // Comes before OnCalcAdded, so a subclass hears just of variables that do go in.
  if (IsDuplicate(*calc, -1)) return false;
  OnCalcAdded(*calc);
  // With row 1 selected the new variable becomes row 2 and is selected in turn, so repeated adds
  // keep their order.
  const int at = m_Selected >= 0 ? m_Selected + 1 : m_Work.GetSize();
  m_Work.InsertAt(at, std::move(calc));
  m_Selected = at;
  ShowRows();
  return true;
}

// The selection stays at the same row, which now holds the next variable. Removing the last of
// three moves it to row 1, and removing the only one gives -1.
void CCalcDlg::RemoveSelected() {
  if (m_Selected < 0 || m_Selected >= m_Work.GetSize()) return;
  m_Work.RemoveAt(m_Selected);
  if (m_Selected >= m_Work.GetSize()) m_Selected = m_Work.GetSize() - 1;
  ShowRows();
}

// Both positions are checked before Detach, because the variable is out of the list until InsertAt
// puts it back. `to` needs no correction: moving A down in A B C leaves B C, and inserting at 1
// gives B A C.
void CCalcDlg::MoveSelected(int step) {
  const int to = m_Selected + step;
  if (m_Selected < 0 || m_Selected >= m_Work.GetSize() || to < 0 || to >= m_Work.GetSize()) return;
  std::unique_ptr<CCalc> calc = m_Work.Detach(m_Selected);
  m_Work.InsertAt(to, std::move(calc));
  m_Selected = to;
  ShowRows();
}

void CCalcDlg::ChooseUnit(int row, int index) { m_Grid->ChooseFromList(1, row, index); }

void CCalcDlg::SelectRow(int row) { OnRowSelected(row); }

// An empty row below the list counts as no selection. Up is off for the first variable and Down
// for the last.
void CCalcDlg::OnRowSelected(int row) {
  m_Selected = row < m_Work.GetSize() ? row : -1;
  SetDataButtonState(m_Selected);
  const BOOL any = m_Selected >= 0 ? TRUE : FALSE;
  EnableWindow(IDC_CALC_REMOVE, any);
  EnableWindow(IDC_CALC_UP, any && m_Selected > 0 ? TRUE : FALSE);
  EnableWindow(IDC_CALC_DOWN, any && m_Selected + 1 < m_Work.GetSize() ? TRUE : FALSE);
}

void CCalcDlg::OnUnitChosen(int row, int index) {
  CCalc* calc = m_Work.GetAt(row);
  if (calc == nullptr) return;
  const std::vector<int> units = CalcUnitChoices(calc->GetCalcID(), calc->GetOrdinal());
  if (index >= 0 && index < static_cast<int>(units.size())) {
    const int old = calc->GetUnitID();
    // The new unit is set first so that the whole object can be compared, then taken back if
    // another row already has it.
    calc->SetUnitID(units[static_cast<std::size_t>(index)]);
    // The same variable twice would only repeat a column.
    if (IsDuplicate(*calc, row)) calc->SetUnitID(old);
  }
  // Also needed after a refusal, so that the cell shows the unit the variable really has.
  ShowRow(row);
  OnRowSelected(row);
}

// Rows beyond the list get blank cells. A variable with a single unit shows it as plain text
// without a drop-down.
void CCalcDlg::ShowRow(int row) {
  CUGCell name, unit;
  const CCalc* calc = m_Work.GetAt(row);
  if (calc != nullptr) {
    name.SetText(calc->FullName());
    const std::vector<int> units = CalcUnitChoices(calc->GetCalcID(), calc->GetOrdinal());
    // Branch leaves fix the unit; plain items with several units offer them here.
    const HTREEITEM root = FindTreeItem(calc->GetCalcID(), calc->GetOrdinal());
    bool branch = false;
    for (const Item& item : m_Items)
      if (item.handle == root && item.unitId == kHeading) branch = true;
    unit.SetText(castflow::UnitText(calc->GetUnitID()));
    if (!branch && units.size() > 1) {
      unit.SetCellType(UGCT_DROPLIST);
      unit.SetLabelText(JoinedUnitTexts(units));
    }
  } else {
    name.SetText("");
    unit.SetText("");
  }
  name.SetAlignment(UG_ALIGNLEFT);
  unit.SetAlignment(UG_ALIGNLEFT);
  m_Grid->SetCell(0, row, &name);
  m_Grid->SetCell(1, row, &unit);
}

// Goes over every grid row, not just the filled ones, so that the row freed by a removal is
// blanked.
void CCalcDlg::ShowRows() {
  for (int i = 0; i < m_Rows; ++i) ShowRow(i);
  m_Grid->RedrawAll();
  OnRowSelected(m_Selected);
}

int CCalcDlg::SetDataButtonState(int) {
  EnableWindow(IDC_CALC_PARAMETERS, FALSE);
  return 0;
}

void CCalcDlg::OnClicked(int id) {
  switch (id) {
    case IDC_CALC_ADD: AddSelected(); break;
    case IDC_CALC_REMOVE: RemoveSelected(); break;
    case IDC_CALC_UP: MoveSelected(-1); break;
    case IDC_CALC_DOWN: MoveSelected(1); break;
    case IDC_CALC_PARAMETERS:
      if (CCalc* calc = m_Work.GetAt(m_Selected)) {
        CheckForData(*calc);
        // New parameters may change the variable's full name.
        ShowRow(m_Selected);
      }
      break;
    default: break;
  }
}

void CCalcDlg::OnTreeDoubleClick(int id) {
  // A double-click on a heading adds nothing, as AddSelected refuses headings.
  if (id == IDC_CALC_TREE) AddSelected();
}

void CCalcDlg::OnOK() {
  Assign(m_Array, m_Work);
  EndDialog(IDOK);
}
