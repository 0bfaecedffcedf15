// The fixed-width row reader's form for processors with AVX2: two neighbouring fields of
// their columns' kept shapes read at once. Inside the .cnv layer only (and its tests).
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace castflow {

struct FieldShapeTable;

#if defined(__SSE2__)
// The kept shapes (see FieldShape in cnv_values.cpp) of two neighbouring columns, what
// each step of the reader needs of both side by side, so that it loads as one 32-byte
// vector: the fields' patterns and limits, the digit weights of each step (bytes,
// two-digit lanes, four-digit lanes), the scale of the digits from byte 8 on, the divisor
// 10^decimals and the sign bit; whether both shapes are of plain decimal form (no
// exponent), read the shortest way; and, for a pair with an exponent form, each field's
// power of ten from its upper half (in each 64-bit word, the upper 32 bits apply to the
// field's upper half): its digits kept (plain form) or its exponent taken (exponent form),
// and the exponent's sign and the decimals as (e ^ powerSign) + powerOffset.
struct alignas(32) ShapePair {
  __m128i pattern[2];
  __m128i limits[2];
  __m128i byteWeights[2];
  __m128i pairWeights[2];
  __m128i quadWeights[2];
  std::uint64_t upperScale[2];
  double divisor[2];
  std::uint64_t sign[2];
  std::uint64_t keepUpper[2];
  std::uint64_t exponentBits[2];
  std::uint64_t powerSign[2];
  std::uint64_t powerOffset[2];
  bool plain;
};

// Reads the fields of `row` (nquan fields of 11 bytes) two at a time from field `first`
// on, while both of a pair are of their columns' kept shapes (pairs[i] the shapes of
// columns i and i+1) and give powers of ten a double holds exactly, the pair's second
// column below `paired`.
// Returns the first field not read; the values it gives are the ones the one-field reader
// gives. Only where the processor has AVX2.
[[gnu::visibility("hidden")]] int ReadFieldPairs(const char* row, int nquan, int first, int paired, double* values,
                                                const ShapePair* pairs);

// Reads a fixed-width row of the right length, nquan fields from `row` (columns from
// `count` on sharing the last shape): the pairs from field 0 on, and where they stop,
// ReadFixedRowInPairsFrom. False when the row does not read.
[[gnu::visibility("hidden")]] bool ReadFixedRowInPairs(const char* row, int nquan, double* values,
                                                      const ShapePair* pairs, FieldShapeTable& table, int count);

// The rest of such a row from field `first` on (in cnv_values.cpp): fields of their
// columns' kept shapes two at a time where the pair reader takes them and else one at a
// time; the first other field and the ones after it the longer way, where columns take
// new shapes.
[[gnu::visibility("hidden")]] bool ReadFixedRowInPairsFrom(const char* row, int nquan, double* values,
                                                          FieldShapeTable& table, int count, int first);
#endif

// Whether rows are read two fields at a time: where the processor has AVX2. A test may
// turn it off, and on again only where the processor has it; returns the setting now.
bool SetFieldPairs(bool on);

}  // namespace castflow
