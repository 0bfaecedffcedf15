#include "framework/cnv/cnv_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/variables/exact_powers_of_ten.h"

namespace castflow {

// The quick tier of the row reader works on 16 bytes at once where the processor has
// SSE2 (every x86-64 processor); elsewhere every field is read by std::from_chars.
#if defined(__SSE2__)
// The commonest fields of all, "   -12.3456", "      12345" or " 1.2345e-01": blanks, an
// optional minus, then digits with at most one point that has a digit on each side,
// filling the field or followed by an exponent of two digits. Its shape is where the
// digits are and what the other bytes are; the value follows from the digits and the
// shape. A shape is kept as what a field of it must look like and as the weights that
// turn its digits into one integer, the point and the blanks passed over.
struct FieldShape {
  __m128i pattern;  // the field's bytes with '0' for every digit; 0 behind the field
  __m128i limits;   // per byte: 9 at a digit, 0 at the field's other bytes, 0xFF behind it
  // The digits of the number (before any exponent) as one integer: each 16-bit lane is
  // byte 2k times evenWeights plus byte 2k+1 times oddWeights, two lanes are combined with
  // pairWeights, two of those with quadWeights, and the upper half of that times upperScale
  // added to the lower half.
  __m128i evenWeights;
  __m128i oddWeights;
  __m128i pairWeights;
  __m128i quadWeights;
  std::int64_t upperScale;
  double divisor;  // 10^decimals
  std::uint64_t sign;  // the sign bit of the value
  int decimals;
  bool exponent;  // the last four bytes are "e+dd" or "e-dd"
  bool negativeExponent;
};
#else
struct FieldShape {};
#endif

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

// A value text, blanks and tabs around it and a '+' in front allowed, by std::from_chars.
bool ReadByFromChars(const char* p, const char* end, double* value) {
  while (p < end && IsBlank(*p)) ++p;
  while (end > p && IsBlank(end[-1])) --end;
  if (p < end && *p == '+') ++p;
  if (p == end) return false;
  const auto [ptr, ec] = std::from_chars(p, end, *value);
  return ec == std::errc() && ptr == end;
}

// A value of a data row: as ReadByFromChars, and a text that is not a finite number is kBadFlag.
bool ReadRowText(const char* p, const char* end, double* value) {
  if (!ReadByFromChars(p, end, value)) return false;
  if (!std::isfinite(*value)) *value = kBadFlag;
  return true;
}

// One field of a fixed-width row, by std::from_chars.
bool ReadFieldText(const char* field, double* value) { return ReadRowText(field, field + kValueWidth, value); }

// The token `column` of a row of values separated by blanks.
bool ReadSeparatedValue(std::string_view row, int column, double* value) {
  const char* p = row.data();
  const char* const end = p + row.size();
  for (int i = 0;; ++i) {
    while (p < end && IsBlank(*p)) ++p;
    if (p == end) return false;
    const char* const start = p;
    while (p < end && !IsBlank(*p)) ++p;
    if (i == column) return ReadRowText(start, p, value);
  }
}

// The nquan values of a row separated by blanks.
bool ReadSeparatedRow(std::string_view row, int nquan, double* values) {
  const char* p = row.data();
  const char* const end = p + row.size();
  int i = 0;
  for (;;) {
    while (p < end && IsBlank(*p)) ++p;
    if (p == end) break;
    const char* const start = p;
    while (p < end && !IsBlank(*p)) ++p;
    if (i == nquan || !ReadRowText(start, p, &values[i])) return false;
    ++i;
  }
  return i == nquan;
}

bool IsFixedWidth(std::string_view row, int nquan) {
  return row.size() == static_cast<std::size_t>(nquan) * kValueWidth;
}

#if defined(__SSE2__)
const __m128i kFieldBytes = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0);
constexpr int kMantissaWidth = kValueWidth - 4;

inline int PowerOfTen(int n) { return n == 0 ? 1 : n == 1 ? 10 : n == 2 ? 100 : n == 3 ? 1000 : 10000; }

