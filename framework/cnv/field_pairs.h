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
// The kept shapes (see FieldShape in cnv_values.cpp) of two neighbouring columns side by
// side: each member holds the first column's part, then the second's, so that what a step
// of the reader needs of both loads as one vector.
struct alignas(32) ShapePair {
  // What the two fields must look like.
  __m128i pattern[2];
  __m128i limits[2];
  // The digit weights of each step: bytes to two-digit lanes, to four-digit lanes, to the
  // digits up to byte 7 and the ones behind them.
  __m128i byteWeights[2];
  __m128i pairWeights[2];
  __m128i quadWeights[2];
  // The scale of the digits from byte 8 on, the divisor 10^decimals, the value's sign bit.
  std::uint64_t upperScale[2];
  double divisor[2];
  std::uint64_t sign[2];
  // For a pair with an exponent form, each field's power of ten comes from its upper half;
  // in each 64-bit word the upper 32 bits apply to that half. keepUpper keeps it as digits
  // (plain form), exponentBits takes it as the exponent (exponent form), and the power is
  // (exponent ^ powerSign) + powerOffset: the exponent's sign and the decimals.
  std::uint64_t keepUpper[2];
  std::uint64_t exponentBits[2];
  std::uint64_t powerSign[2];
  std::uint64_t powerOffset[2];
  // Both shapes of plain decimal form (no exponent): read the shortest way.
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
