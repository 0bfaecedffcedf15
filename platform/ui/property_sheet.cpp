/*
 * Runs a modal dialog of tabbed pages with OK, Cancel and Apply. DoModal builds the window, lets
 * OnInitDialog show the start page, runs the event loop and takes the window down again. ShowPage
 * creates a page the first time it is shown; tab clicks and page keys reach it through
 * SetActivePage, which first asks the page being left. Escape, the headless timer and
 * DispatchCommand lead to PressButton, which asks the pages and finishes with EndDialog. Sheet and
 * pages hold plain pointers to each other, and each destructor unhooks the other side.
 */
#include "platform/ui/property_sheet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ui/title_bar.h"
#include "platform/ui/ui_application.h"

namespace castflow::ui {
namespace {

// Hands Qt's own ways of closing a dialog to the sheet, so that pages can refuse. The window goes
// away only when EndDialog calls done or the sheet deletes it.
class SheetShell : public QDialog {
 public:
  SheetShell(QWidget* parent, std::function<void()> cancel, std::function<void()> close, std::function<void()> retitled)
      : QDialog(parent), cancel_(std::move(cancel)), close_(std::move(close)), retitled_(std::move(retitled)) {}
  void reject() override { cancel_(); }  // Escape
  void accept() override {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignored so that Qt leaves the window open; the close callback decides what happens.
    event->ignore();
    close_();
  }
  // A new caption may need a wider sheet.
  void changeEvent(QEvent* event) override {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) retitled_();
  }

 private:
  std::function<void()> cancel_;
  std::function<void()> close_;
  std::function<void()> retitled_;
};

// Sizes of the sheet frame in dialog units, after the Windows property sheet.
constexpr int kMarginDu = 4;
constexpr int kButtonWidthDu = 50;
constexpr int kButtonHeightDu = 14;
constexpr int kButtonGapDu = 4;

}  // namespace
}  // namespace castflow::ui

using castflow::ui::Rect;

// The widgets of the running window. They are QPointers, so they turn null when the shell is
// deleted, and a test such as `if (parts_->stack)` also asks whether the window exists.
struct CPropertySheet::Parts {
  QPointer<QDialog> shell;
  QPointer<QWidget> content;
  QPointer<QTabBar> tabs;
  QPointer<QStackedWidget> stack;
  QPointer<QWidget> button_row;
  bool switching = false;
  bool start_minimized = false;
  int idle_ticks = 0;
};

// ---- pages ------------------------------------------------------------------------

CDynPropertyPage::CDynPropertyPage(const CBuildDlg& tmpl) : template_(tmpl) {}

CDynPropertyPage::~CDynPropertyPage() {
  // A page that dies before its sheet takes itself out, so pages_ holds no dangling pointer. If
  // the sheet died first, it has already set sheet_ to null.
  if (sheet_ != nullptr) {
    const int index = sheet_->GetPageIndex(this);
    if (index >= 0) sheet_->RemovePage(index);
  }
}

void CDynPropertyPage::SetModified(BOOL changed) {
  // Greys or enables the sheet's Apply button; a page outside a sheet has none, so nothing
  // happens.
  if (sheet_ != nullptr) sheet_->EnableWindow(ID_APPLY_NOW, changed);
}

void CDynPropertyPage::CreatePage(QWidget* parent) {
  auto* widget = new QWidget(parent);
  // The page has the size of the page area before it initialises, as its checks of its
  // own window expect.
  widget->setGeometry(parent->contentsRect());
  AdoptRoot(widget);
  CreateControls(template_, widget);
  // Runs last, when the root widget and the controls of the template are in place for the page to
  // fill.
  Guard([&] { OnInitDialog(); });
}

void CDynPropertyPage::DestroyPage() {
  // The pointer is fetched before DetachRoot and the widget deleted last, after the page has let
  // go of its controls and root.
  QWidget* widget = Widget();
  ForgetControls();
  DetachRoot();
  delete widget;
}

// ---- sheet ------------------------------------------------------------------------

CPropertySheet::CPropertySheet(const char* caption, HWND parent, int start_page)
    : caption_(caption ? caption : ""), parent_(parent), start_page_(start_page), parts_(std::make_unique<Parts>()) {}

CPropertySheet::~CPropertySheet() {
  // Pages go before the shell, because their widgets are children of its stack. Clearing sheet_
  // keeps a page that lives longer from calling into the dead sheet.
  for (CDynPropertyPage* page : pages_) {
    if (page->IsCreated()) page->DestroyPage();
    page->sheet_ = nullptr;
  }
  ForgetControls();
  QWidget* shell = Widget();
  DetachRoot();
  delete shell;
}

