#include "framework/cnv/cnv_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/cnv/cnv_format.h"
#include "framework/variables/exact_powers_of_ten.h"

namespace castflow {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::uint32_t LoadLittle32(const char* p) {
  std::uint32_t u;
  std::memcpy(&u, p, 4);
  if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap32(u);
  return u;
}

void StoreLittle32(std::uint32_t u, char* p) {
  if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap32(u);
  std::memcpy(p, &u, 4);
}

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The common value text: blanks in front, an optional minus, digits with at most one
// point with digits on both sides, at most 15 digits in all, and an optional exponent
// ("e+05", "E-3") of at most three digits, read without from_chars: the digits are an
// exact integer and the power of ten exact, so the one multiplication or division rounds
// the decimal value correctly, the same double from_chars gives. False for any other
// text (blanks behind, a '+', long digit strings, powers beyond 10^22), which
// ReadOtherValue then reads. A 0 byte stands at `end`, so that no step needs to look for
// the end of the text; one inside it is refused like any other character.
inline bool ReadPlainTerminated(const char* p, const char* end, double* value) {
  while (*p == ' ') ++p;
  const bool negative = *p == '-';
  p += negative;
  const char* const first = p;
  std::uint64_t digits = 0;
  for (; IsDigit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
  const auto whole = p - first;
  if (whole == 0) return false;
  int power = 0;  // of ten, times the digits
  if (*p == '.') {
    const char* const point = ++p;
    for (; IsDigit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
    if (p == point) return false;
    power = -static_cast<int>(p - point);
  }
  if (whole - power > 15) return false;
  if (p != end) {
    // Only an exponent may follow.
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int exponent = 0, count = 0;
    for (; IsDigit(*p); ++p, ++count) exponent = exponent * 10 + (*p - '0');
    if (p != end || count == 0 || count > 3) return false;
    power += negativeExponent ? -exponent : exponent;
  }
  if (power > kLargestExactPowerOfTen || power < -kLargestExactPowerOfTen) return false;
  const double magnitude = ScaleByExactPowerOfTen(static_cast<double>(digits), power);
  *value = negative ? -magnitude : magnitude;
  return true;
}

// The same for a text of any length: copied with its 0 byte when it is short enough to be
// a plain decimal at all.
inline bool ReadPlainDecimal(const char* p, const char* end, double* value) {
  constexpr std::size_t kLongest = 32;
  const auto length = static_cast<std::size_t>(end - p);
  if (length >= kLongest) return false;
  char text[kLongest];
  std::memcpy(text, p, length);
  text[length] = '\0';
  return ReadPlainTerminated(text, text + length, value);
}

#if defined(__SSE2__)
// The commonest fields of all, "   -12.3456", "      12345" or " 1.2345e-01": blanks, an
// optional minus, then digits with at most one point that has a digit on each side,
// filling the field or followed by an exponent of two digits. Its shape is where the
// digits are and what the other bytes are; the value follows from the digits and the shape.
struct FieldShape {
  __m128i others;     // the bytes that are not digits; 0 where the digits are and behind the field
  __m128i upToPoint;  // the bytes up to the point, which take the digit before them
  double divisor;     // 10^decimals
  int decimals;
  bool negative;
  bool exponent;          // the last four bytes are "e+dd" or "e-dd"
  bool negativeExponent;
  bool known;
};

// Which bytes of the 16 held are the field, and the mantissa before an exponent.
const __m128i kFieldBytes = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0);
const __m128i kMantissaBytes = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
constexpr int kMantissaWidth = kValueWidth - 4;

// The shape of a field of that form, from its digits and other bytes. False for any other field.
[[gnu::always_inline]] inline bool FindShape(__m128i v, __m128i isDigit, __m128i others, FieldShape* shape) {
  const unsigned digitBytes = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
  const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
  shape->exponent = (bytes[kMantissaWidth] | 0x20) == 'e' && (bytes[8] == '+' || bytes[8] == '-') &&
                    (digitBytes >> 9 & 3u) == 3u;
  shape->negativeExponent = shape->exponent && bytes[8] == '-';
  const int width = shape->exponent ? kMantissaWidth : kValueWidth;
  const unsigned kField = (1u << width) - 1;
  const unsigned digits = digitBytes & kField;
  const unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))) & kField;
  const unsigned points = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('.')))) & kField;
  const unsigned minus = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')))) & kField;
  // Every byte one of those, the blanks in front, a minus only right after them.
  if ((digits | blanks | points | minus) != kField || (blanks & (blanks + 1)) != 0 || digits == 0) return false;
  if (minus != 0 && minus != blanks + 1) return false;
  shape->decimals = 0;
  shape->upToPoint = _mm_setzero_si128();
  if (points != 0) {
    const unsigned number = kField & ~blanks & ~minus;
    if ((points & (points - 1)) != 0 || points == (number & (0u - number)) || points == (1u << (width - 1)))
      return false;
    const int point = __builtin_ctz(points);
    shape->decimals = width - 1 - point;
    shape->upToPoint = _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                      _mm_set1_epi8(static_cast<char>(point + 1)));
  }
  shape->others = others;
  shape->divisor = kExactPowersOfTen[shape->decimals];
  shape->negative = minus != 0;
  shape->known = true;
  return true;
}

