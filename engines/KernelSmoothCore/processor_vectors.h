// Which wide vectors the processor has, asked once: the filters' inner loops have forms
// for them beside the plain two-wide form every x86-64 processor runs.
#pragma once

#include <cstring>

namespace castflow::kernelsmooth {

// Two and four doubles to a vector, and the lane masks their comparisons give.
using Pair = double __attribute__((vector_size(16)));
using PairCounts = long long __attribute__((vector_size(16)));
using Quad = double __attribute__((vector_size(32)));
using QuadCounts = long long __attribute__((vector_size(32)));

// A vector's values from `at` on. (Vectors go by reference: the plain build has no
// registers for the wider ones.)
template <class Values>
[[gnu::always_inline]] inline void Load(Values& x, const double* at) {
  std::memcpy(&x, at, sizeof x);
}

// Four doubles to a vector.
inline bool HasAvx() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
  return has;
}

// Four doubles to a vector, with four-wide integer arithmetic too.
inline bool HasAvx2() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has;
}

}  // namespace castflow::kernelsmooth
