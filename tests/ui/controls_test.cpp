// Controls reached by id and what the user does with them reaching the window's handlers.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/dyn_dlg.h"
#include "platform/ui/edit_readers.h"
#include "platform/ui/ui_application.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/title_room.h"

namespace {

// Builds one template with the control kinds the tests below address by literal id. Each placement
// call refers to a control added before it, so a new control has to come after its reference.
// SetMargins stays last because it shifts what has been placed and fixes the dialog's size.
CBuildDlg BuildControlsDialog() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Controls");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 201, "&Window size", 60, 10);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 301, "5", 48, 12);
  t.PosRight(301, 201, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 302, "Save && E&xit", 60, 14);
  t.PosBelow(302, 201, 6);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, 303, "Exclude", 60, 10);
  t.PosBelow(303, 302, 6);
  t.SetControl(STYLE_SORTED_DROPLIST, CLASS_COMBOBOX, 304, "", 80, 64);
  t.PosBelow(304, 303, 6);
  // WS_GROUP opens a radio group at 305; 306 carries no such flag and so belongs to the same
  // group.
  t.SetControl(STYLE_RADIOBUTTON | WS_GROUP, CLASS_BUTTON, 305, "One", 40, 10);
  t.PosBelow(305, 304, 6);
  t.SetControl(STYLE_RADIOBUTTON, CLASS_BUTTON, 306, "Two", 40, 10);
  t.PosRight(306, 305, 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 307, "0", 16, 12);
  t.PosBelow(307, 305, 6);
  // UDS_AUTOBUDDY pairs an up-down with the control just before it, so 308 has to follow edit 307
  // directly. UDS_SETBUDDYINT makes it write its position into that edit as text.
  t.SetControl(STYLE_UPDOWN | UDS_AUTOBUDDY | UDS_SETBUDDYINT, UPDOWN_CLASS, 308, "", 10, 12);
  t.PosRight(308, 307, 0);
  t.SetControl(STYLE_PROGRESS, PROGRESS_CLASS, 309, "", 100, 10);
  t.PosBelow(309, 307, 6);
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, 310, "", 12, 12);
  t.PosRight(310, 309, 4);
  t.SetControl(STYLE_READONLY_TEXT, CLASS_EDIT, 311, "", 100, 40);
  t.PosBelow(311, 309, 6);
  t.SetControl(STYLE_TREE, WC_TREEVIEW, 312, "", 100, 40);
  t.PosBelow(312, 311, 6);
  t.SetMargins(8, 6);
  return t;
}

// Turns the handler calls into short texts in one list, so a test can compare what arrived and in
// which order with a single check. An empty list proves that nothing was sent.
class RecordingDialog : public CModelessDynDlg {
 public:
  RecordingDialog() : CModelessDynDlg(BuildControlsDialog()) {}
  std::vector<std::string> events;
  std::vector<int> drawn;  // paints come whenever the platform wants them, so apart

 protected:
  void OnClicked(int id) override { events.push_back("click " + std::to_string(id)); }
  void OnEditKillFocus(int id, int new_focus) override {
    events.push_back("killfocus " + std::to_string(id) + " to " + std::to_string(new_focus));
  }
  void OnSelChange(int id) override { events.push_back("select " + std::to_string(id)); }
  void OnSpinChange(int id, int pos) override { events.push_back("spin " + std::to_string(pos)); }
  void OnTreeSelChange(int id) override { events.push_back("tree " + std::to_string(id)); }
  void OnControlMouse(int id, castflow::ui::MouseAction action, int x, int y) override {
    // Other mouse actions are dropped here, so a test that presses a button over the area finds no
    // entry for it.
    if (action == castflow::ui::MouseAction::kMove) {
      events.push_back("move " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y));
    }
  }
  void OnDrawItem(int id, QPainter& painter, const QRect& rect) override {
    // Draws a 2-pixel mark in the corner; the fill is already there.
    painter.fillRect(QRect(rect.topLeft() + QPoint(1, 1), QSize(2, 2)), Qt::blue);
    drawn.push_back(id);
  }
};

// Gives each test its own created dialog, so the event list starts empty. When Create fails, the
// ASSERT in SetUp keeps the test body from running on controls that do not exist.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    castflow::test::EnsureTestApplication();
    ASSERT_TRUE(dialog.Create());
  }
  void TearDown() override { dialog.DestroyWindow(); }
  RecordingDialog dialog;
};

