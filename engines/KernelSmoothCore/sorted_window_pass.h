// The one pass that replaces a value of a short sorted window (SortedWindow), for
// vectors of two or four doubles: built into SortedWindow's own forms, and into loops
// built for the wider vectors that replace in many windows one after the other.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/toolbox/vector_types.h"

namespace castflow::kernelsmooth {

// Windows up to this many values are short: a value is replaced in one pass over them
// (or, in a window of less than one vector, by counting); in longer ones the places are
// found by halving and only the values between them move.
constexpr std::size_t kShortWindow = 64;

// Place i with `in` not below `out`, from x = v[i] and next = v[i + 1]. (x > in ? x : in
// is x <= in ? in : x for the held values, never NaN, and one instruction: the greater.)
template <class Values>
inline void PickMovedDown(Values& to, const Values& x, const Values& next, const Values& outs,
                          const Values& ins) {
  to = x < outs ? x : next <= ins ? next : x > ins ? x : ins;
}

// Place i with `in` below `out`, from x = v[i] and before = v[i - 1].
template <class Values>
inline void PickMovedUp(Values& to, const Values& x, const Values& before, const Values& outs,
                        const Values& ins) {
  to = x <= ins || before >= outs ? x : before > ins ? before : ins;
}

// The values one lane on: lane l takes lane l + 1 of `values`, the last lane that of `fill`.
template <class Values>
inline void LanesUp(Values& out, const Values& values, const Values& fill) {
  if constexpr (sizeof(Values) == 2 * sizeof(double)) out = __builtin_shufflevector(values, fill, 1, 2);
  else out = __builtin_shufflevector(values, fill, 1, 2, 3, 4);
}

// The values one lane back: lane l takes lane l - 1 of `values`, the first lane that of `fill`.
template <class Values>
inline void LanesDown(Values& out, const Values& values, const Values& fill) {
  if constexpr (sizeof(Values) == 2 * sizeof(double)) out = __builtin_shufflevector(values, fill, 2, 0);
  else out = __builtin_shufflevector(values, fill, 4, 0, 1, 2);
}

// One vector of the pass with `in` not below `out`: the values at `at` from those at and
// after them (PickMovedDown).
template <class Values>
inline void MoveDownAt(double* at, const Values& outs, const Values& ins) {
  Values x, next, to;
  Load(x, at);
  Load(next, at + 1);
  PickMovedDown(to, x, next, outs, ins);
  std::memcpy(at, &to, sizeof to);
}

// One vector of the pass with `in` below `out`: the values at `at` from those at and
// before them (PickMovedUp).
template <class Values>
inline void MoveUpAt(double* at, const Values& outs, const Values& ins) {
  Values x, before, to;
  Load(x, at);
  Load(before, at - 1);
  PickMovedUp(to, x, before, outs, ins);
  std::memcpy(at, &to, sizeof to);
}

// Replace in one pass over a short window, without finding the places first: each new
// value follows from the old ones at and next to its place. With `in` not below `out`,
// the values from `out`'s place up to `in`'s move down by one, so place i takes
//   v[i] < out ? v[i] : v[i + 1] <= in ? v[i + 1] : v[i] <= in ? in : v[i];
// with `in` below `out` they move up by one, and place i takes
//   v[i] <= in || v[i - 1] >= out ? v[i] : v[i - 1] > in ? v[i - 1] : in,
// a value beyond either end counting as NaN (no comparison holds). The pass runs away from
// the values it still needs; the vector at its far end, which overlaps the one before, is
// worked out before any is stored. At least one vector of values.
template <class Values>
inline void ReplaceInOnePass(double* v, std::size_t m, double out, double in) {
  constexpr std::size_t kWidth = sizeof(Values) / sizeof(double);
  Values outs, ins, nans;
  for (std::size_t l = 0; l < kWidth; ++l) {
    outs[l] = out;
    ins[l] = in;
    nans[l] = NAN;
  }
  if (!(in < out)) {
    Values top, above, last;
    Load(top, v + m - kWidth);
    LanesUp(above, top, nans);  // the last lane's neighbour: NaN
    PickMovedDown(last, top, above, outs, ins);
    std::size_t i = 0;
    for (; i + 2 * kWidth < m; i += 2 * kWidth) {  // two vectors a turn, one after the other
      MoveDownAt(v + i, outs, ins);
      MoveDownAt(v + i + kWidth, outs, ins);
    }
    if (i + kWidth < m) MoveDownAt(v + i, outs, ins);
    std::memcpy(v + m - kWidth, &last, sizeof last);
  } else {
    Values bottom, below, first;
    Load(bottom, v);
    LanesDown(below, bottom, nans);  // the first lane's neighbour: NaN
    PickMovedUp(first, bottom, below, outs, ins);
    std::size_t j = m;
    for (; j > 2 * kWidth; j -= 2 * kWidth) {
      MoveUpAt(v + j - kWidth, outs, ins);
      MoveUpAt(v + j - 2 * kWidth, outs, ins);
    }
    if (j > kWidth) MoveUpAt(v + j - kWidth, outs, ins);
    std::memcpy(v, &first, sizeof first);
  }
}

}  // namespace castflow::kernelsmooth
