// The colour wheel's colour model, against colours worked out from the key table by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot/setup/color_wheel_model.h"

namespace castflow::wheel {
namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

// The published key colours, written out again here so that the table in the code is checked.
constexpr int kKeyRgb[12][3] = {{255, 0, 0},   {255, 63, 0}, {255, 127, 0}, {255, 191, 0},
                                {255, 255, 0}, {127, 255, 0}, {0, 255, 0},  {0, 255, 255},
                                {0, 0, 255},   {127, 0, 255}, {255, 0, 255}, {255, 0, 127}};

// Uses the wheel's own turn rather than M_PI, so that multiples of 30 degrees match the model's
// segments.
double Degrees(double d) { return d * kRadiansPerDegree; }

TEST(ColorWheelModelTest, ConstantsFollowFromTheWheelsOwnFullTurn) {
  // The constant is 2 pi cut to nine decimals, about 1.8e-10 short. Exact comparisons must
  // therefore use kFullTurn, not 2 * M_PI. A segment is a twelfth of it and a wedge an eighth of a
  // segment, 96 wedges in all.
  EXPECT_EQ(kFullTurn, 6.283185307);
  EXPECT_NE(kFullTurn, 2 * M_PI);
  EXPECT_DOUBLE_EQ(kSegment, 0.5235987755833333);
  EXPECT_DOUBLE_EQ(kWedge, 0.06544984694791667);
  EXPECT_DOUBLE_EQ(kDegreesPerRadian, 360 / kFullTurn);
  EXPECT_DOUBLE_EQ(kRadiansPerDegree, kFullTurn / 360);
}

TEST(ColorWheelModelTest, SweepsAndPointsGiveTheHandWorkedColours) {
  const KeyTable& full = BaseKeyTable();
  struct Case {
    const char* what;
    double start, end;
    bool clockwise;
    std::vector<COLORREF> expected;
  };
  // Counter-clockwise 0 to 330: steps of 36.67 degrees; clockwise: -30 degrees in all, red
  // towards pink with only blue rising, 127 k / 9 truncated.
  const Case cases[] = {
      {"0 to 330 counter-clockwise", 0, Degrees(330), false,
       {Rgb(255, 0, 0), Rgb(255, 77, 0), Rgb(255, 155, 0), Rgb(255, 233, 0), Rgb(141, 255, 0), Rgb(0, 255, 28),
        Rgb(0, 170, 255), Rgb(70, 0, 255), Rgb(226, 0, 255), Rgb(255, 0, 127)}},
      {"0 to 330 clockwise", 0, Degrees(330), true,
       {Rgb(255, 0, 0), Rgb(255, 0, 14), Rgb(255, 0, 28), Rgb(255, 0, 42), Rgb(255, 0, 56), Rgb(255, 0, 70),
        Rgb(255, 0, 84), Rgb(255, 0, 98), Rgb(255, 0, 112), Rgb(255, 0, 127)}},
      {"start = end", Degrees(90), Degrees(90), false, std::vector<COLORREF>(10, Rgb(255, 191, 0))},
      {"start = end, clockwise", Degrees(90), Degrees(90), true, std::vector<COLORREF>(10, Rgb(255, 191, 0))},
  };
  for (const Case& c : cases) {
    // Ten colours include both ends, so there are nine steps. The second counter-clockwise colour
    // lies at 36.67 degrees, 6.67 past key 1: green is 63 + 64 * 6.67 / 30 = 77.2, truncated to
    // 77. Equal angles mean no sweep at all, not a full turn, in either direction.
    EXPECT_EQ(WheelColors(full, c.start, c.end, c.clockwise, 10), c.expected) << c.what;
  }
  // The sign carries the direction: counter-clockwise sweeps come out positive and clockwise ones
  // negative, wrapped across the 0 mark where needed.
  EXPECT_NEAR(WheelSweep(0, Degrees(330), true), Degrees(-30), 1e-9);
  EXPECT_NEAR(WheelSweep(Degrees(330), 0, false), Degrees(30), 1e-9);
  EXPECT_NEAR(WheelSweep(Degrees(330), 0, true), Degrees(-330), 1e-9);
  EXPECT_EQ(WheelSweep(1.0, 1.0, true), 0.0);
  // Three steps of 30 degrees, which land on keys 0 to 3.
  EXPECT_EQ(WheelColors(full, 0, Degrees(90), false, 4),
            (std::vector<COLORREF>{Rgb(255, 0, 0), Rgb(255, 63, 0), Rgb(255, 127, 0), Rgb(255, 191, 0)}))
      << "a row wheel: 4 colours";
}

TEST(ColorWheelModelTest, BrightnessReplacesOnlyTheFullChannels) {
  // Level b turns each 255 into 16 b + 15, here 15. Partial levels are left alone, so at 60
  // degrees the 127 of green ends up brighter than red.
  const KeyTable dim = BrightKeyTable(0);  // shown as "1"
  EXPECT_EQ(ColorAtAngle(dim, 0), Rgb(15, 0, 0));
  EXPECT_EQ(ColorAtAngle(dim, Degrees(60)), Rgb(15, 127, 0)) << "127 keeps its level";
  // This runs after a dimmed table was made, so it would also show a base table changed by that.
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(BaseKeyTable()[k], (std::array<int, 3>{kKeyRgb[k][0], kKeyRgb[k][1], kKeyRgb[k][2]})) << k;
  }
  EXPECT_EQ(BrightKeyTable(14)[4], (std::array<int, 3>{239, 239, 0}));
  EXPECT_EQ(BrightKeyTable(11)[7], (std::array<int, 3>{0, 191, 191}));
}

