/*
 * Steps through contour values from the start value and writes each isoline into the chart's
 * annotation list as one start entry, its continuation entries and a number label. Lines are
 * sought in deg C ITS-90, and each temperature is converted back to the axis unit as it is stored.
 * One finder serves all the values, so the box edges are sampled once per call.
 */
#include "plot/builder/contour_annotations.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "plot/builder/contours.h"

namespace castflow::plot {

void DrawContours(const ContourSettings& settings, const ContourBox& box, chart::ChartModel& chart) {
  using chart::AnnotationKind;
  const AnnotationKind first_kind = settings.line_type == 0   ? AnnotationKind::LineStartThin
                                    : settings.line_type == 1 ? AnnotationKind::LineStartMedium
                                                              : AnnotationKind::LineStartThick;
  const int count = std::max(0, settings.points_per_line);
  std::vector<double> temperatures(count);
  std::vector<double> salinities(count);
  chart.show_annotations = true;
  chart.annotation_text_percent = (settings.label_size + 9) * 5;
  const double label_offset = (box.salinity_high - box.salinity_low) * settings.label_position_pct * 0.01;
  const int unit = box.temperature_unit;
  const double t90_low = ToITS90Celsius(box.temperature_low, unit);
  const double t90_high = ToITS90Celsius(box.temperature_high, unit);
  const ContourLineFinder finder(t90_low, t90_high, box.salinity_low, box.salinity_high, settings.variable);
  const int digits = std::clamp(settings.sig_digits, 0, 10);

  std::vector<chart::ChartAnnotation>& annotations = chart.annotations;
  annotations.clear();
  int i = 0;
  bool found = false;
  int misses = 0;
  double value = settings.start;
  do {
    const int points = finder.FindLine(value, count, temperatures.data(), salinities.data());
    if (points <= 0) {
      // Before the first hit, 500 values without a line are passed over and the 501st ends the
      // search; after a hit, a single miss ends it.
      if (found || ++misses > kMaxContourMisses) break;
      value += settings.interval;
      continue;
    }
    found = true;
    for (int p = 0; p < points && i < kMaxContourAnnotations; ++p, ++i) {
      annotations.push_back({p == 0 ? first_kind : AnnotationKind::LineContinue, settings.color, salinities[p],
                             FromITS90Celsius(temperatures[p], unit), {}});
    }
    const double label_salinity = salinities[0] + label_offset;
    const double label_temperature = SolveTemperatureOnContour(label_salinity, value, settings.variable);
    char text[400];
    // At most 10 decimals keeps even the largest double, over 300 digits long, within the 400
    // characters. With 2 digits, 25.5 gives "|r25.50 ".
    std::snprintf(text, sizeof text, "|r%3.*f ", digits, value);
    annotations.push_back({AnnotationKind::Text, settings.color, label_salinity, FromITS90Celsius(label_temperature, unit), text});
    ++i;
    value += settings.interval;
  } while (i < kMaxContourAnnotations);
}

}  // namespace castflow::plot
