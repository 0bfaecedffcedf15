// Placement rules of run-time templates, in dialog units and as realised in pixels.
#include "platform/ui/dialog_template.h"

#include <gtest/gtest.h>

#include "platform/ui/property_sheet.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/ui/sample_pages.h"

namespace {

using castflow::ui::Rect;

class DialogTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { castflow::test::EnsureTestApplication(); }
};

TEST_F(DialogTemplateTest, PlacementCallsFollowTheirReference) {
  CBuildDlg t;
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 1, "A", 40, 14, 10, 20);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 2, "B", 30, 10);
  struct Case {
    const char* what;
    void (*place)(CBuildDlg&);
    int x, y;
  };
  // A covers x 10 to 50 and y 20 to 34, and B is 30 by 10. Below with gap 8 gives y 34 + 8 = 42,
  // with x 10, 50 - 30 = 20 or 10 + (40 - 30) / 2 = 15. To the left gives x 10 - 4 - 30 = -24;
  // negative positions are allowed until margins are set.
  const Case cases[] = {
      {"below, left edges", [](CBuildDlg& d) { d.PosBelow(2, 1, 8); }, 10, 42},
      {"below, right edges", [](CBuildDlg& d) { d.PosBelow(2, 1, 8, castflow::ui::kAlignRight); }, 20, 42},
      {"below, centred", [](CBuildDlg& d) { d.PosBelow(2, 1, 8, castflow::ui::kAlignCenter); }, 15, 42},
      {"above", [](CBuildDlg& d) { d.PosAbove(2, 1, 4); }, 10, 6},
      {"right, top edges", [](CBuildDlg& d) { d.PosRight(2, 1, 6); }, 56, 20},
      {"right, bottom edges", [](CBuildDlg& d) { d.PosRight(2, 1, 6, castflow::ui::kAlignBottom); }, 56, 24},
      {"left", [](CBuildDlg& d) { d.PosLeft(2, 1, 4); }, -24, 20},
  };
  for (const Case& c : cases) {
    // Each row places B in a fresh copy, so no row depends on where the one before left it.
    CBuildDlg d = t;
    c.place(d);
    EXPECT_EQ(d.GetX(2), c.x) << c.what;
    EXPECT_EQ(d.GetY(2), c.y) << c.what;
  }
  // AlignX lines the right edges up and leaves the vertical position alone.
  CBuildDlg d = t;
  d.SetPos(2, 0, 70);
  d.AlignX(2, 1);
  EXPECT_EQ(d.GetRight(2), d.GetRight(1));
  EXPECT_EQ(d.GetY(2), 70);
}

TEST_F(DialogTemplateTest, DropDownListsPlaceBelowTheirClosedBox) {
  CBuildDlg t;
  // The 96 is the height with the list dropped down. Placement and the dialog's height count only
  // the closed box, or the label would stand far too low.
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, 303, "", 232, 96);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 204, "Output directory", 60, 10);
  t.PosBelow(204, 303, 12);
  EXPECT_EQ(t.GetY(204), castflow::ui::kComboClosedHeight + 12);
  t.SetMargins(8, 6);
  EXPECT_EQ(t.Height(), 6 + castflow::ui::kComboClosedHeight + 12 + 10 + 6);
}

TEST_F(DialogTemplateTest, MarginsMoveEverythingInsideAndFixTheSize) {
  CBuildDlg t;
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 1, "OK", 40, 14);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 2, "Cancel", 40, 14);
  t.PosRight(2, 1, 4);
  // The frame pads 6 left, right and above, and 8 below. It therefore starts at -6, -6, and the
  // margins move everything by 14 and 12, which is where control 1 ends up. Its size is 40 + 4 +
  // 40 + 12 = 96 by 14 + 6 + 8 = 28.
  t.DrawBox(300, {1, 2}, 6, 6, 8);  // reaches left of and above the first control
  t.SetMargins(8, 6);
  EXPECT_EQ(t.GetX(300), 8);
  EXPECT_EQ(t.GetY(300), 6);
  EXPECT_EQ(t.GetX(1), 14);
  EXPECT_EQ(t.GetY(1), 12);
  EXPECT_EQ(t.GetWidth(300), 84 + 12);
  EXPECT_EQ(t.GetHeight(300), 14 + 14);
  EXPECT_EQ(t.Width(), 8 + 96 + 8);
  EXPECT_EQ(t.Height(), 6 + 28 + 6);
}

