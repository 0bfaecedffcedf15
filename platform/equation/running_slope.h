// Time derivatives of a scan series: the least-squares slope of the last n values
// against their scan times, as the converter uses for the descent rate and the oxygen
// signal derivatives.
#pragma once

#include <vector>

namespace castflow {

class RunningSlope {
 public:
  // window: scans in the fit (at least 2); interval: seconds between scans (> 0).
  RunningSlope(int window, double interval);

  // Adds the next scan's value and returns the slope (value per second) of the least-
  // squares line through the last `window` values, or through all values so far while
  // fewer have come; 0 until two values have come.
  double Add(double value);
  // Forgets every value (start of a file).
  void Reset();

 private:
  std::vector<double> values_;  // ring of the last window values
  int next_ = 0;
  int count_ = 0;
  double interval_;
};

}  // namespace castflow

// The converter's derivatives: the descent rate of a pressure (or depth) series and
// the derivative of an oxygen sensor signal, each over its own window.
double CalcDzDt(castflow::RunningSlope& window, double pressure);
double CalcDoxDt(castflow::RunningSlope& window, double signal);
