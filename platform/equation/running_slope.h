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
  // fewer have come; 0 until two values have come. Constant time per scan: the fit comes
  // from running sums.
  double Add(double value);
  // Forgets every value (start of a file).
  void Reset();

 private:
  // The sums again from the values in the window, relative to the oldest of them, so that
  // the rounding of adding and removing values never builds up (done once per window).
  void Recompute();

  std::vector<double> values_;  // ring of the last window values
  int next_ = 0;                // slot of the next value; the oldest when the ring is full
  int count_ = 0;
  int sinceRecompute_ = 0;
  double reference_ = 0.0;      // subtracted from every value in the sums
  double sum_ = 0.0;            // sum of (y_k - reference), k = 0 oldest
  double weightedSum_ = 0.0;    // sum of k (y_k - reference)
  double interval_;
};

}  // namespace castflow

// The converter's derivatives: the descent rate of a pressure (or depth) series and
// the derivative of an oxygen sensor signal, each over its own window.
double CalcDzDt(castflow::RunningSlope& window, double pressure);
double CalcDoxDt(castflow::RunningSlope& window, double signal);