// Up to 16 digits, the first in byte 0, as one number.
[[gnu::always_inline]] inline std::uint64_t SixteenDigits(__m128i d) {
  const __m128i pairs =
      _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, _mm_set1_epi16(0x00FF)), _mm_set1_epi16(10)), _mm_srli_epi16(d, 8));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));                           // 100, 1
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));  // 10000, 1
  const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
  return (both & 0xFFFFFFFFu) * 100000000u + (both >> 32);
}

// Reads a field of that form. `v` holds the field's 11 bytes in its lowest bytes (what
// follows them does not matter); `shape` is the shape of this column's last such field: a
// field whose other bytes are the same has the same shape and needs no more checks, and
// the fields of a column mostly keep their shape from row to row. The point is taken out
// by moving the digits before it one byte on, and the digits are combined in three steps.
// They are an exact integer and the power of ten is exact, so the one multiplication or
// division gives the double from_chars gives. False for any other field (the shape kept).
[[gnu::always_inline]] inline bool ReadDecimalField(__m128i v, FieldShape* shape, double* value) {
  const __m128i digit = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit), kFieldBytes);
  const __m128i others = _mm_andnot_si128(isDigit, _mm_and_si128(v, kFieldBytes));
  if (!shape->known || _mm_movemask_epi8(_mm_cmpeq_epi8(others, shape->others)) != 0xFFFF) {
    FieldShape found;
    if (!FindShape(v, isDigit, others, &found)) return false;
    *shape = found;
  }
  __m128i d = _mm_and_si128(digit, isDigit);
  if (!shape->exponent) {
    d = _mm_or_si128(_mm_and_si128(shape->upToPoint, _mm_slli_si128(d, 1)), _mm_andnot_si128(shape->upToPoint, d));
    const double magnitude = static_cast<double>(SixteenDigits(_mm_slli_si128(d, 16 - kValueWidth))) / shape->divisor;
    *value = shape->negative ? -magnitude : magnitude;
    return true;
  }
  const int exponentDigits = _mm_extract_epi16(d, 4) >> 8 & 0xFF;  // byte 9
  const int exponent = exponentDigits * 10 + (_mm_extract_epi16(d, 5) & 0xFF);
  const int power = (shape->negativeExponent ? -exponent : exponent) - shape->decimals;
  if (power > kLargestExactPowerOfTen || power < -kLargestExactPowerOfTen) return false;
  d = _mm_and_si128(d, kMantissaBytes);
  d = _mm_or_si128(_mm_and_si128(shape->upToPoint, _mm_slli_si128(d, 1)), _mm_andnot_si128(shape->upToPoint, d));
  const double magnitude =
      ScaleByExactPowerOfTen(static_cast<double>(SixteenDigits(_mm_slli_si128(d, 16 - kMantissaWidth))), power);
  *value = shape->negative ? -magnitude : magnitude;
  return true;
}

// The shapes of the columns this thread read last; more columns than these share the last.
constexpr int kShapedColumns = 64;
thread_local FieldShape tColumnShapes[kShapedColumns];

// Taken once a row: the compiler may otherwise look a thread's own variable up again
// for every field, at the cost of a call each time.
[[gnu::noinline]] FieldShape* ColumnShapes() { return tColumnShapes; }
inline FieldShape* ShapeOf(FieldShape* shapes, int column) {
  return &shapes[column < kShapedColumns ? column : kShapedColumns - 1];
}

// The 16 bytes from `field`, when they lie in the row.
inline __m128i LoadField(const char* field) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(field)); }

// The last field of a row: the 16 bytes that end with it, or a copy when the row is shorter.
inline __m128i LoadLastField(const char* rowBegin, const char* field) {
  constexpr int kBefore = 16 - kValueWidth;
  if (field - rowBegin >= kBefore) return _mm_srli_si128(LoadField(field - kBefore), kBefore);
  char copy[16] = {};
  std::memcpy(copy, field, kValueWidth);
  return LoadField(copy);
}
#endif

// One field of a fixed-width row.
[[gnu::always_inline]] inline bool ReadPlainField(const char* field, double* value) {
  char text[kValueWidth + 1];
  std::memcpy(text, field, kValueWidth);
  text[kValueWidth] = '\0';
  return ReadPlainTerminated(text, text + kValueWidth, value);
}

// Any other value text, blanks and tabs around it allowed.
[[gnu::noinline]] bool ReadOtherValue(const char* p, const char* end, double* value) {
  while (p < end && IsBlank(*p)) ++p;
  while (end > p && IsBlank(end[-1])) --end;
  if (ReadPlainDecimal(p, end, value)) return true;
  if (p < end && *p == '+') ++p;
  if (p == end) return false;
  auto [ptr, ec] = std::from_chars(p, end, *value);
  return ec == std::errc() && ptr == end;
}