TEST_F(ControlsTest, TextsCheckStatesAndVisibilityById) {
  EXPECT_EQ(dialog.GetDlgItemText(301), "5");
  dialog.SetDlgItemText(301, "12.5");
  EXPECT_EQ(dialog.GetDlgItemText(301), "12.5");
  EXPECT_FALSE(dialog.GetEditModify(301)) << "text set by the program is not a user edit";
  // Buttons keep their mnemonic texts; labels show them without the markers.
  EXPECT_EQ(dialog.GetDlgItemText(302), "Save && E&xit");
  EXPECT_EQ(dialog.GetDlgItemText(201), "&Window size");
  EXPECT_EQ(qobject_cast<QLabel*>(dialog.GetDlgItem(201))->text().toStdString(), "Window size");

  dialog.CheckDlgButton(303, BST_CHECKED);
  EXPECT_EQ(dialog.IsDlgButtonChecked(303), BST_CHECKED);
  // The first two ids are the ends of the range and the third is the button to check; the others
  // in the range are cleared, as the next two lines confirm.
  dialog.CheckRadioButton(305, 306, 306);
  EXPECT_EQ(dialog.IsDlgButtonChecked(305), 0);
  EXPECT_EQ(dialog.IsDlgButtonChecked(306), BST_CHECKED);

  dialog.EnableWindow(302, FALSE);
  EXPECT_FALSE(dialog.IsWindowEnabled(302));
  dialog.ClickButton(302);  // a disabled button does not click
  dialog.ShowWindow(303, SW_HIDE);
  EXPECT_FALSE(dialog.IsWindowVisible(303));
  dialog.ShowWindow(303, SW_SHOW);
  EXPECT_TRUE(dialog.IsWindowVisible(303));
  EXPECT_FALSE(dialog.HasControl(999));
  EXPECT_EQ(dialog.GetDlgItemText(999), "");

  // The text must come back with its "\r\n" line ends intact, the one after the last line
  // included.
  dialog.SetDlgItemText(311, "* Castflow\r\n*END*\r\n");
  EXPECT_EQ(dialog.GetDlgItemText(311), "* Castflow\r\n*END*\r\n");
  // Covers the whole test: neither the program's own changes nor the click on the disabled button
  // may reach a handler. The message reads front() only on failure, when the list has an entry.
  EXPECT_TRUE(dialog.events.empty()) << dialog.events.front();
}

TEST_F(ControlsTest, DropDownListKeepsItemDataSortsAndSearchesLikeWindows) {
  // The names go in unsorted and end as large 0, Medium 1, Small 2. A comparison by character code
  // would put "large" last, since small letters follow capitals. The indexes below rest on this
  // order.
  for (const char* name : {"Medium", "large", "Small"}) dialog.ComboAddString(304, name);
  ASSERT_EQ(dialog.ComboGetCount(304), 3);
  EXPECT_EQ(dialog.ComboGetLBText(304, 0), "large") << "sorted lists compare without case";
  EXPECT_EQ(dialog.ComboGetLBText(304, 2), "Small");
  EXPECT_EQ(dialog.ComboGetCurSel(304), CB_ERR) << "adding items selects nothing";
  dialog.ComboSetItemData(304, 1, 77);
  EXPECT_EQ(dialog.ComboGetItemData(304, 1), 77);
  EXPECT_EQ(dialog.ComboGetItemData(304, 5), CB_ERR);
  // A start of -1 searches from the top. ComboFindString accepts a beginning, so "SM" finds
  // "Small", while the exact search needs the whole text; both ignore case.
  EXPECT_EQ(dialog.ComboFindString(304, -1, "SM"), 2);
  EXPECT_EQ(dialog.ComboFindStringExact(304, -1, "medium"), 1);
  // The search starts behind index 1, tries "Small" at 2, then goes back to the top and finds
  // "large" at 0.
  EXPECT_EQ(dialog.ComboFindString(304, 1, "L"), 0) << "the search wraps round after the start";
  EXPECT_EQ(dialog.ComboSetCurSel(304, 2), 2);
  EXPECT_EQ(dialog.GetDlgItemText(304), "Small");
  // Index 7 is past the three items. The call reports the error and also clears the selection of
  // item 2 made above, so a failed call is not without effect.
  EXPECT_EQ(dialog.ComboSetCurSel(304, 7), CB_ERR);
  EXPECT_EQ(dialog.ComboGetCurSel(304), CB_ERR);
  // The result is the number of items left, not the index removed: three less one is 2.
  EXPECT_EQ(dialog.ComboDeleteString(304, 0), 2);
  dialog.ComboResetContent(304);
  EXPECT_EQ(dialog.ComboGetCount(304), 0);
  EXPECT_TRUE(dialog.events.empty()) << "the program's changes send no selection notification";
}