// The weights of a number whose digits stand where `digits` has its bits (bytes 0-15):
// each digit counts ten times the digits behind it, wherever the point and blanks are.
void SetDigitWeights(unsigned digits, FieldShape* shape) {
  auto isDigit = [&](int i) { return (digits >> i & 1u) != 0; };
  auto digitsFrom = [&](int from, int count) { return __builtin_popcount(digits >> from & ((1u << count) - 1)); };
  alignas(16) std::int16_t even[8], odd[8], pairs[8], quads[8] = {};
  for (int k = 0; k < 8; ++k) {
    even[k] = static_cast<std::int16_t>(isDigit(2 * k) ? (isDigit(2 * k + 1) ? 10 : 1) : 0);
    odd[k] = static_cast<std::int16_t>(isDigit(2 * k + 1) ? 1 : 0);
    pairs[k] = static_cast<std::int16_t>(k % 2 == 0 ? PowerOfTen(digitsFrom(2 * k + 2, 2)) : 1);
  }
  for (int m = 0; m < 2; ++m) {
    quads[2 * m] = static_cast<std::int16_t>(PowerOfTen(digitsFrom(8 * m + 4, 4)));
    quads[2 * m + 1] = 1;
  }
  shape->evenWeights = _mm_load_si128(reinterpret_cast<const __m128i*>(even));
  shape->oddWeights = _mm_load_si128(reinterpret_cast<const __m128i*>(odd));
  shape->pairWeights = _mm_load_si128(reinterpret_cast<const __m128i*>(pairs));
  shape->quadWeights = _mm_load_si128(reinterpret_cast<const __m128i*>(quads));
  shape->upperScale = static_cast<std::int64_t>(kExactPowersOfTen[digitsFrom(8, 8)]);
}

// The shape of a field of that form (its 11 bytes first in `v`). False for any other field.
[[gnu::noinline]] bool FindShape(__m128i v, FieldShape* shape) {
  const __m128i digit = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
  const unsigned digitBytes = static_cast<unsigned>(_mm_movemask_epi8(isDigit)) & 0x7FFu;
  alignas(16) unsigned char bytes[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(bytes), v);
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
  if (points != 0) {
    const unsigned number = kField & ~blanks & ~minus;
    if ((points & (points - 1)) != 0 || points == (number & (0u - number)) || points == (1u << (width - 1)))
      return false;
    shape->decimals = width - 1 - __builtin_ctz(points);
  }
  // What any field of this shape looks like: the same bytes, any digit where digits are.
  const unsigned allDigits = digitBytes & (shape->exponent ? 0x67Fu : kField);
  alignas(16) unsigned char pattern[16], limits[16];
  for (int i = 0; i < 16; ++i) {
    const bool isDigitByte = (allDigits >> i & 1u) != 0;
    pattern[i] = i >= kValueWidth ? 0 : isDigitByte ? '0' : bytes[i];
    limits[i] = i >= kValueWidth ? 0xFF : isDigitByte ? 9 : 0;
  }
  shape->pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern));
  shape->limits = _mm_load_si128(reinterpret_cast<const __m128i*>(limits));
  SetDigitWeights(digits, shape);
  shape->divisor = kExactPowersOfTen[shape->decimals];
  shape->sign = minus != 0 ? std::uint64_t{1} << 63 : 0;
  return true;
}

// The shape every column starts with, "          0": a correct shape, so that a field is
// only ever read by a shape it has.
FieldShape StartShape() {
  FieldShape shape;
  FindShape(_mm_setr_epi8(' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '0', 0, 0, 0, 0, 0), &shape);
  return shape;
}

inline double WithSign(double magnitude, std::uint64_t sign) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) ^ sign);
}

