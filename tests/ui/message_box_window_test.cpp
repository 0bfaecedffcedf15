// The real message box on the desktop: as wide as its caption needs in the title bar, and
// opened centred over its owner's window, or over the window that owner belongs to while
// the owner is not shown yet, or over the screen.
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/dyn_dlg.h"
#include "platform/ui/qt_message_box.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/title_room.h"

namespace {

CBuildDlg SmallDialog() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Owner");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 301, "An owner window", 120, 10);
  t.SetMargins(8, 6);
  return t;
}

struct ShownBox {
  QRect frame;
  int title_room = 0;
};

// Shows the box, notes where and how wide it opened, and answers it.
ShownBox Show(const std::string& caption, HWND owner) {
  ShownBox shown;
  castflow::test::WhenModal([&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    shown.frame = box->frameGeometry();
    shown.title_room = castflow::test::TitleRoom(*box);
    EXPECT_TRUE(castflow::test::ClickMessageBoxButton(box, "Yes"));
  });
  castflow::ui::ShowQtMessageBox({owner, "Do you want to skip these files?", caption, MB_YESNO | MB_ICONQUESTION});
  return shown;
}

TEST(MessageBoxWindowTest, AsWideAsItsCaptionNeeds) {
  castflow::test::EnsureTestApplication();
  for (const char* caption : {"7 Files Have Already Been Processed", "First File Has Already Been Processed",
                              "Data Setup Has Become Inconsistent", "Notice"}) {
    SCOPED_TRACE(caption);
    const ShownBox shown = Show(caption, nullptr);
    EXPECT_GE(shown.frame.width(), shown.title_room);
  }
}

TEST(MessageBoxWindowTest, CentredOverItsOwnersWindow) {
  castflow::test::EnsureTestApplication();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  CModelessDynDlg sheet(SmallDialog());
  ASSERT_TRUE(sheet.Create());
  sheet.MoveWindowTo(screen.left() + 40, screen.top() + 30);
  // A window made but not shown yet (a sheet whose page asks while it is being made).
  CModelessDynDlg unshown(SmallDialog(), &sheet);
  ASSERT_TRUE(unshown.Create());
  unshown.MoveWindowTo(screen.right() - 200, screen.bottom() - 100);
  unshown.Widget()->window()->hide();
  CModelessDynDlg alone(SmallDialog());
  ASSERT_TRUE(alone.Create());
  alone.Widget()->window()->hide();
  struct Case {
    const char* name;
    HWND owner;
    QRect over;
  } cases[] = {
      {"a shown owner", &sheet, sheet.Widget()->window()->frameGeometry()},
      {"an owner not shown yet: the window it belongs to", &unshown, sheet.Widget()->window()->frameGeometry()},
      {"an owner not shown, belonging to none: the screen", &alone, screen},
      {"no owner: the screen", nullptr, screen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShownBox shown = Show("Data Setup Has Become Inconsistent", c.owner);
    const QPoint centre = shown.frame.center();
    // Where the box is wider than the window, it is moved onto the screen.
    QRect expected(QPoint(0, 0), shown.frame.size());
    expected.moveCenter(c.over.center());
    if (expected.left() < screen.left()) expected.moveLeft(screen.left());
    if (expected.top() < screen.top()) expected.moveTop(screen.top());
    EXPECT_LE(std::abs(centre.x() - expected.center().x()), 1) << centre.x() << " " << expected.center().x();
    EXPECT_LE(std::abs(centre.y() - expected.center().y()), 1) << centre.y() << " " << expected.center().y();
    EXPECT_TRUE(screen.contains(shown.frame));
  }
  unshown.DestroyWindow();
  alone.DestroyWindow();
  sheet.DestroyWindow();
}

}  // namespace
