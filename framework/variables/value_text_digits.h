// The digits of the two value text forms of a .cnv row, written straight into the
// 11-character field: "%11.Nf" and "%.Ne" with a two-digit exponent, right-aligned. The
// value is scaled to a whole number by exact powers of ten, its digits are taken four at a
// time from a table, and the field is put together in two 64-bit words and stored whole
// (16 bytes: the 11 characters, the terminator, zeros). Where the scaled value lies too
// close to a rounding half for the scaling to decide it as printf does (or the text would
// not be 11 characters), a writer declines and returns 0: the caller then prints the value
// the long way. Inline: the row writers call them once for every value.
#pragma once

#include <array>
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

inline void WriteDigitPair(unsigned pair, char* out) { std::memcpy(out, kDigitPairs + 2 * pair, 2); }

// The texts are built in 64-bit words whose lowest byte is the first character: the words
// are stored as they stand on a little-endian machine only.
inline constexpr bool kWordTexts = std::endian::native == std::endian::little;

inline constexpr std::uint64_t kAsciiZeros = 0x3030303030303030u;

// A word with byte k set to c.
constexpr std::uint64_t ByteAt(int k, unsigned char c) { return std::uint64_t{c} << (8 * k); }

// 0x10 in bytes 0 to k-1: XORed onto '0's it turns them into blanks (0x30 into 0x20).
constexpr std::uint64_t BlankBits(int k) {
  std::uint64_t bits = 0;
  for (int i = 0; i < k; ++i) bits |= ByteAt(i, 0x10);
  return bits;
}
inline constexpr std::uint64_t kBlankBits[] = {BlankBits(0), BlankBits(1), BlankBits(2), BlankBits(3), BlankBits(4),
                                               BlankBits(5), BlankBits(6), BlankBits(7), BlankBits(8)};

// XORed onto '0's: BlankBits(k) for a value from zero up (entries 0 to 8), and for a
// negative one the same with a minus in byte k-1 (entries 9 + k; k is 1 to 8, entry 9
// unused: no room for the minus).
constexpr std::uint64_t SignedBlankBits(int entry) {
  if (entry < 9) return BlankBits(entry);
  const int k = entry - 9;
  if (k == 0) return 0;
  return BlankBits(k - 1) | ByteAt(k - 1, '0' ^ '-');
}
inline constexpr std::uint64_t kSignedBlankBits[] = {
    SignedBlankBits(0),  SignedBlankBits(1),  SignedBlankBits(2),  SignedBlankBits(3),  SignedBlankBits(4),
    SignedBlankBits(5),  SignedBlankBits(6),  SignedBlankBits(7),  SignedBlankBits(8),  SignedBlankBits(9),
    SignedBlankBits(10), SignedBlankBits(11), SignedBlankBits(12), SignedBlankBits(13), SignedBlankBits(14),
    SignedBlankBits(15), SignedBlankBits(16), SignedBlankBits(17)};
inline constexpr int kNoRoomForMinus = 9;  // the entry of a negative value without blanks

// The four characters of 0000 to 9999, the first in the lowest byte.
extern const std::array<std::uint32_t, 10000> kFourDigitTexts;

// The eight characters of v (below 1e8), leading zeros included, the first in the lowest
// byte: two steps of four digits.
inline std::uint64_t EightDigitTexts(std::uint32_t v) {
  return kFourDigitTexts[v / 10000] | (std::uint64_t{kFourDigitTexts[v % 10000]} << 32);
}

