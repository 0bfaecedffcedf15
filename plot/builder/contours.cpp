/*
 * Finds the points of an isoline in a temperature/salinity box by solving the contour function for
 * one coordinate while the other steps evenly. The finder's constructor samples the box edges and
 * keeps their lowest and highest function values. FindLine compares a value with those extremes to
 * see which edges it crosses, then calls the secant solvers for the line's ends and points.
 * Solvers and finder work in deg C ITS-90, so callers convert axis temperatures before and after.
 */
#include "plot/builder/contours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/equation/plot_seawater.h"
#include "platform/quantity/calc.h"

namespace castflow::plot {

namespace {

constexpr double kIpts68PerIts90 = 1.00024;
constexpr double kFahrenheitPerCelsius = 1.8;
constexpr double kCelsiusPerFahrenheit = 0.5555555555555556;
constexpr double kEdgeStep = 0.001;
constexpr int kSecantSteps = 9999;
constexpr double kSecantTolerance = 1e-9;

// Secant iteration of g(x) = F - value from `previous` and `current`, first step `step`.
template <typename G>
double Secant(G g, double previous, double current, double step) {
  double g_previous = g(previous);
  for (int i = 0; i < kSecantSteps && std::fabs(step) > kSecantTolerance; ++i) {
    const double g_current = g(current);
    // The formula relies on step being current - previous, also on entry. For g(x) = 0.8x - 24
    // started at 40 and 20, g is 8 and -8, so the step is 8 * -20 / -16 = 10 and x lands on the
    // root, 30. Equal values would divide by zero; a step of 0 ends the loop instead.
    step = g_current == g_previous ? 0.0 : -g_current * step / (g_current - g_previous);
    g_previous = g_current;
    current += step;
  }
  return current;
}

}  // namespace

double ToITS90Celsius(double value, int unitId) {
  switch (unitId) {
    case kUnitCelsiusIpts68: return value / kIpts68PerIts90;
    // 212 F is 100 deg C IPTS-68, and 100 / 1.00024 = 99.976 deg C ITS-90; FromITS90Celsius undoes
    // these steps in reverse order.
    case kUnitFahrenheitIpts68: return ((value - 32.0) * 5.0 / 9.0) / kIpts68PerIts90;
    case kUnitFahrenheitIts90: return (value - 32.0) * kCelsiusPerFahrenheit;
    default: return value;
  }
}

double FromITS90Celsius(double value, int unitId) {
  switch (unitId) {
    case kUnitCelsiusIpts68: return value * kIpts68PerIts90;
    case kUnitFahrenheitIpts68: return value * kIpts68PerIts90 * kFahrenheitPerCelsius + 32.0;
    case kUnitFahrenheitIts90: return value * kFahrenheitPerCelsius + 32.0;
    default: return value;
  }
}

double ToITS90Celsius(double value, const CCalc& calc) { return ToITS90Celsius(value, calc.GetUnitID()); }
double FromITS90Celsius(double value, const CCalc& calc) { return FromITS90Celsius(value, calc.GetUnitID()); }

double ContourFunction(double salinity, double temperature, int variable) {
  return variable == 0 ? CalcContourSigma(salinity, temperature, 0.0) : CalcThermostericAnomaly(salinity, temperature);
}

double SolveSalinityOnContour(double temperature, double value, int variable) {
  return Secant([&](double s) { return ContourFunction(s, temperature, variable) - value; }, 40.0, 20.0, -20.0);
}

double SolveTemperatureOnContour(double salinity, double value, int variable) {
  return Secant([&](double t) { return ContourFunction(salinity, t, variable) - value; }, 30.0, 0.0, -30.0);
}

ContourLineFinder::ContourLineFinder(double t90Low, double t90High, double salinityLow, double salinityHigh, int variable)
    : t_low_(t90Low), t_high_(t90High), s_low_(salinityLow), s_high_(salinityHigh), variable_(variable) {
  // An edge without positive length stays unsampled, and Crossed is then false whatever the value.
  if (s_low_ < s_high_) {
    bottom_ = SampleEdge(true, t_low_, s_low_, s_high_);
    top_ = SampleEdge(true, t_high_, s_low_, s_high_);
  }
  if (t_low_ < t_high_) {
    left_ = SampleEdge(false, s_low_, t_low_, t_high_);
    right_ = SampleEdge(false, s_high_, t_low_, t_high_);
  }
}

ContourLineFinder::Edge ContourLineFinder::SampleEdge(bool alongSalinity, double fixed, double from, double to) const {
  Edge edge;
  for (long i = 0;; ++i) {
    // Multiplying i by the step avoids the rounding drift of repeated addition.
    const double x = from + i * kEdgeStep;
    if (!(x < to)) break;
    const double f = alongSalinity ? ContourFunction(x, fixed, variable_) : ContourFunction(fixed, x, variable_);
    if (!edge.sampled) {
      edge.lowest = edge.highest = f;
      edge.sampled = true;
    } else {
      edge.lowest = std::min(edge.lowest, f);
      edge.highest = std::max(edge.highest, f);
    }
  }
  return edge;
}

int ContourLineFinder::FindLine(double value, int count, double* temperatures, double* salinities) const {
  if (count <= 0) return count;
  const bool bottom = bottom_.Crossed(value);
  const bool top = top_.Crossed(value);
  const bool left = left_.Crossed(value);
  const bool right = right_.Crossed(value);
  // A count of 1 gives the line's first point rather than dividing by zero.
  const double last = count > 1 ? count - 1.0 : 1.0;
  bool along_temperature = true;
  double t0 = 0.0;
  double t1 = 0.0;
  // The order of the cases decides when more than two edges are crossed: bottom with top wins, and
  // the line then spans the whole temperature range. For a corner line, the end on a side edge is
  // solved at that side's salinity.
  if (bottom && top) {
    t0 = t_low_;
    t1 = t_high_;
  } else if (bottom && left) {
    t0 = t_low_;
    t1 = SolveTemperatureOnContour(s_low_, value, variable_);
  } else if (bottom && right) {
    t0 = t_low_;
    t1 = SolveTemperatureOnContour(s_high_, value, variable_);
  } else if (top && left) {
    t0 = SolveTemperatureOnContour(s_low_, value, variable_);
    t1 = t_high_;
  } else if (top && right) {
    t0 = SolveTemperatureOnContour(s_high_, value, variable_);
    t1 = t_high_;
  } else if (left && right && !bottom && !top) {
    // A line from side to side may be nearly flat in temperature, so salinity is stepped and
    // temperature solved.
    along_temperature = false;
  } else {
    return 0;
  }
  for (int p = 0; p < count; ++p) {
    if (along_temperature) {
      // With 40 points last is 39, so p = 0 gives t0 and p = 39 gives t1.
      temperatures[p] = t0 + p * (t1 - t0) / last;
      salinities[p] = SolveSalinityOnContour(temperatures[p], value, variable_);
    } else {
      salinities[p] = s_low_ + p * (s_high_ - s_low_) / last;
      temperatures[p] = SolveTemperatureOnContour(salinities[p], value, variable_);
    }
  }
  return count;
}

int FindContourLine(double value, double t90Low, double t90High, double salinityLow, double salinityHigh, int count,
                    double* temperatures, double* salinities, int variable) {
  // Each call samples the edges again; for many values keep one finder, as DrawContours does.
  return ContourLineFinder(t90Low, t90High, salinityLow, salinityHigh, variable).FindLine(value, count, temperatures, salinities);
}

std::string ContourRangeMessage(double temperatureLow, double temperatureHigh, int temperatureUnit,
                                double salinityLow, double salinityHigh, const std::string& temperatureLabel,
                                const std::string& salinityLabel) {
  char text[512];
  const double t90_low = ToITS90Celsius(temperatureLow, temperatureUnit);
  const double t90_high = ToITS90Celsius(temperatureHigh, temperatureUnit);
  // Temperature is checked first, so a box outside both limits reports temperature alone. The
  // limits are converted for the text: in unit 9 they read 14.00 to 122.00.
  if (t90_low < -10.0 || t90_high > 50.0) {
    std::snprintf(text, sizeof text, "%s must lie within a range of %.2lf to %.2lf.", temperatureLabel.c_str(),
                  FromITS90Celsius(-10.0, temperatureUnit), FromITS90Celsius(50.0, temperatureUnit));
    return text;
  }
  if (salinityLow < 0.0 || salinityHigh > 50.0) {
    std::snprintf(text, sizeof text, "%s must lie within a range of %.2lf to %.2lf.", salinityLabel.c_str(), 0.0, 50.0);
    return text;
  }
  return {};
}

}  // namespace castflow::plot
