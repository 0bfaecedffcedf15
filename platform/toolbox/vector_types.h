// The one way wide code is written: vectors of doubles, each lane through the operations
// of the double, so with its rounding. Two to a vector, which every x86-64 processor runs;
// four in code built for four-wide vectors, run only where HasAvx (processor_features.h).
#pragma once

#include <cstring>

#include "platform/toolbox/processor_features.h"

namespace castflow {

// Two and four doubles to a vector, and the lane masks their comparisons give.
using Pair = double __attribute__((vector_size(16)));
using Quad = double __attribute__((vector_size(32)));
using PairLanes = long long __attribute__((vector_size(16)));
using QuadLanes = long long __attribute__((vector_size(32)));

// Marks a function of a four-wide form: built for processors with four-wide vectors
// (AVX), called only where HasAvx. The one way the suite chooses an instruction set.
#define CASTFLOW_FOUR_WIDE_FORM __attribute__((target("avx")))

// A vector's values from `at` on. (Vectors go by reference: the plain build has no
// registers for the wider ones.)
template <class Values>
inline void Load(Values& x, const double* at) { std::memcpy(&x, at, sizeof x); }

}  // namespace castflow
