// The property sheet: page lifecycle, kill-active refusal, OK and Cancel paths, pages
// added and removed while it is up, the button row and the menu bar.
#include "platform/ui/property_sheet.h"

#include <QAction>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/ui/ui_application.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/title_room.h"
#include "tests/ui/sample_pages.h"

namespace {

using castflow::test::RecordingPage;

class SheetTest : public ::testing::Test {
 protected:
  SheetTest()
      : file((castflow::test::EnsureTestApplication(), castflow::test::BuildSampleFilePage())),
        data(castflow::test::BuildSampleDataPage()),
        header(Named("Header View")) {}

  static CBuildDlg Named(const char* caption) {
    CBuildDlg t;
    t.SetDlg(STYLE_PAGE, caption);
    t.SetControl(STYLE_READONLY_TEXT, CLASS_EDIT, 301, "", 276, 120);
    t.SetMargins(8, 6);
    return t;
  }

  // Runs the sheet with `steps` acting on it once it is up; the steps must close it.
  int Run(CPropertySheet& sheet, std::function<void()> steps) {
    castflow::test::WhenModal([steps = std::move(steps)](QWidget*) { steps(); });
    return sheet.DoModal();
  }

  RecordingPage file;
  RecordingPage data;
  RecordingPage header;
};

TEST_F(SheetTest, PagesAreBuiltWhenFirstShownAndOkAppliesTheBuiltOnes) {
  CPropertySheet sheet("Lag Shift");
  sheet.AddPage(&file);
  sheet.AddPage(&data);
  sheet.AddPage(&header);
  const int result = Run(sheet, [&] {
    EXPECT_EQ(sheet.GetWindowText(), "Lag Shift");
    EXPECT_TRUE(file.IsCreated());
    EXPECT_FALSE(data.IsCreated()) << "a page is built when it is first shown";
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(data.IsCreated());
    // Every page has the size of the page area, the largest page's.
    const castflow::ui::Rect area = sheet.GetPageAreaRect();
    EXPECT_GE(area.width, file.Units().ToPixelsX(file.Template().Width()));
    EXPECT_LE(data.GetClientRect().width, area.width);
    EXPECT_GE(data.GetClientRect().width, file.Units().ToPixelsX(file.Template().Width()));
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(file.calls, (std::vector<std::string>{"OnInitDialog", "OnSetActive", "OnKillActive", "OnOK"}));
  EXPECT_EQ(data.calls, (std::vector<std::string>{"OnInitDialog", "OnSetActive", "OnKillActive", "OnOK"}));
  EXPECT_TRUE(header.calls.empty());
  EXPECT_FALSE(file.IsCreated()) << "the page windows go with the sheet";
}

// Eight pages narrower than their row of tabs: the sheet widens so that every caption shows
// at once, none behind scroll arrows.
TEST_F(SheetTest, EveryTabCaptionShowsWithoutScrolling) {
  auto narrow = [](const char* caption) {
    CBuildDlg t;
    t.SetDlg(STYLE_PAGE, caption);
    t.SetControl(STYLE_READONLY_TEXT, CLASS_EDIT, 301, "", 60, 40);
    return t;
  };
  const char* captions[] = {"File Setup", "Plot Setup", "Y Axis", "X Axis 1", "X Axis 2", "X Axis 3", "X Axis 4",
                            "Header View"};
  std::vector<std::unique_ptr<RecordingPage>> pages;
  CPropertySheet sheet("Chart View");
  for (const char* caption : captions) {
    pages.push_back(std::make_unique<RecordingPage>(narrow(caption)));
    sheet.AddPage(pages.back().get());
  }
  Run(sheet, [&] {
    auto* tabs = sheet.Widget()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 8);
    for (int i = 0; i < tabs->count(); ++i) {
      EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << captions[i];
      EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]);
    }
    EXPECT_GE(sheet.GetPageAreaRect().width, tabs->tabRect(7).right());
    sheet.PressButton(IDCANCEL);
  });
}

