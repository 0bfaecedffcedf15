// The colour wheel dialog: captions, picking on the ring, the degrees edits and what OK
// and Cancel store.
#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

#include "plot/dialogs/color_wheel_dlg.h"
#include "tests/chartview_dialogs/dialog_driver.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

using castflow::ui::CursorShape;

// Packs red into the lowest byte, as COLORREF does, so Rgb(191, 0, 0) is 0x0000BF. Channels are
// not masked: a value above 255 would spill into the next one.
constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

TEST(ColorWheelDlgTest, CaptionsNameTheColumnOrTheRow) {
  EnsureTestApplication();
  struct Case {
    int plotType, set, column;
    const char* caption;
  };
  // One of set and column is -1 and the other picks the caption. Both are zero-based while the
  // caption counts from one, so column 1 reads "Y Axis 2" and set 6 reads "Set 7". A TS plot has a
  // single column and gets no number.
  const Case cases[] = {
      {PLOT_SINGLE_X_OVERLAY, -1, 1, "Color Wheel, Y Axis 2"},
      {PLOT_SINGLE_Y_OVERLAY, -1, 3, "Color Wheel, X Axis 4"},
      {PLOT_TS_OVERLAY, -1, 0, "Color Wheel, TS"},
      {PLOT_SINGLE_Y_OVERLAY, 6, -1, "Color Wheel, Set 7"},
  };
  for (const Case& c : cases) {
    CChartViewPsu setup = SetupOfType(c.plotType);
    CColorWheelDlg dialog(setup, c.set, c.column);
    std::string caption;
    RunDialog(dialog, [&] {
      caption = dialog.GetWindowText();
      dialog.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(caption, c.caption);
  }
}

TEST(ColorWheelDlgTest, PickingOnTheRingSetsTheCursorAndTheAngles) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  CColorWheelDlg dialog(setup, -1, 2);
  const int result = RunDialog(dialog, [&] {
    QWidget* area = dialog.GetDlgItem(IDC_WHEEL_AREA);
    // Positions are fractions of the area's size, so the test does not depend on its pixels. Half
    // the width stands for radius 400 in wheel units, which makes 3 w / 8 radius 300 and w / 8
    // radius 100.
    const int w = area->width(), h = area->height();
    // Moves are heard only while picking.
    MoveMouse(area, w / 2 + 3 * w / 8, h / 2);
    EXPECT_EQ(dialog.GetControlCursor(IDC_WHEEL_AREA), CursorShape::kArrow);

    dialog.ClickButton(IDC_WHEEL_PICK_START);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_WHEEL_PICK_START), "Click On Starting Color");
    EXPECT_FALSE(dialog.IsWindowEnabled(IDC_WHEEL_PICK_END));
    struct Move {
      int x, y;
      CursorShape cursor;
    };
    // The cross appears only over the ring, radius 200 to 400. The last point is near a corner, at
    // about radius 566.
    const Move moves[] = {{w / 2, h / 2, CursorShape::kArrow},               // the centre
                          {w / 2 + 3 * w / 8, h / 2, CursorShape::kCross},   // radius 300
                          {w / 2 + w / 8, h / 2, CursorShape::kArrow},       // radius 100, inside the ring
                          {w / 2, h / 2 - 3 * h / 8, CursorShape::kCross},   // above the centre
                          {1, 1, CursorShape::kArrow}};                      // outside the wheel
    for (const Move& m : moves) {
      MoveMouse(area, m.x, m.y);
      EXPECT_EQ(dialog.GetControlCursor(IDC_WHEEL_AREA), m.cursor) << m.x << "," << m.y;
    }
    // Picking mode must survive a miss, otherwise the next click would no longer set the starting
    // angle.
    ClickMouse(area, w / 2 + w / 8, h / 2);
    EXPECT_TRUE(dialog.IsPicking()) << "a click inside the ring picks nothing";
    MoveMouse(area, w / 2, h / 2 - 3 * h / 8);
    ClickMouse(area, w / 2, h / 2 - 3 * h / 8);
    EXPECT_FALSE(dialog.IsPicking());
    EXPECT_EQ(dialog.GetDlgItemText(IDC_WHEEL_START_DEGREES), "90.00");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_WHEEL_PICK_START), "Select Starting Color");
    EXPECT_TRUE(dialog.IsWindowEnabled(IDC_WHEEL_PICK_END));
    EXPECT_EQ(dialog.GetControlCursor(IDC_WHEEL_AREA), CursorShape::kArrow);
    // The list entry "12" is level 11, and 16 * 11 + 15 = 191 takes the place of each full 255.
    // Ninety degrees is key 3 (90 / 30), that is (255, 191, 0), so red drops to 191 and green
    // already has that value.
    EXPECT_EQ(PaintedColor(dialog.GetDlgItem(IDC_WHEEL_START_SWATCH)), Rgb(191, 191, 0)) << "brightness 12: key 3";

    dialog.ClickButton(IDC_WHEEL_PICK_END);
    EXPECT_FALSE(dialog.IsWindowEnabled(IDC_WHEEL_PICK_START));
    // The 0 mark counts as the end of the turn, not its start: it gives 360 degrees, and so leaves
    // a sweep of 270 degrees from the start at 90.
    ClickMouse(area, w / 2 + 3 * w / 8, h / 2);  // on the 0 mark
    EXPECT_EQ(dialog.EndAngle(), castflow::wheel::kFullTurn);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_WHEEL_END_DEGREES), "360.00");
    EXPECT_EQ(PaintedColor(dialog.GetDlgItem(IDC_WHEEL_END_SWATCH)), Rgb(191, 0, 0)) << "key 0";
    dialog.ClickButton(IDOK);
  });
  ASSERT_EQ(result, IDOK);
  // From 90 degrees counter-clockwise round to the full turn, at the stored brightness.
  const COLORREF expected[10] = {Rgb(191, 191, 0), Rgb(190, 191, 0), Rgb(126, 191, 0), Rgb(0, 191, 0),
                                 Rgb(0, 190, 191), Rgb(0, 0, 191),   Rgb(127, 0, 191), Rgb(191, 0, 190),
                                 Rgb(191, 0, 126), Rgb(191, 0, 0)};
  // Nine steps of 30 degrees land almost on the keys. The start is M_PI / 2, a hair more than a
  // quarter of the wheel's shortened full turn, so the inner steps fall just past their keys.
  // Truncation then shows a falling channel one lower (190, 126) and leaves a rising one at its
  // key level (0, 127). The last step is exactly the full turn, key 0.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(static_cast<COLORREF>(setup.OverlaySetup.ColorArray[k][2]), expected[k]) << k;
  const CColorWheelSetup& wheel = setup.OverlaySetup.ColorWheelSetupColumnArray[2];
  EXPECT_NEAR(wheel.StartRadian, M_PI / 2, 1e-12);
  EXPECT_EQ(wheel.EndRadian, castflow::wheel::kFullTurn);
  // The zero-based list index is stored, not the number shown, so 11 stands for "12".
  EXPECT_EQ(wheel.Brightness, 11);
  EXPECT_EQ(wheel.Clockwise, 0);
  EXPECT_EQ(setup.OverlaySetup.ColorArray[0][1], COverlaySetup().ColorArray[0][1]) << "other columns untouched";
}