// Reads a field of that form when it is of the column's kept shape. `v` holds the field's
// 11 bytes in its lowest bytes (what follows them does not matter); `shape` is the shape
// of this column's last such field: a field that matches it needs no more checks, and
// the fields of a column mostly keep their shape from row to row. The digits are an exact
// integer and the power of ten is exact, so the one multiplication or division gives the
// double from_chars gives. False for any other field. Without calls, for the readers'
// quick loops.
[[gnu::always_inline]] inline bool ReadKeptShapeField(__m128i v, const FieldShape* shape, double* value) {
  // At a digit the difference is the digit's value; elsewhere in the field it is 0 when
  // the byte is the shape's own.
  const __m128i t = _mm_xor_si128(v, shape->pattern);
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(t, shape->limits), shape->limits)) != 0xFFFF) return false;
  const __m128i lanes = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(t, _mm_set1_epi16(0x00FF)), shape->evenWeights),
                                      _mm_mullo_epi16(_mm_srli_epi16(t, 8), shape->oddWeights));
  const __m128i fours = _mm_madd_epi16(lanes, shape->pairWeights);
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), shape->quadWeights);
  const auto both = _mm_cvtsi128_si64(eights);
  const std::int64_t digits = (both & 0xFFFFFFFF) * shape->upperScale + (both >> 32);
  if (!shape->exponent) [[likely]] {
    *value = WithSign(static_cast<double>(digits) / shape->divisor, shape->sign);
    return true;
  }
  const int exponent = (_mm_extract_epi16(t, 4) >> 8) * 10 + (_mm_extract_epi16(t, 5) & 0xFF);  // bytes 9 and 10
  const int power = (shape->negativeExponent ? -exponent : exponent) - shape->decimals;
  if (power > kLargestExactPowerOfTen || power < -kLargestExactPowerOfTen) return false;
  *value = WithSign(ScaleByExactPowerOfTen(static_cast<double>(digits), power), shape->sign);
  return true;
}

// A field whose bytes do not fit its column's shape: its own shape becomes the column's,
// when it has one of that form (else the column's stays as it was). Out of line, so that
// the readers' loops keep only the quick path.
[[gnu::noinline]] bool TakeNewShape(__m128i v, FieldShape* shape) {
  FieldShape found;
  if (!FindShape(_mm_and_si128(v, kFieldBytes), &found)) return false;
  *shape = found;
  return true;
}

// Reads a field of that form through its column's kept shape, or else through its own
// shape, which the column then keeps. False for any other field (the shape kept), and for
// an exponent beyond the exact powers of ten (which the new shape reads again and refuses).
inline bool ReadShapedField(__m128i v, FieldShape* shape, double* value) {
  return ReadKeptShapeField(v, shape, value) || (TakeNewShape(v, shape) && ReadKeptShapeField(v, shape, value));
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

// Field `column` of a fixed-width row of nquan fields.
inline __m128i LoadRowField(std::string_view row, int nquan, int column) {
  const char* field = row.data() + static_cast<std::size_t>(column) * kValueWidth;
  return column + 1 < nquan ? LoadField(field) : LoadLastField(row.data(), field);
}
#endif

// Field `column` of a fixed-width row: through the column's shape, else by from_chars.
bool ReadField(std::string_view row, int nquan, int column, [[maybe_unused]] FieldShape* shapes, double* value) {
#if defined(__SSE2__)
  if (ReadShapedField(LoadRowField(row, nquan, column), &shapes[column], value)) return true;
#endif
  return ReadFieldText(row.data() + static_cast<std::size_t>(column) * kValueWidth, value);
}

// The fields of a fixed-width row from field `first` on.
[[gnu::noinline]] bool ReadFieldsFrom(std::string_view row, int nquan, int first, FieldShape* shapes, double* values) {
  for (int i = first; i < nquan; ++i)
    if (!ReadField(row, nquan, i, shapes, &values[i])) return false;
  return true;
}

// A row of the fixed layout: the fields of their columns' kept shapes in a loop without
// calls; the first other field and the ones after it the longer way.
inline bool ReadFixedWidthRow(std::string_view row, int nquan, FieldShape* shapes, double* values) {
  int i = 0;
#if defined(__SSE2__)
  const char* p = row.data();
  for (; i < nquan - 1; ++i, p += kValueWidth)
    if (!ReadKeptShapeField(LoadField(p), &shapes[i], &values[i])) break;
  if (i == nquan - 1 && ReadKeptShapeField(LoadLastField(row.data(), p), &shapes[i], &values[i])) return true;
#endif
  return ReadFieldsFrom(row, nquan, i, shapes, values);
}

// Value `column` of a row, of the fixed layout or separated by blanks.
bool ReadColumn(std::string_view row, int nquan, int column, FieldShape* shapes, double* value) {
  if (column < 0 || column >= nquan) return false;
  return (IsFixedWidth(row, nquan) && ReadField(row, nquan, column, shapes, value)) ||
         ReadSeparatedValue(row, column, value);
}

// The values of columns[first] on, each the longer way where it needs to.
[[gnu::noinline]] bool ReadColumnsFrom(std::string_view row, int nquan, const int* columns, int count, int first,
                                       FieldShape* shapes, double* values) {
  for (int k = first; k < count; ++k)
    if (!ReadColumn(row, nquan, columns[k], shapes, &values[columns[k]])) return false;
  return true;
}

}  // namespace