// The sheet does not own the page. Before the window exists only the list grows and BuildWindow
// makes the tab later; with a window up, the tab is added and the sheet refitted at once.
void CPropertySheet::AddPage(CDynPropertyPage* page) {
  page->sheet_ = this;
  pages_.push_back(page);
  if (parts_->tabs) {
    // The first tab in an empty bar becomes current and would signal a page change; the blocker
    // keeps that from OnTabChanged.
    const QSignalBlocker block(parts_->tabs.data());
    parts_->tabs->addTab(QString::fromStdString(page->Template().Caption()));
    parts_->tabs->setCurrentIndex(std::max(active_, 0));
    FitPages();
    if (active_ < 0) ShowPage(0);
  }
}

void CPropertySheet::RemovePage(CDynPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CDynPropertyPage* page = pages_[static_cast<std::size_t>(index)];
  if (index == active_ && parts_->stack) {
    // Prefers the page after the removed one and takes the one before when the last is removed.
    // With a single page next is -1 and none is shown.
    const int next = index + 1 < GetPageCount() ? index + 1 : index - 1;
    if (next >= 0) ShowPage(next);
  }
  if (page->IsCreated()) page->DestroyPage();
  if (parts_->tabs) {
    // removeTab can move the current index and signal it while pages_ still holds the old page,
    // when tab and page numbers do not match.
    const QSignalBlocker block(parts_->tabs.data());
    parts_->tabs->removeTab(index);
  }
  pages_.erase(pages_.begin() + index);
  page->sheet_ = nullptr;
  // Closes the gap left by the erase. Removing active page 1 of 0 to 2 first shows page 2, so
  // active_ is 2 here and drops to 1, the same page's new index.
  if (active_ > index) --active_;
  if (pages_.empty()) active_ = -1;
  if (parts_->tabs && active_ >= 0) {
    const QSignalBlocker block(parts_->tabs.data());
    parts_->tabs->setCurrentIndex(active_);
  }
}

CDynPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CDynPropertyPage* page) const {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

// Shows a page without asking the one being left; SetActivePage does that before it calls here.
// Does nothing for a bad index or before the window exists.
void CPropertySheet::ShowPage(int index) {
  CDynPropertyPage* page = GetPage(index);
  if (page == nullptr || !parts_->stack) return;
  // Set before CreatePage, so that OnInitDialog already sees this page as the active one.
  active_ = index;
  if (!page->IsCreated()) {
    page->CreatePage(parts_->stack);
    parts_->stack->addWidget(page->Widget());
  }
  parts_->stack->setCurrentWidget(page->Widget());
  {
    const QSignalBlocker block(parts_->tabs.data());
    parts_->tabs->setCurrentIndex(index);
  }
  // OnInitDialog may have changed the pages; the active one is read again.
  if (CDynPropertyPage* shown = GetPage(active_)) Guard([&] { shown->OnSetActive(); });
}

// Before the window is built this only stores the page to start with. Later the current page's
// OnKillActive can refuse the move, which puts the tab back and returns FALSE.
BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!parts_->stack) {
    start_page_ = index;
    return TRUE;
  }
  if (index == active_) return TRUE;
  if (CDynPropertyPage* current = GetActivePage(); current != nullptr && current->IsCreated()) {
    // Starts as FALSE, so a handler that does not finish counts as a refusal.
    BOOL ok = FALSE;
    Guard([&] { ok = current->OnKillActive(); });
    if (!ok) {
      const QSignalBlocker block(parts_->tabs.data());
      parts_->tabs->setCurrentIndex(active_);
      return FALSE;
    }
  }
  ShowPage(index);
  return TRUE;
}

void CPropertySheet::OnTabChanged(int index) {
  if (!SetActivePage(index) && parts_->tabs) {
    const QSignalBlocker block(parts_->tabs.data());
    parts_->tabs->setCurrentIndex(active_);
  }
}

void CPropertySheet::StepPage(int step) {
  const int count = GetPageCount();
  if (count < 2 || active_ < 0) return;
  // Adding count keeps the result in range, since % of a negative number is not positive in C++:
  // from page 0 of 3, step -1 gives -1, then 2, the last page.
  SetActivePage(((active_ + step) % count + count) % count);
}

void CPropertySheet::SetTabText(int index, const std::string& text) {
  if (parts_->tabs && index >= 0 && index < parts_->tabs->count()) {
    parts_->tabs->setTabText(index, QString::fromStdString(text));
    // A longer caption widens the sheet so that every tab still shows.
    if (parts_->tabs->sizeHint().width() > parts_->tabs->width()) FitPages();
  }
}