// Ten digits of a number below 1e10, leading zeros included, a byte at a time: the way of
// machines the word texts do not suit.
inline void WriteTenDigits(std::uint64_t number, char* out) {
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

// What "%11.Nf" needs of N, worked out once: a column keeps its own copy.
struct FixedForm {
  int decimals = 0;         // N
  double scale = 1.0;       // 10^N
  double below = 9999999999.0;  // magnitudes up to this one are written in fewer than 11 digits
  int zerosAllowed = 9;     // leading zeros that may become blanks: all but the last digit before the point
  std::uint64_t before = 0;  // the bytes of the last eight digits that stand before the point (the rest: after it)
  std::uint64_t point = 0;   // '.' in the byte after them
};

constexpr FixedForm MakeFixedForm(int n) {
  FixedForm form;
  form.decimals = n;
  form.scale = kExactPowersOfTen[n];
  // Scaled back by 10^N it rounds to at most 9999999999 (two roundings of 2^-53 each).
  form.below = 9999999999.0 / kExactPowersOfTen[n];
  form.zerosAllowed = 9 - n;
  if (n > 0) {
    // The point follows digit 10 - N, that is byte 8 - N of the last eight.
    form.before = (std::uint64_t{1} << (8 * (8 - n))) - 1;
    form.point = ByteAt(8 - n, '.');
  }
  return form;
}

inline constexpr FixedForm kFixedForms[] = {MakeFixedForm(0), MakeFixedForm(1), MakeFixedForm(2), MakeFixedForm(3),
                                            MakeFixedForm(4), MakeFixedForm(5), MakeFixedForm(6), MakeFixedForm(7)};

// Stores the 16 bytes of a text built as two words at out, and at copy unless that is null.
// The copy is stored from the words: read back from out, bytes just stored in two parts
// would wait for both stores to finish.
inline void StoreTextWords(std::uint64_t head, std::uint64_t tail, char* out, char* copy) {
  std::memcpy(out, &head, 8);
  std::memcpy(out + 8, &tail, 8);
  if (copy != nullptr) {
    std::memcpy(copy, &head, 8);
    std::memcpy(copy + 8, &tail, 8);
  }
}

// StoreFixedWords without decimals: one blank, then the ten digits (two of `topText`, eight
// of `lowText`, `zeros` of them leading zeros); the minus goes on the last blank. Apart,
// as counts are the few columns without decimals.
void StoreWholeWords(std::uint64_t topText, std::uint64_t lowText, int zeros, bool negative, char* out, char* copy);

// Writes the 11 characters of "%11.Nf" for the digits of units (below 1e10) and the sign,
// with a terminator and four bytes of zeros after it (out, and copy unless null, have room
// for 16 bytes); false when the sign does not fit. The ten digits are two of `topText` and
// eight of `lowText`; leading zeros of the whole part become blanks.
inline bool StoreFixedWords(std::uint64_t units, const FixedForm& form, bool negative,
                            char* out, char* copy) {
  std::uint64_t topText = 0x3030;  // the first two digits
  auto rest = static_cast<std::uint32_t>(units);
  if (units >= 100000000) {
    const auto high = static_cast<std::uint32_t>(units / 100000000);
    rest = static_cast<std::uint32_t>(units - std::uint64_t{high} * 100000000);
    std::uint16_t pair;
    std::memcpy(&pair, kDigitPairs + 2 * high, 2);
    topText = pair;
  }
  const std::uint64_t lowText = EightDigitTexts(rest);
  // Leading zeros among the first eight digits (all eight: 8), and the ninth without decimals.
  int zeros = std::countr_zero((topText | (lowText << 16)) ^ kAsciiZeros) >> 3;
  if (zeros > form.zerosAllowed) zeros = form.zerosAllowed;
  // Characters 0 to 7 in head, 8 to 10 and then zeros in tail.
  if (form.decimals > 0) {
    // The bytes behind the point move up by one, the last into the tail; a minus takes the
    // place of the last blank.
    const int entry = zeros + (negative ? kNoRoomForMinus : 0);
    if (entry == kNoRoomForMinus) return false;  // "-" would make it 12 characters
    const std::uint64_t whole = lowText & form.before;
    const std::uint64_t withPoint = whole | form.point | ((lowText ^ whole) << 8);
    const std::uint64_t head = (topText | (withPoint << 16)) ^ kSignedBlankBits[entry];
    const std::uint64_t tail = (withPoint >> 48) | ((lowText >> 56) << 16);
    StoreTextWords(head, tail, out, copy);
    return true;
  }
  StoreWholeWords(topText, lowText, zeros, negative, out, copy);
  return true;
}

// The whole number nearest a scaled value from 0 to below 2^52 into *rounded, as printf
// rounds the exact value the scaling stands for; false next to a rounding half. Adding and
// taking away 2^52 rounds to a whole number, and the difference from it is exact.
inline bool RoundScaled(double scaled, double* rounded) {
  const double whole = (scaled + 0x1p52) - 0x1p52;
  if (std::fabs(scaled - whole) > 0.5 - kHalfMargin) return false;
  *rounded = whole;
  return true;
}

// printf("%11.Nf") of a value of magnitude a (at most kFixedLimits[N]) and the given sign,
// zero-terminated; returns 11, or 0 when it declines (next to a rounding half, wider than
// 11 characters). out has room for 16 bytes; what follows the terminator is scratch. With
// copy, the same 16 bytes are stored there too, and copy is written only when it returns
// 11 (a caller may keep there the text of the last value it wrote).
// A caller that knows a to be at most form.below passes kBelow, and the test of the digits'
// count is left out.
template <bool kBelow = false>
inline int WriteFixedForm(double a, bool negative, const FixedForm& form, char* out,
                          char* copy = nullptr) {
  // The value in units of the last decimal, rounded as printf rounds the exact binary value.
  double rounded;
  if (!RoundScaled(a * form.scale, &rounded)) return 0;
  const auto units = static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded));  // the signed cast is one instruction
  if (!kBelow && units >= 10000000000u) return 0;
  if constexpr (kWordTexts) {
    return StoreFixedWords(units, form, negative, out, copy) ? kWidth : 0;
  } else {
    // Ten digits fill the field with the point; without decimals they follow one blank.
    const int n = form.decimals;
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
    // Blanks for the leading zeros of the whole part, which keeps at least one digit.
    const int first = n > 0 ? 0 : 1;
    int zeros = 0;
    while (zeros < form.zerosAllowed && out[first + zeros] == '0') out[first + zeros++] = ' ';
    const int at = first + zeros;
    if (negative) {
      if (at == 0) return 0;  // "-" would make it 12 characters
      out[at - 1] = '-';
    }
    out[kWidth] = '\0';
    if (copy != nullptr) std::memcpy(copy, out, 16);
    return kWidth;
  }
}

