// The wide vectors of loops that work several doubles side by side: two to a vector, which
// every x86-64 processor runs, and four, for the processors that have them
// (processor_features.h asks which). Each lane takes the operations of the double.
#pragma once

#include <cstring>

#include "platform/toolbox/processor_features.h"

namespace castflow {

// Two and four doubles to a vector, and the lane masks their comparisons give.
using Pair = double __attribute__((vector_size(16)));
using Quad = double __attribute__((vector_size(32)));
using PairLanes = long long __attribute__((vector_size(16)));
using QuadLanes = long long __attribute__((vector_size(32)));

// A vector's values from `at` on. (Vectors go by reference: the plain build has no
// registers for the wider ones.)
template <class Values>
[[gnu::always_inline]] inline void Load(Values& x, const double* at) {
  std::memcpy(&x, at, sizeof x);
}

}  // namespace castflow