inline bool ReadValue(const char* p, const char* end, double* value) {
  return ReadPlainDecimal(p, end, value) || ReadOtherValue(p, end, value);
}

// A value of a data row that is not a plain decimal: not a finite number is `bad`.
[[gnu::noinline]] bool ReadOtherRowValue(const char* p, const char* end, double* value, double bad) {
  if (!ReadOtherValue(p, end, value)) return false;
  if (!std::isfinite(*value)) *value = bad;
  return true;
}

inline bool ReadRowValue(const char* p, const char* end, double* value, double bad) {
  return ReadPlainDecimal(p, end, value) || ReadOtherRowValue(p, end, value, bad);
}

[[gnu::always_inline]] inline bool ReadRowField(const char* field, double* value) {
  return ReadPlainField(field, value) || ReadOtherRowValue(field, field + kValueWidth, value, kBadFlag);
}

}  // namespace

bool ParseValueText(std::string_view text, double* value) {
  return ReadValue(text.data(), text.data() + text.size(), value);
}

bool ParseRowValue(std::string_view text, double* value, double bad) {
  return ReadRowValue(text.data(), text.data() + text.size(), value, bad);
}

bool ParseFixedWidthRow(std::string_view row, int nquan, double* values) {
  if (nquan <= 0 || row.size() != static_cast<std::size_t>(nquan) * kValueWidth) return false;
  const char* p = row.data();
#if defined(__SSE2__)
  FieldShape* const shapes = ColumnShapes();
  for (int i = 0; i < nquan - 1; ++i, p += kValueWidth)
    if (!ReadDecimalField(LoadField(p), ShapeOf(shapes, i), &values[i]) && !ReadRowField(p, &values[i])) return false;
  return ReadDecimalField(LoadLastField(row.data(), p), ShapeOf(shapes, nquan - 1), &values[nquan - 1]) ||
         ReadRowField(p, &values[nquan - 1]);
#else
  for (int i = 0; i < nquan; ++i, p += kValueWidth)
    if (!ReadRowField(p, &values[i])) return false;
  return true;
#endif
}

bool ParseAsciiRow(std::string_view row, int nquan, double* values) {
  if (nquan <= 0) return false;
  if (ParseFixedWidthRow(row, nquan, values)) return true;
  // Not the fixed layout: values separated by blanks.
  const char* p = row.data();
  const char* end = p + row.size();
  int i = 0;
  while (true) {
    while (p < end && IsBlank(*p)) ++p;
    if (p == end) break;
    const char* start = p;
    while (p < end && !IsBlank(*p)) ++p;
    if (i == nquan || !ReadRowValue(start, p, &values[i], kBadFlag)) return false;
    ++i;
  }
  return i == nquan;
}

bool ParseAsciiValue(std::string_view row, int nquan, int column, double* value) {
  if (column < 0 || column >= nquan) return false;
  if (row.size() == static_cast<std::size_t>(nquan) * kValueWidth) {
    const char* field = row.data() + static_cast<std::size_t>(column) * kValueWidth;
#if defined(__SSE2__)
    if (ReadDecimalField(column + 1 < nquan ? LoadField(field) : LoadLastField(row.data(), field), ShapeOf(ColumnShapes(), column),
                         value))
      return true;
#endif
    if (ReadRowField(field, value)) return true;
  }
  // Blank-separated row: take the column's token.
  const char* p = row.data();
  const char* end = p + row.size();
  for (int i = 0;; ++i) {
    while (p < end && IsBlank(*p)) ++p;
    if (p == end) return false;
    const char* start = p;
    while (p < end && !IsBlank(*p)) ++p;
    if (i == column) return ReadRowValue(start, p, value, kBadFlag);
  }
}

double DecodeBinaryValue(const char* bytes, int calcId, double bad) {
  std::uint32_t u = LoadLittle32(bytes);
  if (calcId == kTimeSecondsCalcId) return static_cast<double>(static_cast<std::int32_t>(u));
  const float f = std::bit_cast<float>(u);
  return std::isfinite(f) ? static_cast<double>(f) : bad;
}

void DecodeBinaryRow(const char* record, const VARIABLE* variables, int nquan, double* values) {
  for (int i = 0; i < nquan; ++i) values[i] = DecodeBinaryValue(record + 4 * i, variables[i].calcId);
}

void EncodeBinaryValue(double value, int calcId, char* bytes) {
  std::uint32_t u;
  if (calcId == kTimeSecondsCalcId) {
    double t = std::trunc(value);
    std::int32_t i = 0;
    if (t >= 2147483647.0)
      i = 2147483647;
    else if (t <= -2147483648.0)
      i = -2147483647 - 1;
    else if (!std::isnan(t))
      i = static_cast<std::int32_t>(t);
    u = static_cast<std::uint32_t>(i);
  } else {
    u = std::bit_cast<std::uint32_t>(static_cast<float>(value));
  }
  StoreLittle32(u, bytes);
}

void AppendValueText(std::string& row, int calcId, int unitId, double value) {
  char text[kValueTextCapacity];
  GetFormatStr(calcId, unitId, value, text);
  row.append(text);
}

}  // namespace castflow