TEST(ColorWheelModelTest, AnglesOutsideTheTurnStayInsideTheKeyTable) {
  const KeyTable& full = BaseKeyTable();
  // The full turn (a click on the 0 mark) is key 0; before the mend it read twelve
  // segments away and gave green 756.
  EXPECT_EQ(ColorAtAngle(full, kFullTurn), Rgb(255, 0, 0));
  EXPECT_EQ(ColorAtAngle(full, 2 * kFullTurn), Rgb(255, 0, 0));
  EXPECT_EQ(ColorAtAngle(full, -7.0), Rgb(255, 0, 174)) << "318.93 degrees: key 10 towards key 11";
  EXPECT_EQ(ColorAtAngle(full, -7.0), ColorAtAngle(full, -7.0 + 2 * kFullTurn));
  // NaN fails every ordered comparison, so range checks alone may not catch it; the expected
  // answer is key 0.
  EXPECT_EQ(ColorAtAngle(full, std::nan("")), Rgb(255, 0, 0));
  // This angle still belongs to the last segment, where blue falls from 127 to 0 and truncates to
  // 0.
  EXPECT_EQ(ColorAtAngle(full, std::nextafter(kFullTurn, 0.0)), Rgb(255, 0, 0)) << "just short of the turn";
  // The range covers a little over three turns each way in steps of 0.01. The top byte of a
  // COLORREF has to stay zero throughout.
  for (double angle = -20.0; angle <= 20.0; angle += 0.01) {
    const COLORREF c = ColorAtAngle(full, angle);
    EXPECT_EQ(c & 0xFF000000u, 0u) << angle;
  }
}

TEST(ColorWheelModelTest, EveryWedgeIsAnEighthOfTheWayBetweenItsKeys) {
  const KeyTable& full = BaseKeyTable();
  for (int i = 0; i < kWedgeCount; ++i) {
    // Each key owns eight wedges, and the last key leads back to the first: wedge 95 has k = 11, n
    // = 0 and j = 7.
    const int k = i / 8, n = (k + 1) % 12, j = i % 8;
    int rgb[3] = {kKeyRgb[k][0], kKeyRgb[k][1], kKeyRgb[k][2]};
    for (int c = 0; c < 3; ++c) {
      // Neighbouring keys differ in exactly one channel, so the loop stops at the first
      // difference. Wedge 33 lies between keys 4 and 5 with j = 1: red is (8 * 255 - 128) / 8 =
      // 239.
      if (kKeyRgb[k][c] == kKeyRgb[n][c]) continue;
      // key + (next - key) j / 8, never below 0, truncated: whole-number floor division.
      rgb[c] = (8 * kKeyRgb[k][c] + (kKeyRgb[n][c] - kKeyRgb[k][c]) * j) / 8;
      break;
    }
    EXPECT_EQ(ColorOfWedge(full, i), Rgb(rgb[0], rgb[1], rgb[2])) << "wedge " << i;
  }
}

TEST(ColorWheelModelTest, ClicksPickCounterClockwiseAnglesOnTheRingOnly) {
  // Arguments are offsets from the centre with y growing downwards, as on screen, so -300 is above
  // it. Angles on the lower half and on the axis are counted back from kFullTurn, which is why the
  // 0 mark gives the full turn and not 0.
  EXPECT_DOUBLE_EQ(PickedAngle(0, -300), M_PI / 2) << "above the centre";
  EXPECT_DOUBLE_EQ(PickedAngle(300, 0), kFullTurn) << "the 0 mark";
  EXPECT_DOUBLE_EQ(PickedAngle(-300, 0), kFullTurn - M_PI);
  EXPECT_DOUBLE_EQ(PickedAngle(0, 300), kFullTurn - M_PI / 2) << "below the centre";
  // Both edges, 200 and 400, belong to the ring. The point (300, 300) is out because its radius is
  // about 424, though each offset alone would fit.
  EXPECT_TRUE(IsOnRing(200, 0));
  EXPECT_TRUE(IsOnRing(0, -400));
  EXPECT_FALSE(IsOnRing(199, 0));
  EXPECT_FALSE(IsOnRing(300, 300));
}

}  // namespace
}  // namespace castflow::wheel
