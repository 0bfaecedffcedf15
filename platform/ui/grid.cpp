/*
 * Keeps a grid's cells in a map keyed by column and row and mirrors them into a QTableWidget that
 * stands in a dialog. Setters change the map first and then have Sync copy that one cell to the
 * screen, so the map is the truth and the table only a view of it. User input travels the other
 * way: table signals and filtered key presses become calls of the virtual notifications, and edits
 * are written back to the map. Creation has to come before sizes and counts, which act on the
 * table. The layout part at the end computes a placeholder's size and then builds the grid in that
 * order.
 */
#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <algorithm>

#include "platform/ui/control_widgets.h"
#include "platform/ui/number_text.h"

// ---- cells ------------------------------------------------------------------------

void CUGCell::SetText(const std::string& text) {
  text_ = text;
  has_text_ = true;
  has_number_ = false;
}

void CUGCell::ClearText() {
  text_.clear();
  has_text_ = false;
  has_number_ = false;
}

// The exact value is kept beside its rounded text: 1234567 shows as 1.23457e+06 under %g, yet
// GetNumber still returns 1234567. Only the default string type turns into a number type, so a
// cell already marked as bool, time or currency keeps its mark.
void CUGCell::SetNumber(double number) {
  number_ = number;
  has_number_ = true;
  text_ = castflow::ui::FormatDouble("%g", number);
  has_text_ = true;
  if (data_type_ == UGCELLDATA_STRING) data_type_ = UGCELLDATA_NUMBER;
}

// Text that does not parse counts as 0, so a caller cannot tell it from a real zero by this value
// alone.
double CUGCell::GetNumber() const {
  if (has_number_) return number_;
  return castflow::ui::ParseDouble(text_).value_or(0.0);
}

void CUGCell::SetBackColor(COLORREF color) {
  back_ = color;
  has_back_ = true;
}

// ---- grid -------------------------------------------------------------------------