// printf("%11.Nf") of value (n 0 to 7), zero-terminated; returns 11, or 0 when it declines
// (not finite, beyond kFixedLimits, next to a rounding half, wider than 11 characters).
// out has room for 16 bytes; what follows the terminator is scratch.
inline int WriteFixed(double value, int n, char* out) {
  const double a = std::fabs(value);
  if (!(a <= kFixedLimits[n])) return 0;
  return WriteFixedForm(a, std::signbit(value), kFixedForms[n], out);
}

// The first eight characters of "d.ddde+XX" right-aligned in 11, for n decimals (0 to 5):
// blanks, the first digit, the point, the decimals and 'e', with zeros where the digits go.
// The digits come from EightDigitTexts of the n + 1 digits: its byte 7 - n is the first digit,
// bytes 8 - n to 7 the decimals.
struct ExponentHead {
  std::uint64_t text;       // blanks, point and 'e'
  std::uint64_t decimals;   // the bytes of the decimals (EightDigitTexts shifted down one byte)
  std::uint64_t first;      // the byte of the first digit (EightDigitTexts shifted down two bytes)
  int sign;                 // where a minus goes
};
constexpr ExponentHead MakeExponentHead(int n) {
  ExponentHead head{ByteAt(7, 'e'), 0, 0, 4 - n};
  for (int i = 0; i < 7; ++i) {
    if (n == 0 && i == 6) {
      head.decimals |= ByteAt(i, 0xFF);  // the only digit, in the place of the last decimal
    } else if (n > 0 && i >= 7 - n) {
      head.decimals |= ByteAt(i, 0xFF);
    } else if (n > 0 && i == 6 - n) {
      head.text |= ByteAt(i, '.');
    } else if (n > 0 && i == 5 - n) {
      head.first |= ByteAt(i, 0xFF);
    } else {
      head.text |= ByteAt(i, ' ');
    }
  }
  if (n == 0) head.sign = 5;
  return head;
}
inline constexpr ExponentHead kExponentHeads[] = {MakeExponentHead(0), MakeExponentHead(1), MakeExponentHead(2),
                                                  MakeExponentHead(3), MakeExponentHead(4), MakeExponentHead(5)};

// The first eight characters of the exponent form for the N + 1 digits of units, a minus
// in front of a negative value (N 0 to 5; the word texts only).
template <int N>
inline std::uint64_t ExponentHeadText(std::uint32_t units, bool negative) {
  constexpr ExponentHead form = kExponentHeads[N];
  const std::uint64_t digits = EightDigitTexts(units);
  std::uint64_t head = form.text | ((digits >> 8) & form.decimals) | ((digits >> 16) & form.first);
  if (negative) head ^= ByteAt(form.sign, ' ' ^ '-');
  return head;
}

