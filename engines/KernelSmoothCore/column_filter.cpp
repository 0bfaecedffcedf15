#include "engines/KernelSmoothCore/column_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace castflow::kernelsmooth {

ColumnFilter::ColumnFilter(int column, const CKernelSmoothParam& param, double interval, long ringScans)
    : column_(column),
      type_(param.FilterType),
      h_(param.WindowSize / 2),
      ring_size_(ringScans),
      ring_(static_cast<std::size_t>(2 * ringScans), 0.0),
      half_width_(param.HalfWidth) {
  const int h = h_;
  weights_.resize(static_cast<std::size_t>(2 * h + 1), 1.0);
  for (int k = -h; k <= h; ++k) {
    double w = 1.0;
    const double a = std::abs(k);
    if (type_ == FILTER_TRIANGLE) w = 1.0 - a / (h + 1.0);
    if (type_ == FILTER_COSINE) w = std::cos(std::numbers::pi * k / (2.0 * h + 2.0));
    weights_[static_cast<std::size_t>(k + h)] = w;
  }
  if (type_ == FILTER_GAUSSIAN) {
    distance_.resize(weights_.size());
    for (int k = -h; k <= h; ++k) distance_[static_cast<std::size_t>(k + h)] = std::fabs(k * interval - param.Offset);
    nearest_ = *std::min_element(distance_.begin(), distance_.end());
    for (std::size_t i = 0; i < weights_.size(); ++i) {
      const double d = distance_[i];
      // (d² - d*²)/hw², written so that hw = 0 gives 0 for the nearest and +inf for the rest.
      weights_[i] = d == nearest_ ? 1.0 : std::exp2(-((d - nearest_) * (d + nearest_)) / (half_width_ * half_width_));
    }
  }
}

void ColumnFilter::Load(long long index, double value) {
  const std::size_t slot = static_cast<std::size_t>(index % ring_size_);
  ring_[slot] = value;
  ring_[slot + static_cast<std::size_t>(ring_size_)] = value;
}

std::vector<double> ColumnFilter::NormalisedWeights() const {
  double sum = 0.0;
  for (double w : weights_) sum += w;
  std::vector<double> normalised = weights_;
  for (double& w : normalised) w /= sum;
  return normalised;
}

double ColumnFilter::Value(long long n, long long count) {
  if (type_ == FILTER_MEDIAN) return Median(n, count);
  const long long first = std::max<long long>(n - h_, 0);
  const long long last = std::min<long long>(n + h_, count - 1);
  if (type_ == FILTER_GAUSSIAN) return Gaussian(first, last, n);
  return Weighted(first, last, n);
}

// Sum of w·x over the usable values of scans first..last, divided by the sum of their w.
double ColumnFilter::Weighted(long long first, long long last, long long n) {
  const double* x = &ring_[static_cast<std::size_t>(first % ring_size_)];
  const double* w = &weights_[static_cast<std::size_t>(first - n + h_)];
  const long long length = last - first + 1;
  double sum = 0.0, weight = 0.0;
  for (long long i = 0; i < length; ++i) {
    const bool usable = x[i] == x[i];  // not NaN
    sum += usable ? w[i] * x[i] : 0.0;
    weight += usable ? w[i] : 0.0;
  }
  return sum / weight;
}

double ColumnFilter::Gaussian(long long first, long long last, long long n) {
  const double* x = &ring_[static_cast<std::size_t>(first % ring_size_)];
  const std::size_t base = static_cast<std::size_t>(first - n + h_);
  const long long length = last - first + 1;
  // The usable values' smallest distance; when it is the window's, the weights worked
  // out at the start hold.
  double nearest = INFINITY;
  for (long long i = 0; i < length; ++i)
    if (x[i] == x[i]) nearest = std::min(nearest, distance_[base + static_cast<std::size_t>(i)]);
  if (nearest == nearest_) return Weighted(first, last, n);
  double sum = 0.0, weight = 0.0;
  for (long long i = 0; i < length; ++i) {
    if (x[i] != x[i]) continue;
    const double d = distance_[base + static_cast<std::size_t>(i)];
    const double w = d == nearest ? 1.0 : std::exp2(-((d - nearest) * (d + nearest)) / (half_width_ * half_width_));
    sum += w * x[i];
    weight += w;
  }
  return sum / weight;
}

// The sorted window follows the output scans: scans enter at its front edge and leave
// at its back edge, each at most once.
double ColumnFilter::Median(long long n, long long count) {
  const long long in_end = std::min<long long>(n + h_, count - 1);
  for (; next_in_ <= in_end; ++next_in_) {
    const double v = Held(next_in_);
    if (v == v) sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), v), v);
  }
  for (; next_out_ < n - h_; ++next_out_) {
    const double v = Held(next_out_);
    if (v == v) sorted_.erase(std::lower_bound(sorted_.begin(), sorted_.end(), v));
  }
  const std::size_t m = sorted_.size();
  if (m == 0) return NAN;
  if (m % 2 == 1) return sorted_[m / 2];
  return 0.5 * (sorted_[m / 2 - 1] + sorted_[m / 2]);
}

}  // namespace castflow::kernelsmooth