std::string CPropertySheet::GetTabText(int index) const {
  // The live tab has the latest text. Without a window the template's caption is returned, as
  // SetTabText changes only the tab.
  if (parts_->tabs && index >= 0 && index < parts_->tabs->count()) return parts_->tabs->tabText(index).toStdString();
  const CDynPropertyPage* page = GetPage(index);
  return page ? page->Template().Caption() : "";
}

void CPropertySheet::SetTitle(const std::string& caption) {
  caption_ = caption;
  // The title change comes back through SheetShell::changeEvent and refits the sheet; caption_
  // keeps the text for the next window.
  if (parts_->shell) parts_->shell->setWindowTitle(QString::fromStdString(caption));
}

// Lays out tabs, page stack and button row from the largest page template, and is run again
// whenever pages or captions change.
void CPropertySheet::FitPages() {
  // Also catches the call made when BuildWindow sets the title, before the stack exists.
  if (!parts_->stack) return;
  const castflow::ui::DialogUnits& units = Units();
  int width = 0, height = 0;
  for (const CDynPropertyPage* page : pages_) {
    width = std::max(width, units.ToPixelsX(page->Template().Width()));
    height = std::max(height, units.ToPixelsY(page->Template().Height()));
  }
  const int frame = parts_->stack->frameWidth();
  const int mx = units.ToPixelsX(castflow::ui::kMarginDu), my = units.ToPixelsY(castflow::ui::kMarginDu);
  const int tab_height = parts_->tabs->sizeHint().height();
  // Every tab caption shows, and the sheet's own caption in its title bar: the sheet is at
  // least as wide as its row of tabs and as its title.
  const int title_w = parts_->shell ? castflow::ui::TitleBarWidth(*parts_->shell) - 2 * mx : 0;
  const int stack_w = std::max({width + 2 * frame, parts_->tabs->sizeHint().width(), title_w});
  const int stack_h = height + 2 * frame;
  parts_->tabs->setGeometry(mx, my, stack_w, tab_height);
  parts_->stack->setGeometry(mx, my + tab_height, stack_w, stack_h);
  const int row_h = units.ToPixelsY(castflow::ui::kButtonHeightDu);
  // The buttons keep their distance from the row's right edge when the sheet widens.
  const int shift = stack_w - parts_->button_row->width();
  if (shift != 0) {
    for (QPushButton* button : parts_->button_row->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
      button->move(button->x() + shift, button->y());
    }
  }
  parts_->button_row->setGeometry(mx, my + tab_height + stack_h + my, stack_w, row_h);
  // The shell's layout has a fixed size constraint, so the whole window follows this size.
  parts_->content->setFixedSize(stack_w + 2 * mx, my + tab_height + stack_h + my + row_h + my);
}