namespace {

using CellKey = std::pair<int, long>;

// Splits a label into its drop-down choices and drops '\r'. "A\nB\n" and "A\nB" both give {A, B},
// because a last item needs no newline; "A\n\nB" gives an empty choice in the middle, which takes
// up index 1.
std::vector<std::string> Choices(const std::string& label) {
  std::vector<std::string> out;
  std::string item;
  for (char c : label) {
    if (c == '\n') {
      out.push_back(item);
      item.clear();
    } else if (c != '\r') {
      item += c;
    }
  }
  if (!item.empty()) out.push_back(item);
  return out;
}

// The flags are tested right first, then centre; a value with neither bit, 0 included, is
// left-aligned.
Qt::Alignment QtAlignment(int alignment) {
  if (alignment & UG_ALIGNRIGHT) return Qt::AlignRight | Qt::AlignVCenter;
  if (alignment & UG_ALIGNCENTER) return Qt::AlignCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// Holds the cells and the Qt side of the grid. It is a QObject so that it can filter the table's
// events and serve as context of the connections, which Qt cuts when it is destroyed. The
// QPointers turn null when Qt deletes the widgets, hence the table checks throughout; the cells
// outlive the table.
struct CUGCtrl::Impl : public QObject {
  CUGCtrl* owner = nullptr;
  QPointer<QTableWidget> table;
  QPointer<QLabel> corner;
  std::map<CellKey, CUGCell> cells;
  // True while Sync writes to the table. Qt reports those writes through itemChanged just like a
  // user's edit, and without this flag the handler would take them for input.
  bool syncing = false;

  // Inserts a default cell when none is stored, so even a lookup can grow the map. Const readers
  // use find instead. References stay valid while other cells are inserted, as std::map
  // guarantees.
  CUGCell& Cell(int col, long row) { return cells[{col, row}]; }

  // Copies one stored cell to the screen: to the corner label, a heading item or a body item,
  // depending on which index is negative. A position beyond the table's current size is skipped
  // but stays in the map, so it shows up once the grid grows and SyncAll runs.
  void Sync(int col, long row) {
    if (!table) return;
    syncing = true;
    const CUGCell& cell = Cell(col, row);
    const QString text = QString::fromStdString(cell.GetText());
    if (row < 0 && col < 0) {
      if (corner) corner->setText(text);
    } else if (row < 0) {
      if (col < table->columnCount()) {
        auto* item = table->horizontalHeaderItem(col);
        if (!item) table->setHorizontalHeaderItem(col, item = new QTableWidgetItem);
        item->setText(text);
      }
    } else if (col < 0) {
      if (row < table->rowCount()) {
        auto* item = table->verticalHeaderItem(static_cast<int>(row));
        if (!item) table->setVerticalHeaderItem(static_cast<int>(row), item = new QTableWidgetItem);
        item->setText(text);
        item->setTextAlignment(QtAlignment(cell.GetAlignment()));
      }
    } else if (row < table->rowCount() && col < table->columnCount()) {
      const int r = static_cast<int>(row);
      auto* item = table->item(r, col);
      if (!item) table->setItem(r, col, item = new QTableWidgetItem);
      item->setTextAlignment(QtAlignment(cell.GetAlignment()));
      // The cell's own colour wins only if one was set; otherwise the owner's virtual default is
      // asked at each sync, so a changed default appears at the next redraw.
      const COLORREF back = cell.HasBackColor() ? cell.GetBackColor() : owner->OnGetDefBackColor(0);
      item->setBackground(castflow::ui::ToQColor(back));
      item->setForeground(castflow::ui::ToQColor(cell.GetTextColor()));
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (cell.GetCellType() == UGCT_CHECKBOX) {
        item->setFlags(flags | Qt::ItemIsUserCheckable);
        // The cell's text may be "1" or "0" left by SetNumber; it is blanked so that only the box
        // shows.
        item->setText(QString());
        item->setCheckState(cell.GetNumber() != 0 ? Qt::Checked : Qt::Unchecked);
        RemoveDropList(r, col);
      } else if (cell.GetCellType() == UGCT_DROPLIST) {
        item->setFlags(flags);
        item->setText(text);
        auto* combo = qobject_cast<QComboBox*>(table->cellWidget(r, col));
        // The combo box is made and connected once per position and reused later, so repeated
        // syncs do not stack up connections. Its lambda holds the column and row, which ties it to
        // this place in the table.
        if (!combo) {
          combo = new QComboBox;
          table->setCellWidget(r, col, combo);
          QObject::connect(combo, &QComboBox::activated, this, [this, col, row](int index) {
            owner->ChooseFromList(col, row, index);
          });
        }
        const QSignalBlocker block(combo);
        combo->clear();
        for (const std::string& choice : Choices(cell.GetLabelText())) combo->addItem(QString::fromStdString(choice));
        // findText gives -1 for a text that is not among the choices, and the combo box then shows
        // no selection while the cell keeps its text.
        combo->setCurrentIndex(combo->findText(text));
      } else {
        item->setFlags(cell.GetReadOnly() ? flags : (flags | Qt::ItemIsEditable));
        item->setText(text);
        RemoveDropList(r, col);
      }
    }
    syncing = false;
  }

  // Only a drop-down list of ours goes: while a cell is edited, the view's cell widget is
  // its editor, which the view closes itself once the edit is committed.
  void RemoveDropList(int r, int col) {
    if (qobject_cast<QComboBox*>(table->cellWidget(r, col)) != nullptr) table->removeCellWidget(r, col);
  }

  // Visits stored cells only. Sync finds each of them already in the map, so nothing is inserted
  // during the loop.
  void SyncAll() {
    if (!table) return;
    for (auto& [key, cell] : cells) Sync(key.first, key.second);
  }

  // Turns key presses on the table into OnKeyDown and then OnCharDown. Returning true swallows the
  // key, false leaves it to Qt. A notification swallows it by setting the key to 0, and OnCharDown
  // is not called once OnKeyDown has done so.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || watched != table) return false;
    auto* key_event = static_cast<QKeyEvent*>(event);
    if (key_event->key() == Qt::Key_Tab || key_event->key() == Qt::Key_Backtab) {
      // A control id of 0 means that no neighbour was set, and Tab is then left to Qt.
      const int target = key_event->key() == Qt::Key_Tab ? owner->next_ctrl_ : owner->prev_ctrl_;
      if (target != 0 && owner->dialog_) {
        owner->dialog_->SetFocus(target);
        return true;
      }
      return false;
    }
    unsigned key = 0;
    switch (key_event->key()) {
      case Qt::Key_Space: key = VK_SPACE; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: key = VK_RETURN; break;
      case Qt::Key_Escape: key = VK_ESCAPE; break;
      // Other keys are passed as the character they type, so 'a' arrives as 97. Keys that type
      // nothing become 0 and go straight to Qt without a notification.
      default: key = key_event->text().isEmpty() ? 0 : static_cast<unsigned>(key_event->text().at(0).unicode()); break;
    }
    if (key == 0) return false;
    unsigned down = key;
    owner->OnKeyDown(&down, FALSE);
    if (down == 0) return true;
    if (key != VK_SPACE && key != VK_RETURN && key != VK_ESCAPE) {
      unsigned typed = key;
      owner->OnCharDown(&typed, FALSE);
      return typed == 0;
    }
    return false;
  }
};

CUGCtrl::CUGCtrl() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

CUGCtrl::~CUGCtrl() = default;

bool CUGCtrl::IsCreated() const { return !impl_->table.isNull(); }

QWidget* CUGCtrl::Widget() const { return impl_->table.data(); }

// Builds the table, swaps it in for the placeholder and connects its signals. Qt's signals give
// row before column while the notifications take column first, so the lambdas swap them. OnSetup
// comes last because overrides may already use the table and its notifications.
BOOL CUGCtrl::CreateGrid(castflow::ui::DialogWindow* dialog, int placeholder_id) {
  if (dialog == nullptr || !dialog->HasControl(placeholder_id)) return FALSE;
  dialog_ = dialog;
  auto* table = new QTableWidget;
  impl_->table = table;
  // Qt starts no text editing by itself; it begins through StartEdit, which checks the cell and
  // asks OnEditStart first.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setCornerButtonEnabled(true);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->setFocusPolicy(Qt::StrongFocus);
  dialog->ReplaceControl(placeholder_id, table);
  impl_->corner = new QLabel(table);
  // The label lies over the table's corner button; letting the mouse through keeps the button's
  // clicks, and with them OnCB_LClicked, working.
  impl_->corner->setAttribute(Qt::WA_TransparentForMouseEvents);
  impl_->corner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table->installEventFilter(impl_.get());

  QObject::connect(table, &QTableWidget::cellClicked, impl_.get(), [this](int row, int col) {
    OnLClicked(col, row, 0);
  });
  QObject::connect(table, &QTableWidget::cellDoubleClicked, impl_.get(), [this](int row, int col) {
    OnDClicked(col, row);
  });
  QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, impl_.get(),
                   [this](int col) { OnTH_LClicked(col, -1, 0); });
  QObject::connect(table->horizontalHeader(), &QHeaderView::sectionDoubleClicked, impl_.get(),
                   [this](int col) { OnTH_DClicked(col, -1); });
  QObject::connect(table->verticalHeader(), &QHeaderView::sectionClicked, impl_.get(),
                   [this](int row) { OnSH_LClicked(-1, row, 0); });
  QObject::connect(table->verticalHeader(), &QHeaderView::sectionDoubleClicked, impl_.get(),
                   [this](int row) { OnSH_DClicked(-1, row); });
  if (auto* corner_button = table->findChild<QAbstractButton*>()) {
    QObject::connect(corner_button, &QAbstractButton::clicked, impl_.get(), [this] { OnCB_LClicked(0); });
  }
  QObject::connect(table, &QTableWidget::currentCellChanged, impl_.get(),
                   [this](int new_row, int new_col, int old_row, int old_col) {
                     OnCellChange(old_col, new_col, old_row, new_row);
                   });
  // Takes the user's changes back into the map. A toggled check box is stored as 1 or 0 before
  // OnCellTypeNotify, so the notification can read the new state. An edited text is stored only if
  // OnEditFinish accepts it.
  QObject::connect(table, &QTableWidget::itemChanged, impl_.get(), [this](QTableWidgetItem* item) {
    if (impl_->syncing) return;
    const int col = item->column();
    const long row = item->row();
    CUGCell& cell = impl_->Cell(col, row);
    if (cell.GetCellType() == UGCT_CHECKBOX) {
      const bool checked = item->checkState() == Qt::Checked;
      cell.SetNumber(checked ? 1 : 0);
      cell.SetDataType(UGCELLDATA_BOOL);
      OnCellTypeNotify(0, col, row, UGCT_CHECKBOXSET, checked ? 1 : 0);
      return;
    }
    const std::string text = item->text().toStdString();
    if (OnEditFinish(col, row, text, FALSE)) {
      cell.SetText(text);
    }
    // Runs in both cases: after a refusal it puts the stored text back on the screen.
    impl_->Sync(col, row);
  });
  OnSetup();
  return TRUE;
}

