#include "engines/KernelSmoothCore/column_filter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace castflow::kernelsmooth {

ColumnFilter::ColumnFilter(int column, const CKernelSmoothParam& param, double interval, long ringScans)
    : column_(column),
      type_(param.FilterType),
      h_(param.WindowSize / 2),
      carried_(type_ == FILTER_BOXCAR || (type_ == FILTER_TRIANGLE && h_ % 2 == 0)),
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

void ColumnFilter::Load(long long, long long slot, double value) {
  const double old = ring_[static_cast<std::size_t>(slot)];
  unusable_held_ += (value != value) - (old != old);
  ring_[static_cast<std::size_t>(slot)] = value;
  ring_[static_cast<std::size_t>(slot + ring_size_)] = value;
}

std::vector<double> ColumnFilter::NormalisedWeights() const {
  double sum = 0.0;
  for (double w : weights_) sum += w;
  std::vector<double> normalised = weights_;
  for (double& w : normalised) w /= sum;
  return normalised;
}

double ColumnFilter::Value(long long n, long long slot, long long count) {
  if (type_ == FILTER_MEDIAN) return Median(n, slot, count);
  const long long first = std::max<long long>(n - h_, 0);
  const long long last = std::min<long long>(n + h_, count - 1);
  if (carried_ && unusable_held_ == 0 && last - first == 2LL * h_) return Carried(n, slot);
  const double* x = Run(first, n, slot);
  if (type_ == FILTER_GAUSSIAN) return Gaussian(x, first, last, n);
  return Weighted(x, first, last, n);
}

double ColumnFilter::Carried(long long n, long long slot) {
  const int h = h_;
  bool fine = false;
  if (carried_n_ == n - 1) {
    // The ring still holds scan n - 1 - h, the one that leaves.
    const double in = Held(n + h, n, slot), out = Held(n - 1 - h, n, slot);
    if (type_ == FILTER_BOXCAR) {
      window_sum_.Add(in);
      window_sum_.Add(-out);
      fine = window_sum_.Fine();
    } else {
      const double centre = Held(n, n, slot);
      right_sum_.Add(in);  // now n .. n + h
      triangle_sum_.Add(right_sum_);
      triangle_sum_.Subtract(left_sum_);  // still n - 1 - h .. n - 1
      right_sum_.Add(-centre);
      left_sum_.Add(centre);
      left_sum_.Add(-out);
      fine = triangle_sum_.Fine() && left_sum_.Fine() && right_sum_.Fine();
    }
  }
  if (!fine) SumAfresh(n, slot);
  carried_n_ = n;
  const double count = 2.0 * h + 1.0, top = h + 1.0;
  return type_ == FILTER_BOXCAR ? window_sum_.Total() / count : triangle_sum_.Total() / (top * top);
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
  if (unusable_held_ == 0 && length == 2LL * h_ + 1) {
    // A full window with every value usable: the normalised weights.
    const double* w = normalised_.data();
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    long long i = 0;
    for (; i + 4 <= length; i += 4)
      for (int j = 0; j < 4; ++j) sum[j] += w[i + j] * x[i + j];
    for (; i < length; ++i) sum[0] += w[i] * x[i];
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
  }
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
// at its back edge, each at most once. In the steady state one value leaves as one
// enters, and the values between the two places shift by one.
double ColumnFilter::Median(long long n, long long slot, long long count) {
  const long long in_end = std::min<long long>(n + h_, count - 1);
  for (; next_in_ <= in_end; ++next_in_) {
    const double v = Held(next_in_, n, slot);
    if (next_out_ < n - h_) {
      Replace(Held(next_out_++, n, slot), v);
    } else if (v == v) {
      sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), v), v);
    }
  }
  for (; next_out_ < n - h_; ++next_out_) Replace(Held(next_out_, n, slot), NAN);
  const std::size_t m = sorted_.size();
  if (m == 0) return NAN;
  if (m % 2 == 1) return sorted_[m / 2];
  return 0.5 * (sorted_[m / 2 - 1] + sorted_[m / 2]);
}

// Takes `out` from the sorted values and puts `in` there; NaN stands for no value.
void ColumnFilter::Replace(double out, double in) {
  if (out != out) {
    if (in == in) sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), in), in);
    return;
  }
  if (in == in && sorted_.size() <= kShortWindow) {
    ReplaceInShort(out, in);
    return;
  }
  auto at = std::lower_bound(sorted_.begin(), sorted_.end(), out);
  if (in != in) {
    sorted_.erase(at);
    return;
  }
  // Shift the values between the two places by one, towards where `out` was.
  const auto place = std::upper_bound(sorted_.begin(), sorted_.end(), in);
  if (place > at) {
    std::move(at + 1, place, at);
    *(place - 1) = in;
  } else {
    std::move_backward(place, at, at + 1);
    *place = in;
  }
}

// Replace for a short window: both places are counted in one pass without branches (the
// same places the binary searches find: the first value not below `out`, the first above
// `in`), and the few values between them shifted one by one rather than by a block move.
void ColumnFilter::ReplaceInShort(double out, double in) {
  double* v = sorted_.data();
  const std::size_t m = sorted_.size();
  // Two values at a time: a comparison of pairs gives -1 where it holds.
  using Pair = double __attribute__((vector_size(16)));
  using Counts = long long __attribute__((vector_size(16)));
  const Pair outs = {out, out}, ins = {in, in};
  Counts below = {0, 0}, upTo = {0, 0};
  std::size_t i = 0;
  for (; i + 2 <= m; i += 2) {
    Pair x;
    std::memcpy(&x, v + i, sizeof x);
    below -= x < outs;
    upTo -= x <= ins;
  }
  std::size_t at = static_cast<std::size_t>(below[0] + below[1]);
  std::size_t place = static_cast<std::size_t>(upTo[0] + upTo[1]);
  for (; i < m; ++i) {
    at += v[i] < out;
    place += v[i] <= in;
  }
  if (place > at) {
    for (std::size_t i = at; i + 1 < place; ++i) v[i] = v[i + 1];
    v[place - 1] = in;
  } else {
    for (std::size_t i = at; i > place; --i) v[i] = v[i - 1];
    v[place] = in;
  }
}

}  // namespace castflow::kernelsmooth
