// The Command Line Options dialog: its layout in dialog units, the visibility rule of "Run
// minimized", and the text stored with its leading blank.
#include <gtest/gtest.h>

#include <QWidget>

#include "apps/suite_menu/options_dialog.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::menu {
namespace {

// Most positions are tied to a neighbour, so moving the label carries the other controls along.
// Only the label's corner (8, 6), the text field's width and the button sizes are fixed numbers.
TEST(OptionsDialogTest, LayoutFollowsTheTemplateTable) {
  const CBuildDlg t = BuildOptionsTemplate();
  EXPECT_EQ(t.Caption(), "Command Line Options");
  EXPECT_EQ(t.Find(IDC_OPTIONS_LABEL)->text, "Options");
  EXPECT_EQ(t.GetWidth(IDC_OPTIONS_TEXT), 200);
  EXPECT_EQ(t.GetY(IDC_OPTIONS_TEXT), t.GetY(IDC_OPTIONS_LABEL));
  EXPECT_GT(t.GetX(IDC_OPTIONS_TEXT), t.GetRight(IDC_OPTIONS_LABEL));
  EXPECT_NE(t.Find(IDC_OPTIONS_TEXT)->style & ES_AUTOHSCROLL, 0u);
  EXPECT_EQ(t.GetY(IDC_AUTO_START), t.GetBottom(IDC_OPTIONS_LABEL) + 12);
  EXPECT_EQ(t.GetX(IDC_AUTO_START), t.GetX(IDC_OPTIONS_LABEL));
  EXPECT_EQ(t.Find(IDC_AUTO_START)->text, "Auto start");
  EXPECT_EQ(t.GetY(IDC_RUN_MINIMIZED), t.GetBottom(IDC_AUTO_START) + 4);
  EXPECT_EQ(t.Find(IDC_RUN_MINIMIZED)->text, "Run minimized");
  EXPECT_EQ(t.GetY(IDCANCEL), t.GetBottom(IDC_RUN_MINIMIZED) + 8);
  EXPECT_EQ(t.GetRight(IDCANCEL), t.GetRight(IDC_OPTIONS_TEXT));
  // With both buttons 40 wide and 4 apart, OK starts 84 units left of the text field's right edge,
  // where Cancel ends.
  EXPECT_EQ(t.GetRight(IDOK) + 4, t.GetX(IDCANCEL));
  EXPECT_EQ(t.GetY(IDOK), t.GetY(IDCANCEL));
  for (const int button : {IDOK, IDCANCEL}) {
    EXPECT_EQ(t.GetWidth(button), 40);
    EXPECT_EQ(t.GetHeight(button), 14);
  }
  EXPECT_EQ(t.GetX(IDC_OPTIONS_LABEL), 8);
  EXPECT_EQ(t.GetY(IDC_OPTIONS_LABEL), 6);
  EXPECT_EQ(t.Width(), t.GetRight(IDC_OPTIONS_TEXT) + 8);
  EXPECT_EQ(t.Height(), t.GetBottom(IDCANCEL) + 6);
}

TEST(OptionsDialogTest, RunMinimizedShowsOnlyWithAutoStartAndOkStoresTheTextBehindABlank) {
  test::EnsureTestApplication();
  // Minimized starts at 1 while auto start is 0, so the box is hidden but already checked when the
  // dialog opens.
  RunOptions options{"", 0, 1};
  CCommandLineOptionsDlg dialog(options, nullptr);
  bool hiddenAtFirst = false, shownWithAutoStart = false, hiddenAgain = false;
  // The steps are set up before DoModal because that call returns only once a button has closed
  // the dialog. They only note what they see in the flags, which are checked afterwards.
  test::WhenModal([&](QWidget*) {
    hiddenAtFirst = !dialog.IsWindowVisible(IDC_RUN_MINIMIZED);
    dialog.ClickButton(IDC_AUTO_START);
    shownWithAutoStart = dialog.IsWindowVisible(IDC_RUN_MINIMIZED) && dialog.IsDlgButtonChecked(IDC_RUN_MINIMIZED);
    dialog.ClickButton(IDC_AUTO_START);
    hiddenAgain = !dialog.IsWindowVisible(IDC_RUN_MINIMIZED);
    // The third click leaves auto start on (0, 1, 0, 1), which is the value OK has to store below.
    dialog.ClickButton(IDC_AUTO_START);
    dialog.SetDlgItemText(IDC_OPTIONS_TEXT, "/I/data/*.cnv");
    dialog.ClickButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(hiddenAtFirst);
  EXPECT_TRUE(shownWithAutoStart);
  EXPECT_TRUE(hiddenAgain);
  EXPECT_EQ(options.text, " /I/data/*.cnv") << "an option at the start follows a blank and is found";
  EXPECT_EQ(options.auto_start, 1);
  EXPECT_EQ(options.minimized, 1);

  // Both fields are edited before Cancel, the click taking auto start from 1 to 0, so an unchanged
  // record shows that Cancel discards the edits.
  RunOptions kept{" /Ikeep", 1, 0};
  CCommandLineOptionsDlg cancelled(kept, nullptr);
  test::WhenModal([&](QWidget*) {
    cancelled.SetDlgItemText(IDC_OPTIONS_TEXT, "/Ichanged");
    cancelled.ClickButton(IDC_AUTO_START);
    cancelled.ClickButton(IDCANCEL);
  });
  cancelled.DoModal();
  EXPECT_EQ(kept.text, " /Ikeep");
  EXPECT_EQ(kept.auto_start, 1);
}

}  // namespace
}  // namespace castflow::menu