TEST_F(ControlsTest, UserActionsReachHandlersById) {
  dialog.ClickButton(302);
  dialog.ClickButton(303);
  EXPECT_EQ(dialog.IsDlgButtonChecked(303), BST_CHECKED) << "an auto check box toggles before its click";
  dialog.ComboAddString(304, "A");
  dialog.ComboAddString(304, "B");
  auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(304));
  // Qt sends activated only for a choice by the user, not for setCurrentIndex. The test therefore
  // sets the index first and then emits the signal itself, so the handler sees the new selection.
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  // PostClick only queues the click, so the count is still 3 on the next line; the fourth event
  // appears once ProcessEventsUntil runs the loop.
  dialog.PostClick(305);
  EXPECT_EQ(dialog.events.size(), 3u) << "a posted click waits for the event loop";
  ASSERT_TRUE(castflow::test::ProcessEventsUntil([&] { return dialog.events.size() >= 4; }));
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"click 302", "click 303", "select 304", "click 305"}));
}

TEST_F(ControlsTest, EditLosingFocusNamesTheControlThatTakesIt) {
  QWidget* window = dialog.Widget();
  // Keyboard focus takes effect only in an active window, and activation may arrive later through
  // the event loop. Without this wait the SetFocus calls below could pass unnoticed.
  window->activateWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(castflow::test::ProcessEventsUntil([&] { return QApplication::activeWindow() == window; }));
  dialog.SetFocus(301);
  // The edit must really hold the focus before it moves on; otherwise 301 has nothing to lose and
  // no killfocus event comes.
  ASSERT_TRUE(castflow::test::ProcessEventsUntil([&] { return dialog.GetFocusId() == 301; }));
  dialog.SetFocus(302);
  ASSERT_TRUE(castflow::test::ProcessEventsUntil([&] { return !dialog.events.empty(); }));
  EXPECT_EQ(dialog.events.front(), "killfocus 301 to 302");
}

TEST_F(ControlsTest, UpDownKeepsItsRangeAndShowsItsPositionInTheBuddy) {
  dialog.SetSpinRange(308, 0, 9);
  // Position 12 lies outside 0 to 9 and is brought to 9. The buddy edit shows that corrected
  // value, not the one asked for.
  dialog.SetSpinPos(308, 12);
  EXPECT_EQ(dialog.GetSpinPos(308), 9);
  EXPECT_EQ(dialog.GetDlgItemText(307), "9");
  dialog.SetSpinPos(308, 3);
  EXPECT_EQ(dialog.GetDlgItemText(307), "3");
  dialog.SetDlgItemText(307, "12");
  // Sets the range 0 to 2 and takes the position from the edit: the "12" written there is over the
  // top, so the edit is rewritten as "2".
  SetSpinEdit(&dialog, 308, 307, 0, 2);
  EXPECT_EQ(dialog.GetDlgItemText(307), "2");
}

