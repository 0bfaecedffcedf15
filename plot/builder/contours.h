// Lines of equal density anomaly or thermosteric anomaly across the temperature/salinity
// box of a TS plot: temperature scales, the contour function, its two secant solvers and
// the search for one isoline. No Qt.
#pragma once

#include <string>
#include <vector>

class CCalc;

namespace castflow::plot {

// Temperature unit ids of a temperature variable; any other unit is deg C ITS-90.
constexpr int kUnitCelsiusIpts68 = 5;
constexpr int kUnitFahrenheitIpts68 = 8;
constexpr int kUnitFahrenheitIts90 = 9;

// A temperature in the axis unit as deg C ITS-90, and back.
double ToITS90Celsius(double value, int unitId);
double FromITS90Celsius(double value, int unitId);
double ToITS90Celsius(double value, const CCalc& calc);
double FromITS90Celsius(double value, const CCalc& calc);

// Density anomaly sigma (variable 0) or thermosteric anomaly (any other) at salinity and
// deg C ITS-90, zero pressure.
double ContourFunction(double salinity, double temperature, int variable);

// The salinity at which the contour function reaches `value` at the given temperature,
// and the temperature at which it does so at the given salinity (secant method, at most
// 9999 steps; the last estimate when it does not converge).
double SolveSalinityOnContour(double temperature, double value, int variable);
double SolveTemperatureOnContour(double salinity, double value, int variable);

// The box of a TS plot, deg C ITS-90 and salinity, with each edge sampled once in steps
// of 0.001. An edge is crossed by the isoline of v when some sample is <= v and some is
// >= v: with the extremes of the samples kept, that is one comparison per value tried.
class ContourLineFinder {
 public:
  ContourLineFinder(double t90Low, double t90High, double salinityLow, double salinityHigh, int variable);

  // Fills temperatures[0..count-1] and salinities[0..count-1] with the isoline of `value`
  // and returns count; 0 when the isoline does not cross the box as a line from one
  // edge to another; count itself when count <= 0. A count of 1 gives the line's start.
  int FindLine(double value, int count, double* temperatures, double* salinities) const;

 private:
  struct Edge {
    bool sampled = false;
    double lowest = 0.0;
    double highest = 0.0;
    bool Crossed(double value) const { return sampled && lowest <= value && highest >= value; }
  };
  Edge SampleEdge(bool alongSalinity, double fixed, double from, double to) const;

  double t_low_, t_high_, s_low_, s_high_;
  int variable_;
  Edge bottom_, top_, left_, right_;
};

// One isoline of `value`, sampling the edges for this value alone.
int FindContourLine(double value, double t90Low, double t90High, double salinityLow, double salinityHigh, int count,
                    double* temperatures, double* salinities, int variable);

// The message of a box outside the range of the contour equations, or "" when the box
// is inside it: "<label> must lie within a range of <low> to <high>." with the limits
// -10 to 50 deg C (in the axis unit) for temperature, 0 to 50 for salinity.
std::string ContourRangeMessage(double temperatureLow, double temperatureHigh, int temperatureUnit,
                                double salinityLow, double salinityHigh, const std::string& temperatureLabel,
                                const std::string& salinityLabel);

}  // namespace castflow::plot
