// Compiled for processors with AVX2 (see CMakeLists.txt) and called only where the
// processor has it: two fields of a fixed-width row worked on as one 32-byte vector, with
// the integer and floating-point operations the one-field reader does, lane by lane.
// Call no inline function or template of a header here (the intrinsics aside): the AVX2
// copy of it this file could emit may be the one the linker keeps for every caller, on
// any processor. A header's constants are safe.
#include "framework/cnv/field_pairs.h"

#include <immintrin.h>

#include "framework/cnv/cnv_format.h"
#include "framework/variables/exact_powers_of_ten.h"

namespace castflow {

namespace {


// What a pair of columns keeps for one step, as one vector.
[[gnu::always_inline]] inline __m256i Both(const __m128i* two) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(two));
}

inline __m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
inline __m128i Load(const std::uint64_t* two) { return _mm_load_si128(reinterpret_cast<const __m128i*>(two)); }

// Fields i and i+1, their 11 bytes first in the two halves of `fields`: false, nothing
// written, when either is not of its column's kept shape, or its power of ten is not one
// a double holds exactly.
[[gnu::always_inline]] inline bool ReadPair(__m256i fields, const ShapePair& shapes, __m128d twoTo52, double* values) {
  const __m256i limits = Both(shapes.limits);
  const __m256i t = _mm256_xor_si256(fields, Both(shapes.pattern));
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(t, limits), limits)) != -1) return false;
  // Digits to two-digit lanes, to four-digit lanes, to the eight digits up to byte 7 and
  // the ones behind them; the other bytes of a field of its shape are 0 in t.
  const __m256i twos = _mm256_maddubs_epi16(t, Both(shapes.byteWeights));
  const __m256i fours = _mm256_madd_epi16(twos, Both(shapes.pairWeights));
  const __m256i eights = _mm256_madd_epi16(_mm256_packs_epi32(fours, fours), Both(shapes.quadWeights));
  // Both fields' two halves in one 128-bit vector: lower, upper, lower, upper.
  const __m128i halves = _mm256_castsi256_si128(_mm256_permute4x64_epi64(eights, 0x08));
  const __m128i scaled = _mm_mul_epu32(halves, Load(shapes.upperScale));
  const __m128d sign = _mm_castsi128_pd(Load(shapes.sign));
  // The integers are below 2^52: set in the mantissa of 2^52 (twoTo52), and 2^52 taken
  // off again, they are the exact doubles.
  auto exact = [twoTo52](__m128i digits) {
    return _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(digits, _mm_castpd_si128(twoTo52))), twoTo52);
  };
  if (shapes.plain) [[likely]] {
    const __m128d whole = exact(_mm_add_epi64(scaled, _mm_srli_epi64(halves, 32)));
    _mm_storeu_pd(values, _mm_xor_pd(_mm_div_pd(whole, _mm_load_pd(shapes.divisor)), sign));
    return true;
  }
  // An exponent form: its upper half is its exponent, its lower half all its digits.
  const __m128d whole = exact(_mm_add_epi64(scaled, _mm_srli_epi64(_mm_and_si128(halves, Load(shapes.keepUpper)), 32)));
  const __m128i exponents = _mm_and_si128(halves, Load(shapes.exponentBits));
  const __m128i powers = _mm_add_epi32(_mm_xor_si128(exponents, Load(shapes.powerSign)), Load(shapes.powerOffset));
  const __m128i beyond = _mm_or_si128(_mm_cmpgt_epi32(powers, _mm_set1_epi32(kLargestExactPowerOfTen)),
                                      _mm_cmpgt_epi32(_mm_set1_epi32(-kLargestExactPowerOfTen), powers));
  if (_mm_movemask_epi8(beyond) != 0) return false;
  // 10^p, rounded once: times 10^p for p >= 0, else divided by 10^-p (the other 1).
  const __m128i both = _mm_shuffle_epi32(powers, 0xFD);  // lanes 1 and 3 first
  const __m128i zero = _mm_setzero_si128();
  auto power = [zero](__m128i k) {
    const __m128d every = _mm_castsi128_pd(_mm_cmpeq_epi32(zero, zero));
    return _mm_mask_i32gather_pd(_mm_castsi128_pd(zero), kExactPowersOfTen, k, every, 8);
  };
  const __m128d times = power(_mm_max_epi32(both, zero));
  const __m128d divisor = power(_mm_max_epi32(_mm_sub_epi32(zero, both), zero));
  _mm_storeu_pd(values, _mm_xor_pd(_mm_div_pd(_mm_mul_pd(whole, times), divisor), sign));
  return true;
}

// ReadFieldPairs, inline for the whole row's reader too.
[[gnu::always_inline]] inline int ReadPairsFrom(const char* row, int nquan, int first, int paired, double* values,
                                               const ShapePair* pairs) {
  __m128d twoTo52 = _mm_castsi128_pd(_mm_set1_epi64x(0x4330000000000000));
  asm("" : "+x"(twoTo52));  // kept in its register, not made again for every pair
  // The pairs before the last field, whose 16-byte loads stay inside the row; the loop
  // steps pointers only, and the field it stopped at follows from them.
  const int end = nquan - 1 < paired ? nquan - 1 : paired;
  const ShapePair* shapes = pairs + first;
  const ShapePair* const last = pairs + (end > 0 ? end - 1 : 0);  // the pairs start before this one
  const char* field = row + static_cast<std::ptrdiff_t>(first) * kValueWidth;
  double* to = values + first;
  for (; shapes < last; shapes += 2, field += 2 * kValueWidth, to += 2) {
    const __m256i fields = _mm256_inserti128_si256(_mm256_castsi128_si256(Load(field)), Load(field + kValueWidth), 1);
    if (!ReadPair(fields, *shapes, twoTo52, to)) return static_cast<int>(shapes - pairs);
  }
  int i = static_cast<int>(shapes - pairs);
  // The pair that ends the row: its last field from the 16 bytes that end with it.
  if (i + 2 == nquan && i + 1 < paired) {
    const __m128i lastField = _mm_srli_si128(Load(field + 2 * kValueWidth - 16), 16 - kValueWidth);
    const __m256i fields = _mm256_inserti128_si256(_mm256_castsi128_si256(Load(field)), lastField, 1);
    if (ReadPair(fields, pairs[i], twoTo52, &values[i])) i += 2;
  }
  return i;
}

}  // namespace

int ReadFieldPairs(const char* row, int nquan, int first, int paired, double* values, const ShapePair* pairs) {
  return ReadPairsFrom(row, nquan, first, paired, values, pairs);
}

bool ReadFixedRowInPairs(const char* row, int nquan, double* values, const ShapePair* pairs, FieldShapeTable& table,
                         int count) {
  const int next = ReadPairsFrom(row, nquan, 0, nquan < count ? nquan : count, values, pairs);
  return next == nquan || ReadFixedRowInPairsFrom(row, nquan, values, table, count, next);
}

}  // namespace castflow