// Shrinking erases the cells of the removed rows for good, so growing again brings back empty
// rows. Headings have row -1 and survive, even with 0 rows.
void CUGCtrl::SetNumberRows(long rows) {
  if (impl_->table) impl_->table->setRowCount(static_cast<int>(rows));
  for (auto it = impl_->cells.begin(); it != impl_->cells.end();) {
    it = it->first.second >= rows ? impl_->cells.erase(it) : std::next(it);
  }
  impl_->SyncAll();
}

long CUGCtrl::GetNumberRows() const { return impl_->table ? impl_->table->rowCount() : 0; }

// The same for columns: cells at or beyond `cols` are erased, while row headings, at column -1,
// stay.
void CUGCtrl::SetNumberCols(int cols) {
  if (impl_->table) impl_->table->setColumnCount(cols);
  for (auto it = impl_->cells.begin(); it != impl_->cells.end();) {
    it = it->first.first >= cols ? impl_->cells.erase(it) : std::next(it);
  }
  impl_->SyncAll();
}

int CUGCtrl::GetNumberCols() const { return impl_->table ? impl_->table->columnCount() : 0; }

void CUGCtrl::SetSH_Width(int width) {
  if (!impl_->table) return;
  impl_->table->verticalHeader()->setFixedWidth(width);
  // The corner label is no part of Qt's layout, so both heading setters have to place it again,
  // here 2 pixels in from the left.
  if (impl_->corner) impl_->corner->setGeometry(2, 0, width - 2, impl_->table->horizontalHeader()->height());
}

