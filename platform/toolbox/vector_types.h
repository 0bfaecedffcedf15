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
// The same mark on every function declared between the two: for a file's own copies of
// functions a four-wide form calls with four-wide vectors (a call between a function built
// for AVX and one that is not cannot pass them).
#if defined(__clang__)
#define CASTFLOW_FOUR_WIDE_FORMS_BEGIN _Pragma("clang attribute push(__attribute__((target(\"avx\"))), apply_to = function)")
#define CASTFLOW_FOUR_WIDE_FORMS_END _Pragma("clang attribute pop")
#else
#define CASTFLOW_FOUR_WIDE_FORMS_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx\")")
#define CASTFLOW_FOUR_WIDE_FORMS_END _Pragma("GCC pop_options")
#endif

// A vector's values from `at` on. (Vectors go by reference: the plain build has no
// registers for the wider ones.)
template <class Values>
inline void Load(Values& x, const double* at) { std::memcpy(&x, at, sizeof x); }

}  // namespace castflow
