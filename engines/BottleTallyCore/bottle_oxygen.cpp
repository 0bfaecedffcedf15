// Oxygen of a bottle: the sensor signal's slope over the bottle's first scans, and the
// mean of the oxygen of each of those scans.
#include <cmath>

#include "engines/BottleTallyCore/bottle_values.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"

namespace castflow::bottletally {

namespace {
constexpr double kMlPerLitreToMgPerLitre = 1.4291;
constexpr double kMlPerLitreToMicromolPerLitre = 44660.0;  // per kg of water: divided by density

// A scan counts for the oxygen when its signals are good: a bad value stays out of the
// slope and the mean, as it stays out of the bottle's averages.
bool ScanCounts(const OxygenSeries& series, int k) {
  auto good = [](double v) { return !IsBadValue(v) && std::isfinite(v); };
  return good(series.signal[k]) && (series.temperature == nullptr || good(series.temperature[k]));
}
}  // namespace

double OxygenSlope(const OxygenSeries& series) {
  if (series.signal == nullptr) return 0.0;
  // Centred sums over the scans that count, each at its own time: the same least-squares
  // slope, without the cancellation of the raw sums.
  int m = 0;
  double mean_x = 0.0, mean_y = 0.0;
  for (int k = 0; k < series.count; ++k) {
    if (!ScanCounts(series, k)) continue;
    ++m;
    mean_x += k * series.interval;
    mean_y += series.signal[k];
  }
  if (m < 2) return 0.0;
  mean_x /= m;
  mean_y /= m;
  double sxy = 0.0, sxx = 0.0;
  for (int k = 0; k < series.count; ++k) {
    if (!ScanCounts(series, k)) continue;
    const double dx = k * series.interval - mean_x;
    sxy += dx * (series.signal[k] - mean_y);
    sxx += dx * dx;
  }
  return sxx != 0.0 && std::isfinite(sxx) ? sxy / sxx : 0.0;
}

double OxygenValue(int calcId, int unit, const BottleInputs& in, const OxygenSeries& series, const OXY_COEFF& coeff) {
  const double slope = OxygenSlope(series);
  if (unit == 12) return slope;
  if (unit != 37 && unit != 40 && unit != 47 && unit != 61) return 0.0;
  if (IsBadValue(in.P) || IsBadValue(in.T) || IsBadValue(in.S) || series.signal == nullptr) return kBadValue;

  const double saturation = OxS(in.T, in.S);
  double sum = 0.0;
  int counted = 0;
  for (int k = 0; k < series.count; ++k) {
    if (!ScanCounts(series, k)) continue;
    const double ox = calcId == 51 ? Oxygen(coeff, in.P, in.T, series.signal[k],
                                            series.temperature != nullptr ? series.temperature[k] : 0.0, saturation, slope)
                                   : OxygenTDW(coeff, in.P, in.T, series.signal[k], saturation, slope);
    sum += ox;
    ++counted;
  }
  if (counted == 0) return kBadValue;
  const double mean = sum / counted;
  switch (unit) {
    case 37: return mean * kMlPerLitreToMgPerLitre;
    case 47: return mean / saturation * 100.0;
    case 61: return mean * kMlPerLitreToMicromolPerLitre / (Density(in.S, PoTemp(in.S, in.T, in.P, 0.0), 0.0) + 1000.0);
    default: return mean;  // 40: ml/l
  }
}

}  // namespace castflow::bottletally