Rect CPropertySheet::GetPageAreaRect() const {
  if (!parts_->stack) return {};
  const QRect g = parts_->stack->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void CPropertySheet::AddButton(int id, const std::string& text, const Rect& rect) {
  if (!parts_->button_row) return;
  auto* button = new QPushButton(QString::fromStdString(text), parts_->button_row);
  // Qt would otherwise make a focused button the default one, and Enter would leave OK.
  button->setAutoDefault(false);
  button->setGeometry(rect.x, rect.y, rect.width, rect.height);
  button->show();
  RegisterControl(id, button, castflow::ui::ControlKind::kPushButton);
}

void CPropertySheet::BuildWindow() {
  castflow::ui::EnsureApplication();
  // Without an owner of its own the sheet belongs to the window it was opened from (the
  // menu window), as a modal dialog does; it blocks that window and never the others, so
  // the plot window stays usable while the sheet waits.
  QWidget* owner = castflow::ui::WidgetOf(parent_);
  if (owner == nullptr) owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  auto* shell = new castflow::ui::SheetShell(
      owner ? owner->window() : nullptr, [this] { Guard([&] { PressButton(IDCANCEL); }); },
      [this] { Guard([&] { OnSysClose(); }); }, [this] { FitPages(); });
  shell->setWindowTitle(QString::fromStdString(caption_));
  shell->setWindowFlags(shell->windowFlags() | Qt::WindowMinimizeButtonHint);
  AdoptRoot(shell);
  parts_->shell = shell;
  auto* layout = new QVBoxLayout(shell);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (menu_.MenuCount() > 0) {
    layout->setMenuBar(menu_.Realise(shell, [this](int id) { Guard([&] { OnMenuCommand(id); }); }));
  }
  parts_->content = new QWidget(shell);
  layout->addWidget(parts_->content);
  parts_->tabs = new QTabBar(parts_->content);
  parts_->tabs->setDrawBase(false);
  parts_->tabs->setExpanding(false);
  parts_->tabs->setElideMode(Qt::ElideNone);
  for (const CDynPropertyPage* page : pages_) parts_->tabs->addTab(QString::fromStdString(page->Template().Caption()));
  // Connected after the tabs are added: the first addTab signals index 0, and with no stack yet
  // SetActivePage would store that over start_page_.
  QObject::connect(parts_->tabs.data(), &QTabBar::currentChanged, shell, [this](int index) {
    if (index >= 0 && index != active_) OnTabChanged(index);
  });
  // The keys of every tabbed dialog on the desktop: Ctrl+Tab and Ctrl+PageDown to the next
  // page, Ctrl+Shift+Tab (which the desktop delivers as Backtab) and Ctrl+PageUp to the one
  // before, wherever the focus is.
  const std::pair<QKeyCombination, int> page_keys[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                                                       {Qt::CTRL | Qt::Key_PageDown, 1},
                                                       {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
                                                       {Qt::CTRL | Qt::Key_PageUp, -1}};
  for (const auto& [keys, step] : page_keys) {
    auto* shortcut = new QShortcut(QKeySequence(keys), shell);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, shell, [this, step = step] { StepPage(step); });
  }
  parts_->stack = new QStackedWidget(parts_->content);
  parts_->stack->setFrameShape(QFrame::StyledPanel);
  parts_->button_row = new QWidget(parts_->content);

  // Takes the dialog units of the application font (the pages' font); no controls.
  CBuildDlg units_only;
  CreateControls(units_only, shell);
  // Needs the dialog units, tabs, stack and row made above, and gives the row the width from which
  // the buttons are placed.
  FitPages();

  const int bw = Units().ToPixelsX(castflow::ui::kButtonWidthDu);
  const int bh = Units().ToPixelsY(castflow::ui::kButtonHeightDu);
  const int gap = Units().ToPixelsX(castflow::ui::kButtonGapDu);
  const int row_w = parts_->button_row->width();
  const std::pair<int, const char*> buttons[] = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}};
  for (int i = 0; i < 3; ++i) {
    // Places the buttons from the right edge. With a row of 500, buttons of 100 and gaps of 8 they
    // start at 184, 292 and 400, and Apply ends at 500.
    AddButton(buttons[i].first, buttons[i].second, Rect{row_w - (3 - i) * bw - (2 - i) * gap, 0, bw, bh});
  }
  // Apply stays grey until a page calls SetModified.
  EnableWindow(ID_APPLY_NOW, FALSE);
  if (auto* ok = qobject_cast<QPushButton*>(GetDlgItem(IDOK))) ok->setDefault(true);
  if (parts_->start_minimized) shell->setWindowState(shell->windowState() | Qt::WindowMinimized);
}

BOOL CPropertySheet::OnInitDialog() {
  // A start page out of range is moved to the nearest one: 5 with three pages shows page 2.
  if (!pages_.empty()) ShowPage(std::clamp(start_page_, 0, GetPageCount() - 1));
  return TRUE;
}

// Runs the sheet until it ends and returns the id given to EndDialog, or IDCANCEL if it was never
// called. The window is built anew on each call.
int CPropertySheet::DoModal() {
  if (!castflow::ui::IsUiThread()) {
    int result = IDCANCEL;
    // The lambda writes to a local variable, so this relies on RunOnUiThread returning only after
    // it has run.
    castflow::ui::RunOnUiThread([&] { result = DoModal(); });
    return result;
  }
  ended_ = false;
  result_ = IDCANCEL;
  BuildWindow();
  QPointer<QDialog> shell = parts_->shell;
  Guard([&] { OnInitDialog(); });
  // A page may end the sheet from OnInitDialog; the event loop is then never entered.
  if (!ended_ && shell) {
    QTimer headless;
    if (castflow::ui::HeadlessAutoCancelActive()) {
      QObject::connect(&headless, &QTimer::timeout, shell, [this, shell] {
        const bool idle = QApplication::activeModalWidget() == shell && IsWaitingForUser();
        parts_->idle_ticks = idle ? parts_->idle_ticks + 1 : 0;
        // Two idle ticks in a row, 200 ms apart, press Cancel. A tick with another dialog on top
        // sets the count back to 0, and if a page refuses the cancel the count starts again.
        if (parts_->idle_ticks >= 2) {
          parts_->idle_ticks = 0;
          castflow::ui::CountHeadlessSheetCancel();
          Guard([&] { PressButton(IDCANCEL); });
        }
      });
      headless.start(200);
    }
    running_ = true;
    // Set before exec, which would otherwise block every window of the application.
    shell->setWindowModality(Qt::WindowModal);
    shell->exec();
    running_ = false;
  }
  // Pages are destroyed while the shell still lives, then the sheet's own controls are let go, and
  // the shell is deleted last. Resetting active_ leaves the sheet ready for another run.
  for (CDynPropertyPage* page : pages_) {
    if (page->IsCreated()) page->DestroyPage();
  }
  active_ = -1;
  menu_.Unrealise();
  ForgetControls();
  DetachRoot();
  delete shell.data();
  return result_;
}