TEST(ColorWheelDlgTest, DegreesEditsRefuseOutOfRangeAndRevertUnreadableText) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  // Copied before the dialog opens, because the dialog works on the caller's record and OK writes
  // into it.
  const CChartViewPsu before = setup;
  CColorWheelDlg dialog(setup, -1, 0);
  MessageBoxScript boxes;
  // The boxes are expected in this order. Only two are listed for three out-of-range entries,
  // since the 400 left by Cancel must raise none.
  boxes.Expect("Chart View", "Start degrees must be >= 0.0 and < 360.0.")
      .Expect("Chart View", "End degrees must be >= 0.0 and < 360.0.");
  const int result = RunDialog(dialog, [&] {
    ASSERT_TRUE(ActivateDialog(dialog));
    struct Case {
      int edit;
      const char* typed;
      int leaveTo;
      const char* shown;  // after leaving
      int focus;          // where the focus ends
    };
    // The cases share one dialog and depend on their order: "abc" goes back to the 359.99 accepted
    // just before it. A refused number stays in the edit and takes the focus back, while an
    // accepted one is rewritten with two decimals, "0" as "0.00".
    const Case cases[] = {
        {IDC_WHEEL_START_DEGREES, "360", IDC_WHEEL_PICK_END, "360", IDC_WHEEL_START_DEGREES},
        {IDC_WHEEL_START_DEGREES, "359.99", IDC_WHEEL_PICK_END, "359.99", IDC_WHEEL_PICK_END},
        {IDC_WHEEL_START_DEGREES, "abc", IDC_WHEEL_PICK_END, "359.99", IDC_WHEEL_PICK_END},
        {IDC_WHEEL_END_DEGREES, "-0.5", IDC_WHEEL_PICK_END, "-0.5", IDC_WHEEL_END_DEGREES},
        {IDC_WHEEL_END_DEGREES, "0", IDC_WHEEL_PICK_END, "0.00", IDC_WHEEL_PICK_END},
        {IDC_WHEEL_END_DEGREES, "400", IDCANCEL, "400", IDCANCEL},  // leaving by Cancel is spared
    };
    for (const Case& c : cases) {
      ASSERT_TRUE(FocusControl(dialog, c.edit)) << c.typed;
      dialog.SetDlgItemText(c.edit, c.typed);
      dialog.SetFocus(c.leaveTo);
      // The condition is never met, so this simply lets events run until the time limit. A focus
      // change that is sent back needs that time before text and focus are read.
      ProcessEventsUntil([] { return false; }, 30);
      EXPECT_EQ(dialog.GetDlgItemText(c.edit), c.shown) << c.typed;
      EXPECT_EQ(dialog.GetFocusId(), c.focus) << c.typed;
    }
    EXPECT_NEAR(dialog.StartAngle(), 359.99 * castflow::wheel::kRadiansPerDegree, 1e-12);
    // Still the accepted 0, although the edit shows 400: text left by way of Cancel never reaches
    // the angle.
    EXPECT_EQ(dialog.EndAngle(), 0.0);
    EXPECT_EQ(PaintedColor(dialog.GetDlgItem(IDC_WHEEL_END_SWATCH)), Rgb(191, 0, 0));
    dialog.ClickButton(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(boxes.AllAnswered());
  EXPECT_TRUE(setup == before) << "Cancel stores neither colours nor wheel settings";
}

TEST(ColorWheelDlgTest, OkTakesTheDegreesEditItIsPressedFrom) {
  // Enter in a degrees edit ends the dialog without the edit losing the focus first: the
  // typed angle must still count, and a bad one must still be refused.
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  CColorWheelDlg dialog(setup, -1, 3);
  MessageBoxScript boxes;
  boxes.Expect("Chart View", "End degrees must be >= 0.0 and < 360.0.");
  const int result = RunDialog(dialog, [&] {
    ASSERT_TRUE(ActivateDialog(dialog));
    ASSERT_TRUE(FocusControl(dialog, IDC_WHEEL_END_DEGREES));
    // The first OK must raise the box and keep the dialog open, so that the same edit can be
    // corrected and OK pressed again.
    dialog.SetDlgItemText(IDC_WHEEL_END_DEGREES, "360");
    dialog.ClickButton(IDOK);
    EXPECT_TRUE(dialog.Widget()->isVisible()) << "refused: the dialog stays";
    dialog.SetDlgItemText(IDC_WHEEL_END_DEGREES, "45");
    dialog.ClickButton(IDOK);
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_TRUE(boxes.AllAnswered());
  EXPECT_NEAR(setup.OverlaySetup.ColorWheelSetupColumnArray[3].EndRadian, 45 * castflow::wheel::kRadiansPerDegree, 1e-12);
}

TEST(ColorWheelDlgTest, StoredAngleBelowZeroAndBadBrightnessStayInsideTheKeyTable) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_SINGLE_Y_OVERLAY);
  CColorWheelSetup& wheel = setup.OverlaySetup.ColorWheelSetupRowArray[4];
  // -7 radians is -401.07 degrees, more than a full turn below zero. Two turns have to be added to
  // reach 318.93.
  wheel.StartRadian = -7.0;
  wheel.Brightness = 20;  // 16 b + 15 would pass 255
  CColorWheelDlg dialog(setup, 4, -1);
  const int result = RunDialog(dialog, [&] {
    EXPECT_EQ(dialog.GetDlgItemText(IDC_WHEEL_START_DEGREES), "-401.07");
    EXPECT_EQ(dialog.ComboGetCurSel(IDC_WHEEL_BRIGHTNESS), 11) << "taken as the default";
    // Levels run from 0 to 14 and are shown as "1" to "15". The top one gives 16 * 14 + 15 = 239.
    EXPECT_EQ(dialog.ComboGetCount(IDC_WHEEL_BRIGHTNESS), 15);
    EXPECT_EQ(dialog.ComboGetLBText(IDC_WHEEL_BRIGHTNESS, 0), "1");
    EXPECT_EQ(PaintedColor(dialog.GetDlgItem(IDC_WHEEL_START_SWATCH)), Rgb(191, 0, 150));
    dialog.ClickButton(IDOK);
  });
  ASSERT_EQ(result, IDOK);
  // A row wheel: four colours along set 5, from -7 (318.93 degrees) round to 90 degrees.
  const COLORREF expected[4] = {Rgb(191, 0, 150), Rgb(185, 191, 0), Rgb(161, 0, 191), Rgb(191, 190, 0)};
  // The sweep is not cut to one turn: from -401.07 to 90 degrees it is 491.07, in three steps of
  // 163.69. The colours therefore lie at 318.93, 122.62, 286.31 and just short of 90 degrees,
  // where green truncates to 190.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(static_cast<COLORREF>(setup.OverlaySetup.ColorArray[4][k]), expected[k]) << k;
  EXPECT_EQ(setup.OverlaySetup.ColorArray[4][4], COverlaySetup().ColorArray[4][4]) << "the TS column stays";
  EXPECT_EQ(setup.OverlaySetup.ColorWheelSetupRowArray[4].Brightness, 11);
  // The angle is stored back as it was, unwrapped, whereas the brightness out of range has been
  // replaced by the default.
  EXPECT_EQ(setup.OverlaySetup.ColorWheelSetupRowArray[4].StartRadian, -7.0);
}

TEST(ColorWheelDlgTest, BrightnessAndClockwiseReachTheColoursAndTheTsColumn) {
  EnsureTestApplication();
  CChartViewPsu setup = SetupOfType(PLOT_TS_OVERLAY);
  // The dialog is opened for column 0, the only one a TS plot shows, but its wheel and colours
  // live at index 4 of the arrays.
  CColorWheelSetup& wheel = setup.OverlaySetup.ColorWheelSetupColumnArray[4];
  wheel.StartRadian = 0.0;
  wheel.EndRadian = 330 * castflow::wheel::kRadiansPerDegree;
  CColorWheelDlg dialog(setup, -1, 0);
  const int result = RunDialog(dialog, [&] {
    ChooseById(dialog.Widget(), IDC_WHEEL_BRIGHTNESS, 14);  // "15"
    EXPECT_EQ(PaintedColor(dialog.GetDlgItem(IDC_WHEEL_START_SWATCH)), Rgb(239, 0, 0));
    dialog.ClickButton(IDC_WHEEL_CLOCKWISE);
    dialog.ClickButton(IDOK);
  });
  ASSERT_EQ(result, IDOK);
  // Clockwise: red towards pink over -30 degrees, blue rising 127 k / 9.
  const int blue[10] = {0, 14, 28, 42, 56, 70, 84, 98, 112, 127};
  // Going clockwise from 0 to 330 degrees covers only the segment between key 0 and key 11, whose
  // blue is 127. For k = 5, 127 * 5 / 9 = 70.6 is truncated to 70.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(static_cast<COLORREF>(setup.OverlaySetup.ColorArray[k][4]), Rgb(239, 0, blue[k])) << k;
  EXPECT_EQ(setup.OverlaySetup.ColorArray[0][0], COverlaySetup().ColorArray[0][0]) << "a TS wheel colours column 4 only";
  EXPECT_EQ(setup.OverlaySetup.ColorWheelSetupColumnArray[4].Brightness, 14);
  EXPECT_EQ(setup.OverlaySetup.ColorWheelSetupColumnArray[4].Clockwise, 1);
  EXPECT_EQ(setup.OverlaySetup.ColorWheelSetupColumnArray[0], CColorWheelSetup());
}

}  // namespace
}  // namespace castflow::test
