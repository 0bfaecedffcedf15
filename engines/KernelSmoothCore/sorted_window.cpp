#include "engines/KernelSmoothCore/sorted_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/KernelSmoothCore/processor_vectors.h"

namespace castflow::kernelsmooth {

namespace {

// Moves k values from `from` to `to` (the runs may overlap): a few one by one, more as
// one block.
void Move(double* to, const double* from, std::size_t k) {
  if (k > 8) {
    std::memmove(to, from, k * sizeof(double));
  } else if (to < from) {
    for (std::size_t i = 0; i < k; ++i) to[i] = from[i];
  } else {
    for (std::size_t i = k; i > 0; --i) to[i - 1] = from[i - 1];
  }
}

// The first of the m sorted values v for which `before` no longer holds, by halving
// without branches: the range still holding the place shrinks from the top or moves up
// by a choice of pointers, whatever the comparisons give.
template <class Before>
std::size_t FirstNotBefore(const double* v, std::size_t m, Before before) {
  if (m == 0) return 0;
  const double* base = v;
  for (std::size_t n = m; n > 1;) {
    const std::size_t half = n / 2;
    base = before(base[half]) ? base + half : base;
    n -= half;
  }
  return static_cast<std::size_t>(base - v) + before(*base);
}

// Where `out` leaves and `in` enters (`out` still held): the first value not below
// `out`, the first above `in`.
struct Places {
  std::size_t at, place;
};

// Both places by one halving: the two ranges are of the same length at every step.
Places HalvePlaces(const double* v, std::size_t m, double out, double in) {
  const double* low = v;
  const double* up = v;
  for (std::size_t n = m; n > 1;) {
    const std::size_t half = n / 2;
    low = low[half] < out ? low + half : low;
    up = !(in < up[half]) ? up + half : up;
    n -= half;
  }
  return {static_cast<std::size_t>(low - v) + (*low < out), static_cast<std::size_t>(up - v) + !(in < *up)};
}

// Both places by counting the values below `out` and those not above `in`, in one pass
// without branches: a comparison of vectors of doubles (Values) gives -1 where it holds,
// taken from Counts. For short windows, where it is quicker than halving, whose steps
// wait on each other.
template <class Values, class Counts>
[[gnu::always_inline]] inline Places CountPlaces(const double* v, std::size_t m, double out, double in) {
  constexpr int kWidth = sizeof(Values) / sizeof(double);
  Values outs, ins;
  for (int l = 0; l < kWidth; ++l) {
    outs[l] = out;
    ins[l] = in;
  }
  Counts below = {}, upTo = {};
  std::size_t i = 0;
  for (; i + kWidth <= m; i += kWidth) {
    Values x;
    std::memcpy(&x, v + i, sizeof x);
    below -= x < outs;
    upTo -= x <= ins;
  }
  Places p{0, 0};
  for (int l = 0; l < kWidth; ++l) {
    p.at += static_cast<std::size_t>(below[l]);
    p.place += static_cast<std::size_t>(upTo[l]);
  }
  for (; i < m; ++i) {
    p.at += v[i] < out;
    p.place += v[i] <= in;
  }
  return p;
}

Places CountPlacesInPairs(const double* v, std::size_t m, double out, double in) {
  using Pair = double __attribute__((vector_size(16)));
  using Counts = long long __attribute__((vector_size(16)));
  return CountPlaces<Pair, Counts>(v, m, out, in);
}

__attribute__((target("avx2"))) Places CountPlacesInFours(const double* v, std::size_t m, double out, double in) {
  using Quad = double __attribute__((vector_size(32)));
  using Counts = long long __attribute__((vector_size(32)));
  return CountPlaces<Quad, Counts>(v, m, out, in);
}

// Windows up to this many values are counted, longer ones halved.
constexpr std::size_t kCountedWindow = 64;

Places FindPlaces(const double* v, std::size_t m, double out, double in) {
  static const auto count = HasAvx2() ? CountPlacesInFours : CountPlacesInPairs;
  return m <= kCountedWindow ? count(v, m, out, in) : HalvePlaces(v, m, out, in);
}

}  // namespace

SortedWindow::SortedWindow(std::size_t capacity)
    : store_(3 * capacity + 2, 0.0), begin_((3 * capacity + 2) / 2) {}

std::size_t SortedWindow::LowerBound(double x) const {
  return FirstNotBefore(data(), size_, [x](double y) { return y < x; });
}

std::size_t SortedWindow::UpperBound(double x) const {
  return FirstNotBefore(data(), size_, [x](double y) { return !(x < y); });
}

void SortedWindow::Replace(double out, double in) {
  double* v = &store_[begin_];
  const std::size_t m = size_;
  // A window of values rising (falling) with the scans: the least (greatest) value
  // leaves and the new one goes after (before) all others.
  if (out == v[0] && !(in < v[m - 1])) {
    if (begin_ + m == store_.size()) Recentre();
    store_[begin_ + m] = in;
    ++begin_;
    return;
  }
  if (out == v[m - 1] && in < v[0] && (m == 1 || v[m - 2] < out)) {
    if (begin_ == 0) Recentre();
    --begin_;
    store_[begin_] = in;
    return;
  }
  const auto [at, place] = FindPlaces(v, m, out, in);
  if (place > at) {
    for (std::size_t i = at; i + 1 < place; ++i) v[i] = v[i + 1];
    v[place - 1] = in;
  } else {
    for (std::size_t i = at; i > place; --i) v[i] = v[i - 1];
    v[place] = in;
  }
}

void SortedWindow::InsertAt(std::size_t place, double in) {
  const std::size_t m = size_;
  const bool front = place < m - place;
  if (front ? begin_ == 0 : begin_ + m == store_.size()) Recentre();
  double* v = &store_[begin_];
  if (front) {
    Move(v - 1, v, place);
    --begin_;
  } else {
    Move(v + place + 1, v + place, m - place);
  }
  store_[begin_ + place] = in;
  ++size_;
}

void SortedWindow::EraseAt(std::size_t at) {
  const std::size_t m = size_;
  double* v = &store_[begin_];
  if (at < m - 1 - at) {
    Move(v + 1, v, at);
    ++begin_;
  } else {
    Move(v + at, v + at + 1, m - 1 - at);
  }
  --size_;
}

void SortedWindow::Recentre() {
  const std::size_t begin = (store_.size() - size_) / 2;
  std::memmove(&store_[begin], &store_[begin_], size_ * sizeof(double));
  begin_ = begin;
}

}  // namespace castflow::kernelsmooth
