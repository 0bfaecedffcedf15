// The contours of a TS plot as chart annotations.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plot/builder/contour_annotations.h"
#include "plot/builder/contours.h"

namespace castflow::plot {
namespace {

using chart::AnnotationKind;
using chart::ChartAnnotation;
using chart::ChartModel;

// The tests draw the contours of a temperature and salinity box into a ChartModel and take the
// flat annotation list apart again. Lines cuts that list at each Text annotation, so a Line holds
// the points of one contour and the label that closes it. LabelValue reads the contour's value
// back out of the label text, and ContourFunction then has to give the same value at the points.
// Where a test needs to know which values cross the box, it asks a ContourLineFinder built with
// the same limits.
struct Line {
  std::vector<ChartAnnotation> points;
  ChartAnnotation label;
};

// Splits the annotations into lines, each closed by its label.
std::vector<Line> Lines(const ChartModel& chart) {
  std::vector<Line> lines;
  Line current;
  for (const ChartAnnotation& a : chart.annotations) {
    if (a.kind == AnnotationKind::Text) {
      current.label = a;
      lines.push_back(current);
      current = Line{};
    } else {
      current.points.push_back(a);
    }
  }
  // Points after the last Text are dropped here, so a test that must not lose them checks the size
  // of the annotation list as well.
  return lines;
}

double LabelValue(const ChartAnnotation& label) {
  EXPECT_EQ(label.text.rfind("|r", 0), 0u) << label.text;
  // Skips the two characters of "|r"; strtod then stops at the blank after the number, so "|r20.5
  // " gives 20.5.
  return std::strtod(label.text.c_str() + 2, nullptr);
}

TEST(DrawContours, LinesLieOnTheirValuesWithLabelsAtTheOffset) {
  struct Case {
    int variable;
    ContourBox box;
    double start, interval;
  };
  const Case cases[] = {
      {0, {0, 25, 1, 30, 36}, 20.0, 0.5},
      {0, {32, 77, kUnitFahrenheitIts90, 30, 36}, 18.0, 1.0},
      {1, {5, 30, 1, 2, 40}, -100.0, 200.0},
      {0, {10, 12, kUnitCelsiusIpts68, 34.5, 35.0}, 25.0, 0.1},
  };
  for (const Case& c : cases) {
    ContourSettings settings;
    settings.variable = c.variable;
    settings.start = c.start;
    settings.interval = c.interval;
    settings.sig_digits = 4;
    settings.points_per_line = 25;
    settings.label_position_pct = 10.0;
    ChartModel chart;
    DrawContours(settings, c.box, chart);
    const std::vector<Line> lines = Lines(chart);
    ASSERT_FALSE(lines.empty()) << c.variable << " " << c.start;
    // Each line takes 25 points and one label, which makes 26 annotations.
    ASSERT_EQ(chart.annotations.size(), lines.size() * 26);
    // 10 percent of the salinity width: 30 to 36 gives an offset of 0.6.
    const double offset = (c.box.salinity_high - c.box.salinity_low) * 0.1;
    for (const Line& line : lines) {
      const double value = LabelValue(line.label);
      ASSERT_EQ(line.points.size(), 25u);
      EXPECT_EQ(line.points.front().kind, AnnotationKind::LineStartThin);
      for (const ChartAnnotation& point : line.points) {
        // The points carry the axis unit, while ContourFunction takes deg C ITS-90, so y is
        // converted first.
        const double t90 = ToITS90Celsius(point.y, c.box.temperature_unit);
        EXPECT_NEAR(ContourFunction(point.x, t90, c.variable), value, 1e-6);
        // Comparing addresses finds the first point; this works because the loop variable is a
        // reference into the vector.
        if (&point != &line.points.front()) { EXPECT_EQ(point.kind, AnnotationKind::LineContinue); }
      }
      EXPECT_NEAR(line.label.x, line.points.front().x + offset, 1e-12);
      // The label must lie on the contour too, so its y has to follow the shifted x.
      EXPECT_NEAR(ContourFunction(line.label.x, ToITS90Celsius(line.label.y, c.box.temperature_unit), c.variable), value, 1e-6);
    }
  }
}

TEST(DrawContours, SkipsValuesBelowTheBoxAndStopsAtTheFirstAbove) {
  ContourSettings settings;
  // The box's densities run from about 19.6 (30, 25 deg C) to 28.9 (36, 0 deg C).
  settings.start = 15.0;
  // 0.5 is exact in binary, so the loop below can add it up from 15.0 to 31.5 and hit the same
  // values without rounding.
  settings.interval = 0.5;
  settings.sig_digits = 1;
  const ContourBox box{0, 25, 1, 30, 36};
  ChartModel chart;
  DrawContours(settings, box, chart);
  const std::vector<Line> lines = Lines(chart);
  // The values crossing the box, from the finder's own verdicts.
  const ContourLineFinder finder(0, 25, 30, 36, 0);
  std::vector<double> expected;
  std::vector<double> t(40), s(40);
  for (double v = 15.0; v < 32.0; v += 0.5) {
    if (finder.FindLine(v, 40, t.data(), s.data()) > 0) expected.push_back(v);
  }
  // Equal sizes are asserted first because the loop below indexes both vectors with one counter.
  ASSERT_EQ(lines.size(), expected.size());
  EXPECT_GT(expected.front(), 15.0);  // the first values miss the box
  EXPECT_LT(expected.back(), 31.5);   // and so do the last
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_DOUBLE_EQ(LabelValue(lines[i].label), expected[i]);
  char text[32];
  std::snprintf(text, sizeof text, "|r%3.1f ", expected.front());
  EXPECT_EQ(lines.front().label.text, text);
}

TEST(DrawContours, GivesUpAfterFiveHundredMisses) {
  const ContourBox box{0, 25, 1, 30, 36};
  const ContourLineFinder finder(0, 25, 30, 36, 0);
  std::vector<double> t(40), s(40);
  // The first value of a grid of step 0.01 that crosses the box.
  double first = 15.0;
  while (finder.FindLine(first, 40, t.data(), s.data()) == 0) first += 0.01;
  ContourSettings settings;
  settings.interval = 0.01;
  ChartModel chart;
  // The values with index 0 to 499 miss and the one with index 500 is `first`. Starting one step
  // lower puts 501 misses before it.
  settings.start = first - 500 * 0.01;  // 500 misses, then a line
  DrawContours(settings, box, chart);
  EXPECT_FALSE(chart.annotations.empty());
  settings.start = first - 501 * 0.01;  // the 501st miss ends the drawing
  // Drawing into the same chart again replaces the earlier annotations, so the list ends up empty
  // although the first drawing filled it.
  DrawContours(settings, box, chart);
  EXPECT_TRUE(chart.annotations.empty());
  EXPECT_TRUE(chart.show_annotations);
}

TEST(DrawContours, StopsAtTheAnnotationCapWithTheLastLabel) {
  ContourSettings settings;
  settings.start = 18.0;
  settings.interval = 0.05;  // about 200 lines cross the box
  // About 200 lines of 201 annotations would make some 40,000, enough to run into the cap.
  settings.points_per_line = 200;
  settings.line_type = 1;
  settings.label_size = 3;
  settings.color = 0x123456;
  ChartModel chart;
  DrawContours(settings, {0, 25, 1, 30, 36}, chart);
  // The one annotation above the cap is the label that closes the line cut short, so the list
  // still ends in a Text.
  ASSERT_EQ(chart.annotations.size(), static_cast<std::size_t>(kMaxContourAnnotations + 1));
  EXPECT_EQ(chart.annotations[kMaxContourAnnotations].kind, AnnotationKind::Text);
  EXPECT_EQ(chart.annotations[kMaxContourAnnotations - 1].kind, AnnotationKind::LineContinue);
  EXPECT_EQ(chart.annotations[0].kind, AnnotationKind::LineStartMedium);
  // The 200 points of the first line take index 0 to 199, its label 200, and the next line starts
  // at 201.
  EXPECT_EQ(chart.annotations[200].kind, AnnotationKind::Text);
  EXPECT_EQ(chart.annotations[201].kind, AnnotationKind::LineStartMedium);
  EXPECT_EQ(chart.annotation_text_percent, 60);
  for (const ChartAnnotation& a : chart.annotations) ASSERT_EQ(a.color, 0x123456u);

  settings.line_type = 2;
  settings.points_per_line = 10;
  DrawContours(settings, {0, 25, 1, 30, 36}, chart);
  EXPECT_EQ(chart.annotations[0].kind, AnnotationKind::LineStartThick);
}

TEST(DrawContours, FahrenheitAxisGetsItsPointsInFahrenheit) {
  ContourSettings settings;
  settings.start = 20.0;
  settings.points_per_line = 10;
  ChartModel chart;
  // 32 to 77 deg F ITS-90 is 0 to 25 deg C.
  DrawContours(settings, {32, 77, kUnitFahrenheitIts90, 30, 36}, chart);
  ChartModel celsius;
  DrawContours(settings, {0, 25, 1, 30, 36}, celsius);
  // Both drawings must produce the same lines, since the annotations, labels included, are
  // compared index by index: equal salinities, and temperatures that differ only by the
  // conversion.
  ASSERT_EQ(chart.annotations.size(), celsius.annotations.size());
  for (std::size_t i = 0; i < chart.annotations.size(); ++i) {
    EXPECT_NEAR(chart.annotations[i].x, celsius.annotations[i].x, 1e-6);
    EXPECT_NEAR(chart.annotations[i].y, celsius.annotations[i].y * 1.8 + 32, 1e-6);
  }
}

}  // namespace
}  // namespace castflow::plot
