// The digits of the two value text forms of a .cnv row, written straight into the
// 11-character field: "%11.Nf" and "%.Ne" with a two-digit exponent, right-aligned. The
// value is scaled to a whole number by exact powers of ten and its digits are taken two at
// a time from a table. Where the scaled value lies too close to a rounding half for the
// scaling to decide it as printf does (or the text would not be 11 characters), a writer
// declines and returns 0: the caller then prints the value the long way. Always inlined:
// the row writers call them once for every value, and a call would cost as much again.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/variables/exact_powers_of_ten.h"

namespace castflow::value_text {

inline constexpr int kWidth = 11;  // every value text of a .cnv row

// A scaled value whose fraction lies this close to one half is left to the long way. The
// scaling errs by far less: below 1e-6 for the fixed form (scaled values below 1e10), below
// 1e-8 for the exponent form (below 1e7, at most two roundings).
inline constexpr double kHalfMargin = 1e-5;

// The largest magnitudes the fixed writer takes, by number of decimals (0 to 7): the value
// in units of its last decimal stays at or below 1e10.
inline constexpr double kFixedLimits[] = {1e10, 1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3};

// Two decimal digits per table entry: "00" to "99".
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

[[gnu::always_inline]] inline void WriteDigitPair(unsigned pair, char* out) { std::memcpy(out, kDigitPairs + 2 * pair, 2); }

// Ten digits of a number below 1e10, leading zeros included.
[[gnu::always_inline]] inline void WriteTenDigits(std::uint64_t number, char* out) {
  const auto high = static_cast<unsigned>(number / 100000000);
  const auto low = static_cast<std::uint32_t>(number % 100000000);
  const std::uint32_t upper = low / 10000;
  const std::uint32_t lower = low % 10000;
  WriteDigitPair(high, out);
  WriteDigitPair(upper / 100, out + 2);
  WriteDigitPair(upper % 100, out + 4);
  WriteDigitPair(lower / 100, out + 6);
  WriteDigitPair(lower % 100, out + 8);
}

// printf("%11.Nf") of value (n 0 to 7), zero-terminated; returns 11, or 0 when it declines
// (not finite, beyond kFixedLimits, next to a rounding half, wider than 11 characters).
// out has room for 20 bytes; what follows the terminator is scratch.
[[gnu::always_inline]] inline int WriteFixed(double value, int n, char* out) {
  const double a = std::fabs(value);
  if (!(a <= kFixedLimits[n])) return 0;
  // The value in units of the last decimal, rounded as printf rounds the exact binary value.
  const double scaled = a * kExactPowersOfTen[n];
  auto units = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));  // the signed cast is one instruction
  const double fraction = scaled - static_cast<double>(units);
  if (std::fabs(fraction - 0.5) < kHalfMargin) return 0;
  if (fraction > 0.5) ++units;
  if (units >= 10000000000u) return 0;
  // Ten digits fill the field with the point; without decimals they follow one blank.
  const int point = kWidth - 1 - n;  // the place of the point
  if (n > 0) {
    char digits[18] = {};
    WriteTenDigits(units, digits);
    std::memcpy(out, digits, 10);
    std::memcpy(out + point + 1, digits + point, 8);  // n decimals, then scratch
    out[point] = '.';
  } else {
    out[0] = ' ';
    WriteTenDigits(units, out + 1);
  }
  // Blanks for the leading zeros of the whole part, which keeps at least one digit: eight
  // places at a time, a '0' (0x30) turned into ' ' (0x20) by clearing one bit.
  const int first = n > 0 ? 0 : 1;
  const int zerosAllowed = (n > 0 ? point - 1 : kWidth - 1) - first;  // 9 at most
  int zeros = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t eight;
    std::memcpy(&eight, out + first, 8);
    const std::uint64_t differs = eight ^ 0x3030303030303030u;
    zeros = differs == 0 ? 8 : std::countr_zero(differs) / 8;
    if (zeros > zerosAllowed) zeros = zerosAllowed;
    const std::uint64_t blanked = zeros >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * zeros)) - 1;
    eight &= ~(blanked & 0x1010101010101010u);
    std::memcpy(out + first, &eight, 8);
    if (zeros == 8 && zerosAllowed > 8 && out[first + 8] == '0') out[first + zeros++] = ' ';
  } else {
    while (zeros < zerosAllowed && out[first + zeros] == '0') out[first + zeros++] = ' ';
  }
  const int at = first + zeros;
  if (std::signbit(value)) {
    if (at == 0) return 0;  // "-" would make it 12 characters
    out[at - 1] = '-';
  }
  out[kWidth] = '\0';
  return kWidth;
}

// printf("%.Ne") of value (n 0 to 6) with a two-digit exponent, right-aligned in 11
// characters and zero-terminated; returns 11, or 0 when it declines (not finite, an
// exponent beyond two digits or the reach of two exact powers, next to a rounding half,
// wider than 11 characters).
[[gnu::always_inline]] inline int WriteExponent(double value, int n, char* out) {
  if (n > 6 || !std::isfinite(value)) return 0;
  const double a = std::fabs(value);
  std::uint32_t units = 0;
  int exponent = 0;
  if (a > 0.0) {
    // floor(log10 a) is the binary exponent times log10(2), rounded down, or one more;
    // 78913 / 2^18 is log10(2) closely enough for every exponent a double has.
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;  // subnormals: far beyond the reach taken
    exponent = (binary * 78913) >> 18;
    // a times 10^k, rounded at most twice.
    const auto scale = [a](int k) {
      if (k > kLargestExactPowerOfTen) return a * kExactPowersOfTen[kLargestExactPowerOfTen] *
                                              kExactPowersOfTen[k - kLargestExactPowerOfTen];
      if (k < -kLargestExactPowerOfTen) return a / kExactPowersOfTen[kLargestExactPowerOfTen] /
                                               kExactPowersOfTen[-k - kLargestExactPowerOfTen];
      return ScaleByExactPowerOfTen(a, k);
    };
    if (std::abs(n - exponent) > 2 * kLargestExactPowerOfTen - 1) return 0;
    double scaled = scale(n - exponent);
    if (scaled >= kExactPowersOfTen[n + 1]) {
      ++exponent;
      scaled = scale(n - exponent);
    }
    if (!(scaled < kExactPowersOfTen[n + 1])) return 0;
    const auto whole = static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) < kHalfMargin) return 0;
    units = whole + (fraction > 0.5 ? 1 : 0);
    const auto lowest = static_cast<std::uint32_t>(kExactPowersOfTen[n]);
    if (units == 10 * lowest) {  // 9.9999...5 rounds up to the next power
      units = lowest;
      ++exponent;
    }
    if (units < lowest || units >= 10 * lowest) return 0;
  }
  const int magnitude = std::abs(exponent);
  if (magnitude > 99) return 0;
  const bool negative = std::signbit(value);
  const int length = (negative ? 1 : 0) + 1 + (n > 0 ? n + 1 : 0) + 4;
  if (length > kWidth) return 0;
  std::memcpy(out, "            ", 12);
  char* o = out + kWidth;
  *o = '\0';
  o -= 2;
  WriteDigitPair(static_cast<unsigned>(magnitude), o);
  *--o = exponent < 0 ? '-' : '+';
  *--o = 'e';
  for (int i = 0; i < n; ++i) {
    *--o = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (n > 0) *--o = '.';
  *--o = static_cast<char>('0' + units);
  if (negative) *--o = '-';
  return kWidth;
}

}  // namespace castflow::value_text
