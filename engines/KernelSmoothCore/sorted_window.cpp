#include "engines/KernelSmoothCore/sorted_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/KernelSmoothCore/sorted_window_pass.h"
#include "platform/toolbox/vector_types.h"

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

// Both places by counting the values below `out` and those not above `in`, without
// branches: for the windows shorter than one vector, where the one pass does not go.
Places CountPlaces(const double* v, std::size_t m, double out, double in) {
  Places p{0, 0};
  for (std::size_t i = 0; i < m; ++i) {
    p.at += v[i] < out;
    p.place += v[i] <= in;
  }
  return p;
}

// Moves the k values after `to` down by one place: to[i] = to[i + 1], i < k. A vector
// at a time from the bottom up; the top vector is taken before any is stored, so that it
// can overlap the last one moved.
template <class Values>
void ShiftDown(double* to, std::size_t k) {
  constexpr std::size_t kWidth = sizeof(Values) / sizeof(double);
  if (k < kWidth) {
    for (std::size_t i = 0; i < k; ++i) to[i] = to[i + 1];
    return;
  }
  Values top;
  std::memcpy(&top, to + k + 1 - kWidth, sizeof top);
  for (std::size_t i = 0; i + kWidth < k; i += kWidth) {
    Values x;
    std::memcpy(&x, to + i + 1, sizeof x);
    std::memcpy(to + i, &x, sizeof x);
  }
  std::memcpy(to + k - kWidth, &top, sizeof top);
}

// Moves the k values from `from` up by one place: from[i + 1] = from[i], i < k. A vector
// at a time from the top down, the bottom vector taken first.
template <class Values>
void ShiftUp(double* from, std::size_t k) {
  constexpr std::size_t kWidth = sizeof(Values) / sizeof(double);
  if (k < kWidth) {
    for (std::size_t i = k; i > 0; --i) from[i] = from[i - 1];
    return;
  }
  Values bottom;
  std::memcpy(&bottom, from, sizeof bottom);
  for (std::size_t j = k; j > kWidth; j -= kWidth) {
    Values x;
    std::memcpy(&x, from + j - kWidth, sizeof x);
    std::memcpy(from + j - kWidth + 1, &x, sizeof x);
  }
  std::memcpy(from + 1, &bottom, sizeof bottom);
}

// `out` leaves from place p.at and `in` enters at p.place (both counted in the window
// still holding `out`); the values between move by one.
template <class Values>
void MoveBetween(double* v, Places p, double in) {
  if (p.place > p.at) {
    ShiftDown<Values>(v + p.at, p.place - 1 - p.at);
    v[p.place - 1] = in;
  } else {
    ShiftUp<Values>(v + p.place, p.at - p.place);
    v[p.place] = in;
  }
}

// Replace by finding both places first, then moving the values between them.
template <class Values>
void ReplaceFound(double* v, std::size_t m, double out, double in) {
  const Places p = m <= kShortWindow ? CountPlaces(v, m, out, in) : HalvePlaces(v, m, out, in);
  MoveBetween<Values>(v, p, in);
}

constexpr std::size_t kOnePassFrom = 2;  // one vector

}  // namespace

SortedWindow::SortedWindow(std::size_t capacity)
    : store_(3 * capacity + 2, 0.0), begin_((3 * capacity + 2) / 2) {}

std::size_t SortedWindow::LowerBound(double x) const {
  return FirstNotBefore(data(), size_, [x](double y) { return y < x; });
}

std::size_t SortedWindow::UpperBound(double x) const {
  return FirstNotBefore(data(), size_, [x](double y) { return !(x < y); });
}

void SortedWindow::ReplaceBetween(double* v, std::size_t m, double out, double in) {
  if (m >= kOnePassFrom && m <= kShortWindow) {
    ReplaceInOnePass<Pair>(v, m, out, in);
  } else {
    ReplaceFound<Pair>(v, m, out, in);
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