void CUGCtrl::SetTH_Height(int height) {
  if (!impl_->table) return;
  impl_->table->horizontalHeader()->setFixedHeight(height);
  if (impl_->corner) impl_->corner->setGeometry(2, 0, impl_->table->verticalHeader()->width() - 2, height);
}

void CUGCtrl::SetColWidth(int col, int width) {
  if (impl_->table) impl_->table->setColumnWidth(col, width);
}

void CUGCtrl::SetDefRowHeight(int height) {
  if (impl_->table) {
    // Qt holds the default size at or above the minimum section size, so the minimum is lowered
    // first; otherwise small row heights would be raised to it.
    impl_->table->verticalHeader()->setMinimumSectionSize(1);
    impl_->table->verticalHeader()->setDefaultSectionSize(height);
  }
}

// Like the other Quick setters, it does not check the range: the cell is created if missing and
// kept even outside the current size or before the table exists. SetCell is the one that refuses
// such positions.
void CUGCtrl::QuickSetText(int col, long row, const std::string& text) {
  impl_->Cell(col, row).SetText(text);
  impl_->Sync(col, row);
}

std::string CUGCtrl::QuickGetText(int col, long row) const {
  auto it = impl_->cells.find({col, row});
  return it == impl_->cells.end() ? std::string() : it->second.GetText();
}

void CUGCtrl::QuickSetNumber(int col, long row, double number) {
  impl_->Cell(col, row).SetNumber(number);
  impl_->Sync(col, row);
}

void CUGCtrl::QuickSetBackColor(int col, long row, COLORREF color) {
  impl_->Cell(col, row).SetBackColor(color);
  impl_->Sync(col, row);
}

