#include "engines/KernelSmoothCore/column_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace castflow::kernelsmooth {

ColumnFilter::ColumnFilter(int column, const CKernelSmoothParam& param, double interval, long ringScans)
    : column_(column),
      type_(param.FilterType),
      h_(param.WindowSize / 2),
      kind_(type_ == FILTER_BOXCAR                   ? FilterKind::kBoxcar
            : type_ == FILTER_TRIANGLE && h_ % 2 == 0 ? FilterKind::kTriangle
            : type_ == FILTER_MEDIAN                 ? FilterKind::kMedian
                                                     : FilterKind::kWeighted),
      ring_size_(ringScans),
      entering_(static_cast<std::size_t>(h_)),
      leaving_(static_cast<std::size_t>(ringScans - 1 - h_)),
      ring_(static_cast<std::size_t>(2 * ringScans), 0.0),
      half_width_(param.HalfWidth),
      sorted_(type_ == FILTER_MEDIAN ? static_cast<std::size_t>(2 * h_ + 1) : 0),
      carried_divisor_(type_ == FILTER_BOXCAR ? 2.0 * h_ + 1.0 : (h_ + 1.0) * (h_ + 1.0)) {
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
    for (int k = -h; k <= h; ++k)
      if (distance_[static_cast<std::size_t>(k + h)] == nearest_) nearest_k_.push_back(k);
    for (std::size_t i = 0; i < weights_.size(); ++i) {
      const double d = distance_[i];
      // (d² - d*²)/hw², written so that hw = 0 gives 0 for the nearest and +inf for the rest.
      weights_[i] = d == nearest_ ? 1.0 : std::exp2(-((d - nearest_) * (d + nearest_)) / (half_width_ * half_width_));
    }
  }
  normalised_ = NormalisedWeights();
}

std::vector<double> ColumnFilter::NormalisedWeights() const {
  double sum = 0.0;
  for (double w : weights_) sum += w;
  std::vector<double> normalised = weights_;
  for (double& w : normalised) w /= sum;
  return normalised;
}

double ColumnFilter::PartWindow(long long n, long long slot, long long count) {
  const long long first = std::max<long long>(n - h_, 0);
  const long long last = std::min<long long>(n + h_, count - 1);
  const double* x = Run(first, n, slot);
  if (type_ == FILTER_GAUSSIAN) return Gaussian(x, first, last, n);
  return Weighted(x, first, last, n);
}

double ColumnFilter::CarriedAfresh(long long n, long long slot) {
  SumAfresh(n, slot);
  carried_n_ = n;
  return (type_ == FILTER_BOXCAR ? window_sum_ : triangle_sum_).Total() / carried_divisor_;
}

void ColumnFilter::SumAfresh(long long n, long long slot) {
  const int h = h_;
  window_sum_ = triangle_sum_ = left_sum_ = right_sum_ = CompensatedSum();
  for (int k = -h; k <= h; ++k) {
    const double v = Held(n + k, n, slot);
    if (type_ == FILTER_BOXCAR) {
      window_sum_.Add(v);
    } else {
      (k <= 0 ? left_sum_ : right_sum_).Add(v);
      triangle_sum_.AddProduct(h + 1.0 - std::abs(k), v);
    }
  }
}

// Sum of w·x over the usable values of scans first..last, divided by the sum of their w.
// Four partial sums keep the additions independent of each other.
double ColumnFilter::Weighted(const double* x, long long first, long long last, long long n) {
  const long long length = last - first + 1;
  const double* w = &weights_[static_cast<std::size_t>(first - n + h_)];
  // An unusable value (NaN) gets weight 0: u is 1 or 0, and x·u would still be NaN, so the
  // value is chosen, not multiplied.
  double sum[4] = {0.0, 0.0, 0.0, 0.0}, weight[4] = {0.0, 0.0, 0.0, 0.0};
  long long i = 0;
  for (; i + 4 <= length; i += 4) {
    for (int j = 0; j < 4; ++j) {
      const double v = x[i + j];
      const double u = v == v ? w[i + j] : 0.0;
      sum[j] += u * (v == v ? v : 0.0);
      weight[j] += u;
    }
  }
  for (; i < length; ++i) {
    const double v = x[i];
    const double u = v == v ? w[i] : 0.0;
    sum[0] += u * (v == v ? v : 0.0);
    weight[0] += u;
  }
  return ((sum[0] + sum[1]) + (sum[2] + sum[3])) / ((weight[0] + weight[1]) + (weight[2] + weight[3]));
}

double ColumnFilter::Gaussian(const double* x, long long first, long long last, long long n) {
  const std::size_t base = static_cast<std::size_t>(first - n + h_);
  const long long length = last - first + 1;
  // When a scan at the window's smallest distance is usable, the weights worked out at
  // the start hold.
  for (int k : nearest_k_) {
    const long long i = n + k - first;
    if (i >= 0 && i < length && x[i] == x[i]) return Weighted(x, first, last, n);
  }
  double nearest = INFINITY;
  for (long long i = 0; i < length; ++i)
    if (x[i] == x[i]) nearest = std::min(nearest, distance_[base + static_cast<std::size_t>(i)]);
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
// at its back edge, each at most once (the steady state, one in and one out, is ValueOf's).
// It holds the window of scan n - 1 as it was cut then: scan n - 1 was given out once
// scan n - 1 + h had been read, or the file had ended; none before scan 0.
double ColumnFilter::Median(long long n, long long slot, long long count) {
  long long next_in = n == 0 ? 0 : std::min<long long>(n + h_, count);  // the first not entered
  long long next_out = std::max<long long>(n - 1 - h_, 0);             // the first not left
  const long long in_end = std::min<long long>(n + h_, count - 1);
  for (; next_in <= in_end; ++next_in) {
    const double v = Held(next_in, n, slot);
    if (next_out < n - h_) {
      Replace(Held(next_out++, n, slot), v);
    } else if (v == v) {
      sorted_.Insert(v);
    }
  }
  for (; next_out < n - h_; ++next_out) Replace(Held(next_out, n, slot), NAN);
  return sorted_.Median();
}

}  // namespace castflow::kernelsmooth