// A sheet of one narrow page is still as wide as its caption needs in the title bar.
TEST_F(SheetTest, TheSheetIsAsWideAsItsCaptionNeeds) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data");
  t.SetControl(STYLE_READONLY_TEXT, CLASS_EDIT, 301, "", 60, 40);
  RecordingPage page(t);
  CPropertySheet sheet("Conductivity Cell Thermal Correction");
  sheet.AddPage(&page);
  Run(sheet, [&] {
    QWidget* window = sheet.Widget()->window();
    EXPECT_GE(window->width(), castflow::test::TitleRoom(*window));
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(SheetTest, KillActiveRefusalKeepsThePage) {
  castflow::test::MessageBoxScript boxes;
  boxes.ExpectContaining("Invalid Entry", "greater than 0").ExpectContaining("Invalid Entry", "greater than 0");
  CPropertySheet sheet("Lag Shift", nullptr, 1);
  sheet.AddPage(&file);
  sheet.AddPage(&data);
  const int result = Run(sheet, [&] {
    ASSERT_EQ(sheet.GetActiveIndex(), 1);
    data.SetDlgItemText(301, "0");
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // A click on the tab is refused the same way and the tab goes back.
    auto* tabs = sheet.Widget()->findChild<QTabBar*>();
    tabs->setCurrentIndex(0);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    data.SetDlgItemText(301, "25");
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_EQ(data.value, 25);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
}

// The page keys of every tabbed dialog, wherever the focus is, wrapping round; a page
// that refuses to be left keeps the sheet on it.
TEST_F(SheetTest, CtrlTabAndCtrlPageKeysChangePages) {
  castflow::test::MessageBoxScript boxes;
  boxes.ExpectContaining("Invalid Entry", "greater than 0");
  CPropertySheet sheet("Lag Shift");
  sheet.AddPage(&file);
  sheet.AddPage(&data);
  sheet.AddPage(&header);
  const int result = Run(sheet, [&] {
    QWindow* window = sheet.Widget()->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    auto* tabs = sheet.Widget()->findChild<QTabBar*>();
    struct Step {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int page;
    };
    for (const Step& step : {Step{Qt::Key_Tab, Qt::ControlModifier, 1}, Step{Qt::Key_PageDown, Qt::ControlModifier, 2},
                             Step{Qt::Key_Tab, Qt::ControlModifier, 0},  // from the last to the first
                             Step{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},  // Ctrl+Shift+Tab
                             Step{Qt::Key_PageUp, Qt::ControlModifier, 1}}) {
      // The focus in the page's own controls, the header's text among them.
      if (CDynPropertyPage* page = sheet.GetActivePage()) page->SetFocus(301);
      QTest::keyClick(window, step.key, step.modifiers);
      EXPECT_EQ(sheet.GetActiveIndex(), step.page) << QKeySequence(step.key | step.modifiers).toString().toStdString();
      EXPECT_EQ(tabs->currentIndex(), step.page);
    }
    data.SetDlgItemText(301, "0");
    QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the data page refuses to be left";
    EXPECT_EQ(tabs->currentIndex(), 1);
    data.SetDlgItemText(301, "25");
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SheetTest, QueryCancelCanKeepTheSheetOpenAndCancelReachesEveryBuiltPage) {
  CPropertySheet sheet("Lag Shift");
  sheet.AddPage(&file);
  sheet.AddPage(&data);
  file.refuse_cancel = TRUE;
  const int result = Run(sheet, [&] {
    sheet.SetActivePage(1);
    sheet.SetActivePage(0);
    EXPECT_FALSE(sheet.PressButton(IDCANCEL));
    EXPECT_TRUE(sheet.IsCreated());
    file.refuse_cancel = FALSE;
    sheet.PostClick(IDCANCEL);  // as the page does after an automatic run
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(file.calls.back(), "OnCancel");
  EXPECT_EQ(data.calls.back(), "OnCancel");
}

TEST_F(SheetTest, PagesAddedAndRemovedWhileUpKeepTheirOrderAndTabs) {
  CPropertySheet sheet("Lag Shift");
  sheet.AddPage(&file);
  sheet.AddPage(&data);
  const int result = Run(sheet, [&] {
    sheet.AddPage(&header);
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetTabText(2), "Header View");
    EXPECT_TRUE(sheet.SetActivePage(2));
    EXPECT_TRUE(header.IsCreated());
    // Removing the active page shows another and destroys the removed page's window.
    sheet.RemovePage(2);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_FALSE(header.IsCreated());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    sheet.SetTabText(1, "Temperature");
    EXPECT_EQ(sheet.GetTabText(1), "Temperature");
    // Added again, the page is built again when shown.
    sheet.AddPage(&header);
    EXPECT_TRUE(sheet.SetActivePage(&header));
    EXPECT_EQ(std::count(header.calls.begin(), header.calls.end(), "OnInitDialog"), 2);
    sheet.EndDialog(IDOK);
  });
  EXPECT_EQ(result, IDOK);
}

// The module sheet hides Apply, moves Cancel and OK and puts a "Start Process" button at
// the left of the row; its clicks reach the sheet.
class RowSheet : public CPropertySheet {
 public:
  RowSheet() : CPropertySheet("Lag Shift") {}
  std::vector<int> clicks;
  bool end_in_init = false;

 protected:
  BOOL OnInitDialog() override {
    CPropertySheet::OnInitDialog();
    const castflow::ui::Rect apply = GetButtonRect(ID_APPLY_NOW);
    const castflow::ui::Rect cancel = GetButtonRect(IDCANCEL);
    ShowWindow(ID_APPLY_NOW, SW_HIDE);
    SetButtonRect(IDCANCEL, apply);
    SetButtonRect(IDOK, {cancel.x - cancel.width / 3, cancel.y, cancel.width, cancel.height});
    AddButton(301, "Start Process", {0, apply.y, apply.width * 3 / 2, apply.height});
    if (end_in_init) EndDialog(0);
    return TRUE;
  }
  void OnClicked(int id) override { clicks.push_back(id); }
};

TEST_F(SheetTest, ButtonRowCanBeRearrangedAndItsButtonsClick) {
  RowSheet sheet;
  sheet.AddPage(&file);
  const int result = Run(sheet, [&] {
    const castflow::ui::Rect ok = sheet.GetButtonRect(IDOK), cancel = sheet.GetButtonRect(IDCANCEL);
    const castflow::ui::Rect start = sheet.GetButtonRect(301);
    EXPECT_FALSE(sheet.IsWindowVisible(ID_APPLY_NOW));
    EXPECT_EQ(start.x, 0) << "aligned with the left edge of the pages";
    EXPECT_EQ(cancel.Right(), sheet.GetPageAreaRect().width);
    EXPECT_LT(ok.Right(), cancel.x);
    sheet.ClickButton(301);
    sheet.SetDlgItemText(301, "Stop Process");
    EXPECT_EQ(sheet.GetDlgItemText(301), "Stop Process");
    sheet.ClickButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(sheet.clicks, std::vector<int>{301});
}

TEST_F(SheetTest, EndingDuringInitialisationReturnsWithoutWaiting) {
  RowSheet sheet;
  sheet.end_in_init = true;
  sheet.AddPage(&file);
  EXPECT_EQ(sheet.DoModal(), 0);
}

class MenuSheet : public CPropertySheet {
 public:
  MenuSheet() : CPropertySheet("Lag Shift") {
    castflow::ui::MenuBar& menu = GetMenuBar();
    const int file_menu = menu.AddMenu("&File");
    menu.AddItem(file_menu, 32768, "Start &Process");
    menu.AddSeparator(file_menu);
    menu.AddItem(file_menu, 32775, "E&xit");
    const int options = menu.AddMenu("&Options");
    menu.AddItem(options, 33024, "Confirm &Program Setup Change");
  }
  std::vector<int> commands;

 protected:
  void OnMenuCommand(int id) override { commands.push_back(id); }
};

TEST_F(SheetTest, MenuItemsCheckGreyRenameAndSendTheirIds) {
  MenuSheet sheet;
  sheet.AddPage(&file);
  castflow::ui::MenuBar& menu = sheet.GetMenuBar();
  const int result = Run(sheet, [&] {
    auto* bar = sheet.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    menu.CheckItem(33024, true);
    menu.SetItemText(32775, "Save && E&xit");
    menu.SetItemText(32768, "Stop &Process");
    QAction* exit_action = nullptr;
    QAction* confirm_action = nullptr;
    for (QAction* top : bar->actions()) {
      for (QAction* a : top->menu()->actions()) {
        if (a->text() == "Save && E&xit") exit_action = a;
        if (a->text() == "Confirm &Program Setup Change") confirm_action = a;
      }
    }
    ASSERT_NE(exit_action, nullptr);
    ASSERT_NE(confirm_action, nullptr);
    EXPECT_TRUE(confirm_action->isChecked());
    confirm_action->trigger();  // the handler decides the check mark, not the click
    EXPECT_TRUE(confirm_action->isChecked());
    menu.EnableMenu(1, false);
    EXPECT_FALSE(menu.IsItemEnabled(33024));
    EXPECT_FALSE(menu.Trigger(33024));
    menu.EnableItem(32775, false);
    EXPECT_FALSE(exit_action->isEnabled());
    menu.EnableItem(32775, true);
    exit_action->trigger();
    EXPECT_TRUE(menu.Trigger(32768));
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(sheet.commands, (std::vector<int>{33024, 32775, 32768}));
  EXPECT_EQ(menu.GetItemText(32768), "Stop &Process");
}

// The stop routine's last resort posts WM_CLOSE; it takes the close-box path.
class ClosingSheet : public CPropertySheet {
 public:
  ClosingSheet() : CPropertySheet("Lag Shift") {}
  int closes = 0;

 protected:
  void OnSysClose() override {
    ++closes;
    PressButton(IDOK);
  }
};

TEST_F(SheetTest, PostedCloseAndCommandMessagesTakeTheClickPaths) {
  ClosingSheet sheet;
  sheet.AddPage(&file);
  const int result = Run(sheet, [&] {
    PostMessage(&sheet, WM_CLOSE);
    EXPECT_TRUE(sheet.IsCreated()) << "posted: nothing happens before the event loop runs";
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(sheet.closes, 1);

  CPropertySheet other("Lag Shift");
  other.AddPage(&data);
  EXPECT_EQ(Run(other, [&] { PostMessage(&other, WM_COMMAND, IDCANCEL); }), IDCANCEL);
}

TEST_F(SheetTest, MinimizedSheetRestores) {
  CPropertySheet sheet("Lag Shift");
  sheet.AddPage(&file);
  sheet.ShowMinimized();
  const int result = Run(sheet, [&] {
    EXPECT_TRUE(sheet.IsMinimized());
    sheet.ShowNormal();
    EXPECT_FALSE(sheet.IsMinimized());
    sheet.PressButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
}

// Without a display, a program that asked for it has a waiting sheet closed as by Cancel.
TEST_F(SheetTest, HeadlessProgramClosesAWaitingSheetAsCancel) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  castflow::ui::SetHeadlessAutoCancel(true);
  CPropertySheet sheet("Lag Shift");
  sheet.AddPage(&file);
  // A watchdog: fails the test and closes the sheet when it is still up after 5 s.
  castflow::test::WhenModal([](QWidget*) {}, 5000);
  const int result = sheet.DoModal();
  castflow::ui::SetHeadlessAutoCancel(false);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(file.calls.back(), "OnCancel");
}

}  // namespace