void CUGCtrl::QuickSetAlignment(int col, long row, int alignment) {
  impl_->Cell(col, row).SetAlignment(alignment);
  impl_->Sync(col, row);
}

void CUGCtrl::QuickSetCellType(int col, long row, int type) {
  impl_->Cell(col, row).SetCellType(type);
  impl_->Sync(col, row);
}

// Index -1 is accepted, so headings can be read too. A position inside the grid that was never set
// yields a default cell and true, without being stored.
bool CUGCtrl::GetCell(int col, long row, CUGCell* cell) const {
  if (cell == nullptr || col >= GetNumberCols() || row >= GetNumberRows() || col < -1 || row < -1) return false;
  auto it = impl_->cells.find({col, row});
  *cell = it == impl_->cells.end() ? CUGCell() : it->second;
  return true;
}

bool CUGCtrl::SetCell(int col, long row, const CUGCell* cell) {
  if (cell == nullptr || col >= GetNumberCols() || row >= GetNumberRows() || col < -1 || row < -1) return false;
  impl_->cells[{col, row}] = *cell;
  impl_->Sync(col, row);
  return true;
}

void CUGCtrl::SetDefFont(const std::string& family, int point_size) {
  if (!impl_->table) return;
  QFont font = impl_->table->font();
  if (!family.empty()) font.setFamily(QString::fromStdString(family));
  if (point_size > 0) font.setPointSize(point_size);
  impl_->table->setFont(font);
}

void CUGCtrl::SetUserSizingMode(int mode) {
  if (!impl_->table) return;
  const QHeaderView::ResizeMode resize = mode ? QHeaderView::Interactive : QHeaderView::Fixed;
  impl_->table->horizontalHeader()->setSectionResizeMode(resize);
  impl_->table->verticalHeader()->setSectionResizeMode(resize);
}

int CUGCtrl::GetCurrentCol() const { return impl_->table ? impl_->table->currentColumn() : -1; }

long CUGCtrl::GetCurrentRow() const { return impl_->table ? impl_->table->currentRow() : -1; }

void CUGCtrl::GotoCell(int col, long row) {
  if (impl_->table) impl_->table->setCurrentCell(static_cast<int>(row), col);
}

// Edits the current cell if it is a normal, writable one and OnEditStart agrees; otherwise nothing
// happens. A cell never shown has no table item yet, so Sync makes one first.
void CUGCtrl::StartEdit(int first_char) {
  QTableWidget* table = impl_->table;
  if (!table || table->currentRow() < 0 || table->currentColumn() < 0) return;
  const int col = table->currentColumn();
  const long row = table->currentRow();
  const CUGCell& cell = impl_->Cell(col, row);
  if (cell.GetCellType() != UGCT_NORMAL || cell.GetReadOnly() || !OnEditStart(col, row)) return;
  QTableWidgetItem* item = table->item(static_cast<int>(row), col);
  if (!item) {
    impl_->Sync(col, row);
    item = table->item(static_cast<int>(row), col);
  }
  table->editItem(item);
  if (first_char != 0) {
    // Replaces the whole text in the editor, as if the user had typed over the cell.
    if (auto* editor = table->findChild<QLineEdit*>()) editor->setText(QString(QChar(first_char)));
  }
}

// The data type of `a` alone picks between comparing numbers and comparing texts. Texts compare
// character by character, so "10" comes before "9". Cells without text return early, before the
// sign is turned, and so stay last in a descending sort as well.
int CUGCtrl::OnSortEvaluate(const CUGCell* a, const CUGCell* b, int flags) {
  // A missing cell sorts after a present one, in either direction.
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? 1 : -1);
  int result = 0;
  const int type = a->GetDataType();
  if (type == UGCELLDATA_NUMBER || type == UGCELLDATA_BOOL || type == UGCELLDATA_CURRENCY) {
    const double x = a->GetNumber(), y = b->GetNumber();
    result = x < y ? -1 : (x > y ? 1 : 0);
  } else {
    if (!a->HasText() || !b->HasText()) return a->HasText() == b->HasText() ? 0 : (a->HasText() ? -1 : 1);
    result = a->GetText().compare(b->GetText());
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
  }
  return (flags & UG_SORT_DESCENDING) ? -result : result;
}