TEST_F(DialogTemplateTest, TextExtentGrowsWithTheTextAndIgnoresMnemonics) {
  CBuildDlg t;
  EXPECT_GT(t.FindExtent("Program setup file"), t.FindExtent("Program"));
  EXPECT_EQ(t.FindExtent("&Save"), t.FindExtent("Save"));
  // A text of several lines is as wide as its widest line, so the short second line adds nothing.
  EXPECT_EQ(t.FindExtent("Minimum soak depth [m]\n(default)"), t.FindExtent("Minimum soak depth [m]"));
  const char* names[] = {"Boxcar", "Gaussian", "None"};
  EXPECT_EQ(t.FindMaxExtent(names, 3), t.FindExtent("Gaussian"));
}

// The File Setup page of the module sheets, realised on the offscreen platform: every
// control stands where the table's rules put it, converted with the font's dialog units.
TEST_F(DialogTemplateTest, FileSetupPageIsLaidOutByTheTableRules) {
  const CBuildDlg t = castflow::test::BuildSampleFilePage();
  const int label205 = t.FindExtent("Name append") + 8;
  // Frames pad 4 to the left and above, so the first controls start at 8 + 4 and 6 + 4.
  EXPECT_EQ(t.GetX(201), 12);
  EXPECT_EQ(t.GetY(201), 10);
  EXPECT_EQ(t.GetY(318), 10 + 10 + 2);
  EXPECT_EQ(t.GetY(310), t.GetBottom(318) + 4);
  EXPECT_EQ(t.GetX(320), t.GetRight(310) + 4);
  // Three controls 48 wide, each followed by a gap of 4, come before 319: 12 + 144 + 12 = 168.
  EXPECT_EQ(t.GetX(319), 12 + 3 * 48 + 3 * 4);
  EXPECT_EQ(t.GetY(203), t.GetBottom(310) + 12);
  EXPECT_EQ(t.GetX(302), 12 + 232 + 4);
  EXPECT_EQ(t.GetY(302), t.GetY(303));
  EXPECT_EQ(t.GetY(204), t.GetY(303) + castflow::ui::kComboClosedHeight + 12);
  EXPECT_EQ(t.GetX(309), 12 + label205);
  EXPECT_EQ(t.GetRight(309), 12 + 232);
  EXPECT_EQ(t.GetY(313), t.GetY(314));
  EXPECT_EQ(t.GetY(316), t.GetBottom(317) + 4);
  // The widest row is 276 and the frames pad 4 on the right, so they all end at 12 + 276 + 4 =
  // 292; the right margin of 8 then makes the page 300 wide.
  for (int frame : {401, 402, 403, 404}) {
    EXPECT_EQ(t.GetRight(frame), 12 + 276 + 4) << "frame " << frame << " reaches the rightmost control";
  }
  EXPECT_EQ(t.Width(), 12 + 276 + 4 + 8);

  CPropertySheet sheet("Lag Shift");
  castflow::test::RecordingPage page(t);
  sheet.AddPage(&page);
  std::vector<std::pair<int, Rect>> realised;
  // Positions are collected while the sheet is open, since they are those of real controls; Cancel
  // then lets DoModal return.
  castflow::test::WhenModal([&](QWidget*) {
    for (int id : {201, 318, 320, 303, 302, 204, 309, 317, 403}) realised.emplace_back(id, page.GetControlRect(id));
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  const castflow::ui::DialogUnits& u = t.Units();
  // Stops the test if the callback did not run; with an empty list the loop below would check
  // nothing and still pass.
  ASSERT_EQ(realised.size(), 9u);
  for (const auto& [id, rect] : realised) {
    const castflow::ui::ControlDesc* desc = t.Find(id);
    // Position and size are converted one by one, and LayoutHeight gives a drop-down list its
    // closed height, matching the box seen on the page.
    const Rect expected{u.ToPixelsX(desc->x), u.ToPixelsY(desc->y), u.ToPixelsX(desc->cx),
                        u.ToPixelsY(desc->LayoutHeight(castflow::ui::kComboClosedHeight))};
    EXPECT_EQ(rect, expected) << "control " << id;
  }
  EXPECT_EQ(page.calls.front(), "OnInitDialog");
}

}  // namespace
