// The wide vectors of the filters' inner loops, which have forms for four-wide vectors
// beside the plain two-wide form every x86-64 processor runs.
#pragma once

#include <cstring>

#include "platform/toolbox/processor_features.h"

namespace castflow::kernelsmooth {

// Two and four doubles to a vector, and the lane masks the comparisons of four give.
using Pair = double __attribute__((vector_size(16)));
using Quad = double __attribute__((vector_size(32)));
using QuadCounts = long long __attribute__((vector_size(32)));

// A vector's values from `at` on. (Vectors go by reference: the plain build has no
// registers for the wider ones.)
template <class Values>
[[gnu::always_inline]] inline void Load(Values& x, const double* at) {
  std::memcpy(&x, at, sizeof x);
}

// Which of them the processor has.
using castflow::HasAvx;
using castflow::HasAvx2;

}  // namespace castflow::kernelsmooth