TEST_F(ControlsTest, ProgressTreeAndSwatch) {
  dialog.SetProgressRange(309, 0, 100);
  dialog.SetProgressPos(309, 40);
  EXPECT_EQ(dialog.GetProgressPos(309), 40);
  dialog.SetProgressPos(309, 400);
  EXPECT_EQ(dialog.GetProgressPos(309), 100);

  // The number after the parent is the item's data, which comes back through TreeGetItemData; the
  // tests use 70 and 71 to tell branch and leaf apart.
  HTREEITEM branch = dialog.TreeInsertItem(312, "Salinity", TVI_ROOT, 70);
  HTREEITEM leaf = dialog.TreeInsertItem(312, "Salinity, Practical [PSU]", branch, 71);
  EXPECT_EQ(dialog.TreeGetChildItem(312, branch), leaf);
  EXPECT_EQ(dialog.TreeGetParentItem(312, leaf), branch);
  EXPECT_EQ(dialog.TreeGetItemData(312, leaf), 71);
  // TVI_SORT places an item by its text among its siblings, so the roots end as Conductivity,
  // Oxygen, Salinity although Salinity was inserted first.
  HTREEITEM conductivity = dialog.TreeInsertItem(312, "Conductivity", TVI_ROOT, 0, TVI_SORT);
  HTREEITEM oxygen = dialog.TreeInsertItem(312, "Oxygen", TVI_ROOT, 0, TVI_SORT);
  EXPECT_EQ(dialog.TreeGetChildItem(312, TVI_ROOT), conductivity) << "sorted in before Salinity";
  EXPECT_EQ(dialog.TreeGetNextSiblingItem(312, conductivity), oxygen);
  EXPECT_EQ(dialog.TreeGetNextSiblingItem(312, oxygen), branch);
  dialog.TreeSelectItem(312, leaf);
  EXPECT_EQ(dialog.TreeGetSelectedItem(312), leaf);
  EXPECT_EQ(dialog.TreeGetItemText(312, dialog.TreeGetSelectedItem(312)), "Salinity, Practical [PSU]");

  dialog.SetControlColor(310, RGB(200, 0, 0));
  // Rendering into an image gives pixels to test without a visible screen. OnDrawItem marks pixels
  // 1 and 2 in both directions, so the centre still shows the plain fill while pixel (1, 1) shows
  // the mark.
  QImage image(dialog.GetDlgItem(310)->size(), QImage::Format_RGB32);
  dialog.GetDlgItem(310)->render(&image);
  const QColor centre = image.pixelColor(image.rect().center());
  EXPECT_EQ(RGB(centre.red(), centre.green(), centre.blue()), RGB(200, 0, 0));
  const QColor mark = image.pixelColor(1, 1);
  EXPECT_EQ(RGB(mark.red(), mark.green(), mark.blue()), RGB(0, 0, 255)) << "the window draws over the fill";
  // Searches for the id instead of comparing the list, because the number of paints is up to the
  // platform.
  EXPECT_NE(std::find(dialog.drawn.begin(), dialog.drawn.end(), 310), dialog.drawn.end());
}

TEST_F(ControlsTest, TrackedAreaHearsMovesWithoutAButtonAndKeepsItsOwnCursor) {
  QWidget* area = dialog.GetDlgItem(310);
  // Sends a move with no button held straight to the control. The point is local to the control,
  // which is why the handler must report it as "3,4".
  auto move = [&] {
    QMouseEvent event(QEvent::MouseMove, QPointF(3, 4), area->mapToGlobal(QPointF(3, 4)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
  };
  move();
  EXPECT_TRUE(dialog.events.empty()) << "no button pressed and no tracking: no move";
  dialog.SetControlMouseTracking(310, true);
  move();
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"move 310 3,4"}));

  EXPECT_EQ(dialog.GetControlCursor(310), castflow::ui::CursorShape::kArrow);
  dialog.SetControlCursor(310, castflow::ui::CursorShape::kCross);
  EXPECT_EQ(dialog.GetControlCursor(310), castflow::ui::CursorShape::kCross);
  EXPECT_EQ(area->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(dialog.GetControlCursor(309), castflow::ui::CursorShape::kArrow) << "only that control";
  EXPECT_EQ(dialog.Widget()->cursor().shape(), Qt::ArrowCursor);
  dialog.SetControlCursor(310, castflow::ui::CursorShape::kArrow);
  EXPECT_EQ(area->cursor().shape(), Qt::ArrowCursor);
}

// A modal dialog ends through its OK and Cancel handlers; Escape is Cancel.
class AskDialog : public CDynDlg {
 public:
  explicit AskDialog(const CBuildDlg& t) : CDynDlg(t) {}
  int value = 0;

 protected:
  // EditToIntRange shows the refusal and throws, so EndDialog is reached only with a value from 1
  // to 512. Since a refusal leaves the value alone, the dialog can stay open for another try.
  void OnOK() override {
    try {
      EditToIntRange(this, 301, value, 1, 512);
    } catch (const castflow::ui::UserException&) {
      return;  // the dialog stays
    }
    EndDialog(IDOK);
  }
};