// Sorts row numbers first and then rebuilds the map from them. The stable sort keeps equal rows in
// their earlier order, in both directions.
void CUGCtrl::SortBy(int col, int flags) {
  const long rows = GetNumberRows();
  std::vector<long> order(static_cast<std::size_t>(rows));
  for (long r = 0; r < rows; ++r) order[static_cast<std::size_t>(r)] = r;
  auto cell_of = [&](long r) -> const CUGCell* {
    auto it = impl_->cells.find({col, r});
    return it == impl_->cells.end() ? nullptr : &it->second;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](long x, long y) { return OnSortEvaluate(cell_of(x), cell_of(y), flags) < 0; });
  std::map<CellKey, CUGCell> sorted;
  for (auto& [key, cell] : impl_->cells) {
    // Column headings and the corner have a negative row and keep their place.
    if (key.second < 0) sorted[key] = cell;
  }
  for (long to = 0; to < rows; ++to) {
    // order[to] is the old row that moves to `to`: texts "b", "c", "a" give {2, 0, 1}, so old row
    // 2 becomes row 0. Columns start at -1, so a row's heading moves with it.
    const long from = order[static_cast<std::size_t>(to)];
    for (int c = -1; c < GetNumberCols(); ++c) {
      auto it = impl_->cells.find({c, from});
      if (it != impl_->cells.end()) sorted[{c, to}] = it->second;
    }
  }
  impl_->cells = std::move(sorted);
  if (impl_->table) {
    // SyncAll writes stored cells only, so a place left without a cell would go on showing its old
    // content. Combo boxes go as well, and Sync makes new ones where drop-down cells now stand.
    impl_->table->clearContents();
    for (int r = 0; r < impl_->table->rowCount(); ++r) {
      for (int c = 0; c < impl_->table->columnCount(); ++c) impl_->table->removeCellWidget(r, c);
    }
  }
  impl_->SyncAll();
}

void CUGCtrl::RedrawCell(int col, long row) { impl_->Sync(col, row); }

// Starts at -1 and so includes the row's heading. Once the table exists, Sync stores a default
// cell wherever none was set.
void CUGCtrl::RedrawRow(long row) {
  for (int c = -1; c < GetNumberCols(); ++c) impl_->Sync(c, row);
}

void CUGCtrl::RedrawCol(int col) {
  for (long r = -1; r < GetNumberRows(); ++r) impl_->Sync(col, r);
}

void CUGCtrl::RedrawAll() {
  impl_->SyncAll();
  if (impl_->table) impl_->table->viewport()->update();
}