// printf("%.Ne") of value (N 0 to 6) with a two-digit exponent, right-aligned in 11
// characters and zero-terminated; returns 11, or 0 when it declines (not finite, an
// exponent beyond two digits or the reach of two exact powers, next to a rounding half,
// wider than 11 characters). out has room for 16 bytes. N is fixed where the code is
// built, so the bounds and the field's layout are constants of the writer.
template <int N>
inline int WriteExponentOf(double value, char* out) {
  static_assert(N >= 0 && N <= 6);
  constexpr int n = N;
  if (!std::isfinite(value)) return 0;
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
    double rounded;
    if (!RoundScaled(scaled, &rounded)) return 0;
    units = static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
    constexpr auto lowest = static_cast<std::uint32_t>(kExactPowersOfTen[n]);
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
  if constexpr (kWordTexts && n <= 5) {
    // 6 decimals make 12 characters: declined above.
    const std::uint64_t head = ExponentHeadText<n>(units, negative);
    std::uint16_t pair;
    std::memcpy(&pair, kDigitPairs + 2 * magnitude, 2);
    const std::uint64_t tail = (exponent < 0 ? '-' : '+') | (std::uint64_t{pair} << 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + 8, &tail, 8);
  } else {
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
  }
  return kWidth;
}

// The decimal exponent of the last value a column wrote in the exponent form, with the last
// eight bytes WriteExponentOf stored for it ("e-06" after the 'e', the terminator, zeros):
// the values of a column mostly keep their exponent from one row to the next.
struct ExponentHint {
  int exponent = 0;
  std::uint64_t tail = 0;  // 0: no hint yet
};

// The hint of a text WriteExponentOf wrote (it returned 11).
inline ExponentHint HintOfExponentText(const char* text) {
  ExponentHint hint;
  std::memcpy(&hint.tail, text + 8, 8);
  const int magnitude = (text[9] - '0') * 10 + (text[10] - '0');
  hint.exponent = text[8] == '-' ? -magnitude : magnitude;
  return hint;
}

// WriteExponentOf<N> of a value that takes the hint's exponent: the same text, without
// finding the exponent and writing it anew. 0, nothing decided, for a value that takes
// another exponent (not finite, zero, rounded up to the next power) or lies next to a
// rounding half: the caller then takes the whole way. The hint must be one
// HintOfExponentText gave (its tail not 0): the caller tests that first.
template <int N>
inline int WriteExponentByHint(double value, const ExponentHint& hint, char* out) {
  static_assert(N >= 0 && N <= 5);  // 6 decimals never fit
  const int k = N - hint.exponent;
  if (!kWordTexts || k > kLargestExactPowerOfTen || k < -kLargestExactPowerOfTen) return 0;
  // The exponent is the value's when the scaled value has N + 1 digits before the point.
  const double scaled = ScaleByExactPowerOfTen(std::fabs(value), k);
  constexpr double kLowest = kExactPowersOfTen[N];
  if (!(scaled >= kLowest && scaled < 10 * kLowest)) return 0;
  double rounded;
  if (!RoundScaled(scaled, &rounded)) return 0;
  const std::uint32_t units = static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
  if (units == static_cast<std::uint32_t>(10 * kLowest)) return 0;
  const bool negative = std::signbit(value);
  if ((negative ? 1 : 0) + 1 + (N > 0 ? N + 1 : 0) + 4 > kWidth) return 0;
  const std::uint64_t head = ExponentHeadText<N>(units, negative);
  std::memcpy(out, &head, 8);
  std::memcpy(out + 8, &hint.tail, 8);
  return kWidth;
}

// WriteExponent with N chosen at run time.
inline int WriteExponent(double value, int n, char* out) {
  switch (n) {
    case 0: return WriteExponentOf<0>(value, out);
    case 1: return WriteExponentOf<1>(value, out);
    case 2: return WriteExponentOf<2>(value, out);
    case 3: return WriteExponentOf<3>(value, out);
    case 4: return WriteExponentOf<4>(value, out);
    case 5: return WriteExponentOf<5>(value, out);
    case 6: return WriteExponentOf<6>(value, out);
    default: return 0;
  }
}

}  // namespace castflow::value_text