bool ParseValueText(std::string_view text, double* value) {
  return ReadByFromChars(text.data(), text.data() + text.size(), value);
}

RowValueReader::RowValueReader() = default;
RowValueReader::~RowValueReader() = default;

inline FieldShape* RowValueReader::Shapes(int columns) {
  return static_cast<std::size_t>(columns) <= shapes_.size() ? shapes_.data() : Grow(columns);
}

FieldShape* RowValueReader::Grow(int columns) {
#if defined(__SSE2__)
  shapes_.resize(static_cast<std::size_t>(columns), StartShape());
#else
  shapes_.resize(static_cast<std::size_t>(columns));
#endif
  return shapes_.data();
}

RowForm RowValueReader::ReadRow(std::string_view row, int nquan, double* values) {
  if (nquan <= 0) return RowForm::kUnread;
  if (IsFixedWidth(row, nquan) && ReadFixedWidthRow(row, nquan, Shapes(nquan), values)) return RowForm::kFixedWidth;
  return ReadSeparatedRow(row, nquan, values) ? RowForm::kSeparated : RowForm::kUnread;
}

bool RowValueReader::ReadColumns(std::string_view row, int nquan, const int* columns, int count, double* values) {
  if (nquan <= 0) return false;
  FieldShape* const shapes = Shapes(nquan);
  int k = 0;
#if defined(__SSE2__)
  // The fields of their columns' kept shapes in a loop without calls; the first other one
  // and those after it the longer way.
  if (IsFixedWidth(row, nquan)) {
    for (; k < count; ++k) {
      const int column = columns[k];
      if (column < 0 || column >= nquan ||
          !ReadKeptShapeField(LoadRowField(row, nquan, column), &shapes[column], &values[column]))
        break;
    }
  }
#endif
  return k == count || ReadColumnsFrom(row, nquan, columns, count, k, shapes, values);
}

bool RowValueReader::ReadText(std::string_view text, int column, double* value) {
#if defined(__SSE2__)
  // A text no longer than a field is read as one, blanks in front.
  const std::size_t n = text.size();
  if (n > 0 && n <= static_cast<std::size_t>(kValueWidth) && column >= 0) {
    char field[16];
    std::memset(field, ' ', kValueWidth);
    std::memset(field + kValueWidth, 0, sizeof field - kValueWidth);
    std::memcpy(field + kValueWidth - n, text.data(), n);
    if (ReadShapedField(LoadField(field), &Shapes(column + 1)[column], value)) return true;
  }
#else
  static_cast<void>(column);
#endif
  return ParseValueText(text, value);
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