TEST(DynDlgTest, OkRunsTheChecksAndEscapeCancels) {
  castflow::test::EnsureTestApplication();
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Window Filter Parameter");
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 301, "0", 48, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  t.PosBelow(IDOK, 301, 6);
  t.SetMargins(8, 6);
  castflow::test::MessageBoxScript boxes;
  // Exactly the first OK, with "0" in the edit, should raise this box; the script has to stand
  // ready before the dialog runs.
  boxes.ExpectContaining("Invalid Entry", "from 1 to 512");
  AskDialog dialog(t);
  // DoModal does not return until the dialog ends, so the user's part is handed over beforehand
  // and runs while the dialog is up.
  castflow::test::WhenModal([&](QWidget* window) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Window Filter Parameter");
    dialog.ClickButton(IDOK);  // "0" is refused; the dialog stays
    dialog.SetDlgItemText(301, "5");
    dialog.ClickButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.value, 5);
  EXPECT_FALSE(dialog.IsCreated());

  AskDialog escaped(t);
  // QDialog calls reject() when Escape is pressed, so this takes the same way out without a key
  // event.
  castflow::test::WhenModal([&](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
  EXPECT_EQ(escaped.DoModal(), IDCANCEL);
  EXPECT_EQ(escaped.value, 0);
}

TEST(DynDlgTest, HeadlessProgramEndsAWaitingDialogAsCancel) {
  castflow::test::EnsureTestApplication();
  const char* display = std::getenv("DISPLAY");
  // Copied because the pointer from getenv may no longer be valid once unsetenv has run.
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  castflow::ui::SetHeadlessAutoCancel(true);
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Enter Advance Values");
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  t.SetMargins(8, 6);
  CDynDlg dialog(t);
  // The callback does nothing to the window, so a Cancel result can only come from the automatic
  // cancel.
  castflow::test::WhenModal([](QWidget*) {}, 5000);  // watchdog: fails and closes after 5 s
  const int result = dialog.DoModal();
  // Switched off before the check, so later dialogs in the same process wait for their answers
  // again.
  castflow::ui::SetHeadlessAutoCancel(false);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(result, IDCANCEL);
}

TEST(DynDlgTest, EnterChoosesOkWhenNoButtonIsTheDefault) {
  castflow::test::EnsureTestApplication();
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Gaussian Filter Parameters");
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 301, "5", 48, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  t.PosBelow(IDOK, 301, 6);
  t.SetMargins(8, 6);
  CDynDlg dialog(t);
  // The key goes to the window itself and not to the OK button, which has the plain push button
  // style. The IDOK result therefore shows that the dialog picks that button on its own.
  castflow::test::WhenModal([](QWidget* window) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

// Every dialog is as wide as its caption needs in the title bar, whether the caption comes
// with the template or is set when the dialog opens; a dialog wide enough keeps its size.
TEST(DynDlgTest, DialogsAreAsWideAsTheirCaptionsNeed) {
  castflow::test::EnsureTestApplication();
  // Changes the caption in OnInitDialog, after the template's own caption was known, to prove that
  // the width follows the later text too.
  class RetitledDialog : public CDynDlg {
   public:
    RetitledDialog(const CBuildDlg& t, std::string caption) : CDynDlg(t), caption_(std::move(caption)) {}

   protected:
    BOOL OnInitDialog() override {
      if (!caption_.empty()) SetWindowText(caption_);
      return TRUE;
    }

   private:
    std::string caption_;
  };
  // The edit is the wider control for the widths used, so it sets the template's width: 60 gives 8
  // + 60 + 8 = 76 units and 400 gives 416.
  auto narrow = [](const char* caption, int width) {
    CBuildDlg t;
    t.SetDlg(STYLE_PAGE, caption);
    t.SetControl(STYLE_EDIT, CLASS_EDIT, 301, "", width, 12);
    t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
    t.PosBelow(IDOK, 301, 6);
    t.SetMargins(8, 6);
    return t;
  };
  struct Case {
    const char* caption;  // of the template
    const char* retitled;  // set when the dialog opens ("" for none)
    int width;            // of its edit, in dialog units
    bool widened;
  };
  for (const Case& c : {Case{"Median Filter Parameter", "", 60, true},
                        Case{"Filter", "Specify Kernel Smooths For Every Variable", 60, true},
                        Case{"Go", "", 400, false}}) {
    SCOPED_TRACE(c.caption);
    const CBuildDlg t = narrow(c.caption, c.width);
    RetitledDialog dialog(t, c.retitled);
    int width = 0, room = 0;
    // The sizes are read while the window is up, because it is gone once DoModal returns; ending
    // the dialog here lets DoModal return.
    castflow::test::WhenModal([&](QWidget* window) {
      width = window->width();
      room = castflow::test::TitleRoom(*window);
      dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    // The template's width in pixels is the yardstick: a window wider than this was stretched for
    // its caption. The "Go" row must not exceed it.
    const int own = dialog.Units().ToPixelsX(t.Width());
    EXPECT_GE(width, room);
    EXPECT_EQ(width > own, c.widened) << width << " against the template's " << own;
  }
}

}  // namespace