// Records the result and leaves the event loop if it is running. Called during OnInitDialog it
// only sets ended_, which DoModal checks before exec.
void CPropertySheet::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (running_ && parts_->shell) parts_->shell->done(result);
}

void CPropertySheet::DispatchCommand(int id) {
  if (id == IDOK || id == IDCANCEL || id == ID_APPLY_NOW) {
    PressButton(id);
  } else {
    OnClicked(id);
  }
}

// Returns TRUE when the action went through and FALSE when a page refused it or the id is none of
// the three buttons.
BOOL CPropertySheet::PressButton(int id) {
  if (id == IDCANCEL) {
    if (CDynPropertyPage* page = GetActivePage(); page != nullptr && page->IsCreated()) {
      BOOL ok = FALSE;
      Guard([&] { ok = page->OnQueryCancel(); });
      if (!ok) return FALSE;
    }
    // Walks a copy, because a handler may add or remove pages and so invalidate iterators into
    // pages_. The page objects themselves must outlive the loop.
    const std::vector<CDynPropertyPage*> pages = pages_;
    for (CDynPropertyPage* page : pages) {
      if (page->IsCreated()) Guard([&] { page->OnCancel(); });
    }
    if (!ended_) EndDialog(IDCANCEL);
    return TRUE;
  }
  if (id != IDOK && id != ID_APPLY_NOW) return FALSE;
  if (CDynPropertyPage* page = GetActivePage(); page != nullptr && page->IsCreated()) {
    BOOL ok = FALSE;
    // The active page is asked as if it were being left, so its refusal stops the action before
    // any page applies.
    Guard([&] { ok = page->OnKillActive(); });
    if (!ok) return FALSE;
  }
  const std::vector<CDynPropertyPage*> pages = pages_;
  for (CDynPropertyPage* page : pages) {
    // Pages never shown have no controls and nothing to apply.
    if (!page->IsCreated()) continue;
    BOOL ok = FALSE;
    Guard([&] { ok = page->OnApply(); });
    // A page may end the sheet from OnApply; the remaining pages are then not applied.
    if (ended_) return TRUE;
    if (!ok) {
      const int index = GetPageIndex(page);
      // Brings the refusing page to the front. Pages before it in the order have already applied,
      // and the sheet stays open.
      if (index >= 0 && index != active_) ShowPage(index);
      return FALSE;
    }
  }
  if (id == IDOK) {
    if (!ended_) EndDialog(IDOK);
  } else {
    EnableWindow(ID_APPLY_NOW, FALSE);
  }
  return TRUE;
}

// Handles three stages: with no window the wish is kept for BuildWindow, a visible window is
// minimised at once, and one built but not yet shown only gets the state for when it appears.
void CPropertySheet::ShowMinimized() {
  if (!parts_->shell) {
    parts_->start_minimized = true;
    return;
  }
  if (parts_->shell->isVisible()) {
    parts_->shell->showMinimized();
  } else {
    parts_->shell->setWindowState(parts_->shell->windowState() | Qt::WindowMinimized);
  }
}

void CPropertySheet::ShowNormal() {
  parts_->start_minimized = false;
  if (!parts_->shell) return;
  parts_->shell->setWindowState(parts_->shell->windowState() & ~Qt::WindowMinimized);
  // A window not yet shown has only its state cleared; showing it is left to exec.
  if (parts_->shell->isVisible()) {
    parts_->shell->showNormal();
    parts_->shell->activateWindow();
  }
}

bool CPropertySheet::IsMinimized() const {
  if (!parts_->shell) return parts_->start_minimized;
  return (parts_->shell->windowState() & Qt::WindowMinimized) != 0;
}

void CPropertySheet::SetIconFile(const std::string& path) {
  // Works only while the window exists; the path is not kept for a later one.
  if (parts_->shell) parts_->shell->setWindowIcon(QIcon(QString::fromStdString(path)));
}