void CUGCtrl::ClickCell(int col, long row) {
  if (!impl_->table) return;
  if (row < 0 && col < 0) {
    OnCB_LClicked(0);
  } else if (row < 0) {
    OnTH_LClicked(col, -1, 0);
  } else if (col < 0) {
    OnSH_LClicked(-1, row, 0);
  } else {
    GotoCell(col, row);
    const CUGCell& cell = impl_->Cell(col, row);
    if (cell.GetCellType() == UGCT_CHECKBOX) {
      if (QTableWidgetItem* item = impl_->table->item(static_cast<int>(row), col)) {
        // Toggling the item rather than the cell sends the change through the itemChanged handler,
        // which stores it and notifies as for a real click. OnLClicked follows after that.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      }
    }
    OnLClicked(col, row, 0);
  }
}

// Two negative indexes, the corner, do nothing here.
void CUGCtrl::DoubleClickCell(int col, long row) {
  if (row < 0 && col >= 0) {
    OnTH_DClicked(col, -1);
  } else if (col < 0 && row >= 0) {
    OnSH_DClicked(-1, row);
  } else if (col >= 0 && row >= 0) {
    GotoCell(col, row);
    OnDClicked(col, row);
  }
}

// Calls the notifications directly, without a Qt event, so Tab moves no focus here. The control
// keys listed reach OnKeyDown only.
void CUGCtrl::PressKey(unsigned key) {
  unsigned down = key;
  OnKeyDown(&down, FALSE);
  if (down != 0 && key != VK_SPACE && key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB) {
    unsigned typed = key;
    OnCharDown(&typed, FALSE);
  }
}

// Serves both the combo box and callers acting for the user. An index outside the choices is
// ignored. The text is stored and shown before the notification, so an override already reads the
// new choice.
void CUGCtrl::ChooseFromList(int col, long row, int index) {
  CUGCell& cell = impl_->Cell(col, row);
  const std::vector<std::string> choices = Choices(cell.GetLabelText());
  if (index < 0 || index >= static_cast<int>(choices.size())) return;
  cell.SetText(choices[static_cast<std::size_t>(index)]);
  impl_->Sync(col, row);
  OnCellTypeNotify(0, col, row, UGCT_DROPLISTSELECT, index);
}

// ---- layout -----------------------------------------------------------------------

CGridAssist::CGridAssist(int row_heading_width, int row_height, std::vector<int> column_widths,
                         int column_heading_height, int columns, int visible_rows, int scroll_bar_width, int)
    : row_heading_width_(row_heading_width),
      row_height_(row_height),
      column_widths_(std::move(column_widths)),
      column_heading_height_(column_heading_height),
      columns_(columns),
      visible_rows_(visible_rows),
      scroll_bar_width_(scroll_bar_width) {
  CalcGridSize();
}

void CGridAssist::SetShowCols(int columns, int scroll_bar_height) {
  shown_columns_ = columns;
  scroll_bar_height_ = scroll_bar_height;
  CalcGridSize();
}

// Adds up the placeholder's size in dialog units; a negative shown_columns_ means all columns. The
// last width repeats for columns beyond the list: heading 20, scroll bar 10, widths {30, 40} and 3
// columns give 20 + 10 + 2 + 30 + 40 + 40 = 142.
void CGridAssist::CalcGridSize() {
  const int shown = shown_columns_ >= 0 ? std::min(shown_columns_, columns_) : columns_;
  int width = row_heading_width_ + scroll_bar_width_ + 2;  // 2: the border
  for (int c = 0; c < shown; ++c) {
    width += column_widths_.empty() ? 0
                                    : column_widths_[std::min<std::size_t>(static_cast<std::size_t>(c),
                                                                           column_widths_.size() - 1)];
  }
  width_ = width;
  height_ = column_heading_height_ + visible_rows_ * row_height_ + scroll_bar_height_ + 2;
}

// CreateGrid comes first because the setters after it need the table; it also rejects a null
// dialog before Units is used. SetShowCols has to be called earlier to have an effect here.
BOOL CGridAssist::BuildGrid(CUGCtrl& grid, castflow::ui::DialogWindow* dialog, int placeholder_id) {
  if (!grid.CreateGrid(dialog, placeholder_id)) return FALSE;
  const castflow::ui::DialogUnits& u = dialog->Units();
  grid.SetSH_Width(u.ToPixelsX(row_heading_width_));
  grid.SetTH_Height(u.ToPixelsY(column_heading_height_));
  grid.SetDefRowHeight(u.ToPixelsY(row_height_));
  // OnSetup has already run and may have asked for more columns; the larger count is kept, since
  // shrinking would erase their cells.
  grid.SetNumberCols(std::max(grid.GetNumberCols(), columns_));
  for (int c = 0; c < columns_ && !column_widths_.empty(); ++c) {
    grid.SetColWidth(c, u.ToPixelsX(column_widths_[std::min<std::size_t>(static_cast<std::size_t>(c),
                                                                          column_widths_.size() - 1)]));
  }
  auto* table = static_cast<QTableWidget*>(grid.Widget());
  // A bar is shown permanently if the layout reserved room for it and never otherwise, so the
  // visible area matches the computed size.
  table->setVerticalScrollBarPolicy(scroll_bar_width_ > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  table->setHorizontalScrollBarPolicy(scroll_bar_height_ > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  return TRUE;
}
