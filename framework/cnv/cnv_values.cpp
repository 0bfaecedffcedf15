#include "framework/cnv/cnv_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/field_pairs.h"
#include "framework/variables/exact_powers_of_ten.h"
#include "platform/toolbox/processor_features.h"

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
// ReadOtherValue then reads.
inline bool ReadPlainDecimal(const char* p, const char* end, double* value) {
  while (p < end && *p == ' ') ++p;
  const bool negative = p < end && *p == '-';
  p += negative;
  const char* const first = p;
  std::uint64_t digits = 0;
  for (; p < end && IsDigit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
  const auto whole = p - first;
  if (whole == 0) return false;
  int power = 0;  // of ten, times the digits
  if (p < end && *p == '.') {
    const char* const point = ++p;
    for (; p < end && IsDigit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
    if (p == point) return false;
    power = -static_cast<int>(p - point);
  }
  if (whole - power > 15) return false;
  if (p != end) {
    // Only an exponent may follow.
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    const bool negativeExponent = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    int exponent = 0, count = 0;
    for (; p < end && IsDigit(*p) && count < 4; ++p, ++count) exponent = exponent * 10 + (*p - '0');
    if (p != end || count == 0 || count > 3) return false;
    power += negativeExponent ? -exponent : exponent;
  }
  if (power > kLargestExactPowerOfTen || power < -kLargestExactPowerOfTen) return false;
  const double magnitude = ScaleByExactPowerOfTen(static_cast<double>(digits), power);
  *value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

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

// The kept shapes of a file's columns, and the same of each two neighbouring columns
// side by side for the pair reader.
struct FieldShapeTable {
  explicit FieldShapeTable(int count);
  // Column `column` takes `shape`, in `shapes` and in the two pairs it belongs to.
  void Set(int column, const FieldShape& shape);

  int count;
  std::unique_ptr<FieldShape[]> shapes;
#if defined(__SSE2__)
  std::unique_ptr<ShapePair[]> pairs;  // pairs[i]: columns i and i+1
#endif
};

namespace {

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
[[gnu::noinline]] bool TakeNewShape(__m128i v, FieldShapeTable& table, int column) {
  FieldShape found;
  if (!FindShape(_mm_and_si128(v, kFieldBytes), &found)) return false;
  table.Set(column, found);
  return true;
}

// Reads a field of that form, of column `column` of `table`: through the column's kept
// shape, or else through its own shape, which the column then keeps. False for any other
// field (the shape kept).
[[gnu::always_inline]] inline bool ReadDecimalField(__m128i v, FieldShapeTable& table, int column, double* value) {
  if (ReadKeptShapeField(v, &table.shapes[column], value)) return true;
  // A field of another shape, or an exponent beyond the exact powers of ten (which the
  // kept shape then reads again, and refuses).
  return TakeNewShape(v, table, column) && ReadKeptShapeField(v, &table.shapes[column], value);
}

// Whether rows are read two fields at a time.
bool gFieldPairs = HasAvx2();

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

// One field of a fixed-width row.
[[gnu::always_inline]] inline bool ReadPlainField(const char* field, double* value) {
  return ReadPlainDecimal(field, field + kValueWidth, value);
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

// Columns from `count` on share the last shape.
inline int ShapeOf(int count, int column) { return column < count ? column : count - 1; }

#if defined(__SSE2__)
// The fields of a row from column `first` on, each column's shape taken anew where it changes.
[[gnu::noinline]] bool ReadFixedRowFrom(std::string_view row, int nquan, double* values, FieldShapeTable& table,
                                        int count, int first) {
  for (int i = first; i < nquan; ++i)
    if (!ReadDecimalField(LoadRowField(row, nquan, i), table, ShapeOf(count, i), &values[i]) &&
        !ReadRowField(row.data() + static_cast<std::size_t>(i) * kValueWidth, &values[i]))
      return false;
  return true;
}
#endif

#if defined(__SSE2__)
// The fields of their columns' kept shapes one at a time in a loop without calls; the
// first other field and the ones after it the longer way.
[[gnu::noinline]] bool ReadFixedRowOneByOne(std::string_view row, int nquan, double* values, FieldShapeTable& table,
                                            int count) {
  const char* p = row.data();
  int i = 0;
  for (; i < nquan - 1; ++i, p += kValueWidth)
    if (!ReadKeptShapeField(LoadField(p), &table.shapes[ShapeOf(count, i)], &values[i])) break;
  if (i == nquan - 1 &&
      ReadKeptShapeField(LoadLastField(row.data(), p), &table.shapes[ShapeOf(count, i)], &values[i]))
    return true;
  return ReadFixedRowFrom(row, nquan, values, table, count, i);
}
#endif

// A row of the fixed layout: two fields at a time where the pair reader is on, else one at
// a time.
[[gnu::always_inline]] inline bool ReadFixedRow(std::string_view row, int nquan, double* values,
                                                [[maybe_unused]] FieldShapeTable& table,
                                                [[maybe_unused]] int count) {
  if (nquan <= 0 || row.size() != static_cast<std::size_t>(nquan) * kValueWidth) return false;
#if defined(__SSE2__)
  if (gFieldPairs) return ReadFixedRowInPairs(row.data(), nquan, values, table.pairs.get(), table, count);
  return ReadFixedRowOneByOne(row, nquan, values, table, count);
#else
  const char* p = row.data();
  for (int i = 0; i < nquan; ++i, p += kValueWidth)
    if (!ReadRowField(p, &values[i])) return false;
  return true;
#endif
}

[[gnu::noinline]] bool ReadAsciiValue(std::string_view row, int nquan, int column, double* value,
                                      [[maybe_unused]] FieldShapeTable& table, [[maybe_unused]] int count) {
  if (column < 0 || column >= nquan) return false;
  if (row.size() == static_cast<std::size_t>(nquan) * kValueWidth) {
#if defined(__SSE2__)
    if (ReadDecimalField(LoadRowField(row, nquan, column), table, ShapeOf(count, column), value)) return true;
#endif
    if (ReadRowField(row.data() + static_cast<std::size_t>(column) * kValueWidth, value)) return true;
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

// ReadAsciiValue with one shape for each of the nquan columns: the common case first,
// without the rest of the reader around it.
[[gnu::always_inline]] inline bool ReadValueWithShapes(std::string_view row, int nquan, int column, double* value,
                                                      FieldShapeTable& table) {
#if defined(__SSE2__)
  if (column >= 0 && column < nquan && row.size() == static_cast<std::size_t>(nquan) * kValueWidth &&
      ReadDecimalField(LoadRowField(row, nquan, column), table, column, value))
    return true;
#endif
  return ReadAsciiValue(row, nquan, column, value, table, nquan);
}

// The values of columns[first] on, each the longer way where it needs to.
[[gnu::noinline]] bool ReadAsciiValuesFrom(std::string_view row, int nquan, const int* columns, int count,
                                           double* values, FieldShapeTable& table, int first) {
  for (int k = first; k < count; ++k)
    if (!ReadValueWithShapes(row, nquan, columns[k], &values[columns[k]], table)) return false;
  return true;
}

// The shapes of the columns this thread read last, for readers without their own.
constexpr int kShapedColumns = 64;
thread_local FieldShapeTable tColumnShapes(kShapedColumns);

// Taken once a row: the compiler may otherwise look a thread's own variable up again
// for every field, at the cost of a call each time.
[[gnu::noinline]] FieldShapeTable& ThreadShapes() { return tColumnShapes; }

}  // namespace

FieldShapeTable::FieldShapeTable(int count)
    : count(count), shapes(std::make_unique<FieldShape[]>(static_cast<std::size_t>(count))) {
#if defined(__SSE2__)
  pairs = std::make_unique<ShapePair[]>(static_cast<std::size_t>(count));
  const FieldShape start = StartShape();
  for (int i = 0; i < count; ++i) Set(i, start);
#endif
}

void FieldShapeTable::Set(int column, const FieldShape& shape) {
  shapes[static_cast<std::size_t>(column)] = shape;
#if defined(__SSE2__)
  // The pairs of the column with the one before it and the one after it.
  for (int half = 0; half < 2; ++half) {
    const int first = column - half;
    if (first < 0 || first + 1 >= count) continue;
    ShapePair& pair = pairs[static_cast<std::size_t>(first)];
    pair.pattern[half] = shape.pattern;
    pair.limits[half] = shape.limits;
    // The even and odd weights as bytes in turn (the even ones are at most 10); for an
    // exponent form the exponent's two digits weighed too, so that they are the upper half.
    __m128i byteWeights = _mm_or_si128(shape.evenWeights, _mm_slli_epi16(shape.oddWeights, 8));
    if (shape.exponent)  // bytes 9 and 10 weighed 10 and 1
      byteWeights = _mm_insert_epi16(_mm_insert_epi16(byteWeights, 10 << 8, 4), 1, 5);
    pair.byteWeights[half] = byteWeights;
    pair.pairWeights[half] = shape.pairWeights;
    pair.quadWeights[half] = shape.quadWeights;
    pair.upperScale[half] = static_cast<std::uint64_t>(shape.upperScale);
    pair.divisor[half] = shape.divisor;
    pair.sign[half] = shape.sign;
    constexpr std::uint64_t kUpper = 0xFFFFFFFF00000000u;
    const bool negative = shape.exponent && shape.negativeExponent;
    pair.keepUpper[half] = shape.exponent ? 0 : kUpper;
    pair.exponentBits[half] = shape.exponent ? kUpper : 0;
    pair.powerSign[half] = negative ? kUpper : 0;
    pair.powerOffset[half] = static_cast<std::uint64_t>(static_cast<std::uint32_t>((negative ? 1 : 0) - shape.decimals))
                             << 32;
    pair.plain = !shapes[static_cast<std::size_t>(first)].exponent && !shapes[static_cast<std::size_t>(first) + 1].exponent;
  }
#endif
}

#if defined(__SSE2__)
bool ReadFixedRowInPairsFrom(const char* rowBegin, int nquan, double* values, FieldShapeTable& table, int count,
                             int first) {
  const std::string_view row(rowBegin, static_cast<std::size_t>(nquan) * kValueWidth);
  const int paired = nquan < count ? nquan : count;
  int i = first;
  while (i < nquan - 1) {
    if (!ReadKeptShapeField(LoadField(row.data() + static_cast<std::size_t>(i) * kValueWidth),
                            &table.shapes[ShapeOf(count, i)], &values[i]))
      return ReadFixedRowFrom(row, nquan, values, table, count, i);
    ++i;
    if (i + 1 < paired) i = ReadFieldPairs(row.data(), nquan, i, paired, values, table.pairs.get());
  }
  if (i == nquan ||
      ReadKeptShapeField(LoadRowField(row, nquan, i), &table.shapes[ShapeOf(count, i)], &values[i]))
    return true;
  return ReadFixedRowFrom(row, nquan, values, table, count, i);
}
#endif

bool SetFieldPairs(bool on) {
#if defined(__SSE2__)
  gFieldPairs = on && HasAvx2();
  return gFieldPairs;
#else
  static_cast<void>(on);
  return false;
#endif
}

FixedWidthLayouts::FixedWidthLayouts() = default;
FixedWidthLayouts::~FixedWidthLayouts() = default;

FieldShapeTable* FixedWidthLayouts::Grow(int nquan) {
  table_ = std::make_unique<FieldShapeTable>(nquan);
  count_ = nquan;
  return table_.get();
}

bool ParseValueText(std::string_view text, double* value) {
  return ReadValue(text.data(), text.data() + text.size(), value);
}

bool ParseRowValue(std::string_view text, double* value, double bad) {
  return ReadRowValue(text.data(), text.data() + text.size(), value, bad);
}

bool ParseFixedWidthRow(std::string_view row, int nquan, double* values) {
  return ReadFixedRow(row, nquan, values, ThreadShapes(), kShapedColumns);
}

namespace {
// ParseFixedWidthRow where the layouts grow first: out of line, so that the common case
// calls nothing before the row's reader.
[[gnu::noinline]] bool ReadFixedRowGrowing(std::string_view row, int nquan, double* values, FixedWidthLayouts& layouts) {
  return ReadFixedRow(row, nquan, values, *layouts.For(nquan), nquan);
}
}  // namespace

bool ParseFixedWidthRow(std::string_view row, int nquan, double* values, FixedWidthLayouts& layouts) {
  if (nquan <= 0) return false;
  FieldShapeTable* const table = layouts.Held(nquan);
  return table != nullptr ? ReadFixedRow(row, nquan, values, *table, nquan)
                          : ReadFixedRowGrowing(row, nquan, values, layouts);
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
  return ReadAsciiValue(row, nquan, column, value, ThreadShapes(), kShapedColumns);
}

bool ParseAsciiValue(std::string_view row, int nquan, int column, double* value, FixedWidthLayouts& layouts) {
  return nquan > 0 && ReadValueWithShapes(row, nquan, column, value, *layouts.For(nquan));
}

bool ParseColumnValueText(std::string_view text, int column, int ncolumns, FixedWidthLayouts& layouts,
                          double* value) {
#if defined(__SSE2__)
  // A text no longer than a field is read as one, blanks in front. The field is put
  // together in registers: built in memory, the one load of it would have to wait for the
  // stores of its pieces.
  const std::size_t n = text.size();
  if (n > 0 && n <= static_cast<std::size_t>(kValueWidth) && column >= 0 && column < ncolumns) {
    const char* const p = text.data();
    auto load = [](const char* at, int count) {
      std::uint64_t u = 0;
      std::memcpy(&u, at, static_cast<std::size_t>(count));
      return u;
    };
    // Up to three bytes, the first lowest, read as the first, middle and last.
    auto loadFew = [&](const char* at, std::size_t count) {
      return load(at, 1) | load(at + count / 2, 1) << (8 * (count / 2)) | load(at + count - 1, 1) << (8 * (count - 1));
    };
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    // The field's bytes 3 to 10 (the text's last eight, blanks in front of a shorter one)
    // and bytes 0 to 2 (blanks, or the first bytes of a longer text).
    std::uint64_t last8, first3 = kBlanks >> 40;
    if (n >= 8) {
      last8 = load(p + n - 8, 8);
      if (n > 8)
        first3 = (n < 11 ? kBlanks >> (40 + 8 * (n - 8)) : 0) | loadFew(p, n - 8) << (8 * (kValueWidth - n));
    } else {
      const std::uint64_t bytes = n >= 4 ? load(p, 4) | load(p + n - 4, 4) << (8 * (n - 4)) : loadFew(p, n);
      last8 = bytes << (8 * (8 - n)) | kBlanks >> (8 * n);
    }
    const __m128i v = _mm_set_epi64x(static_cast<long long>(last8 >> 40 | kBlanks << 24),
                                     static_cast<long long>(first3 | last8 << 24));
    if (ReadDecimalField(v, *layouts.For(ncolumns), column, value)) return true;
  }
#endif
  return ParseValueText(text, value);
}

bool ParseAsciiValues(std::string_view row, int nquan, const int* columns, int count, double* values,
                      FixedWidthLayouts& layouts) {
  if (nquan <= 0) return false;
  FieldShapeTable& table = *layouts.For(nquan);
  int k = 0;
#if defined(__SSE2__)
  // The fields of their columns' kept shapes in a loop without calls; the first other one
  // and those after it the longer way.
  if (row.size() == static_cast<std::size_t>(nquan) * kValueWidth) {
    for (; k < count; ++k) {
      const int column = columns[k];
      if (column < 0 || column >= nquan) break;
      if (!ReadKeptShapeField(LoadRowField(row, nquan, column), &table.shapes[column], &values[column])) break;
    }
  }
#endif
  return k == count || ReadAsciiValuesFrom(row, nquan, columns, count, values, table, k);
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
