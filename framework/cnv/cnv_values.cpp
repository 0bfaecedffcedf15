#include "framework/cnv/cnv_values.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/variables/exact_powers_of_ten.h"

namespace castflow {

// The commonest fields of all, "   -12.3456", "      12345" or " 1.2345e-01": blanks, an
// optional minus, then digits with at most one point that has a digit on each side,
// filling the field or followed by an exponent of two digits. Its shape is where the
// digits are and what the other bytes are; the value follows from the digits and the
// shape. A field is taken as two overlapping words, its bytes 0-7 and 3-10 (the first
// byte lowest), so that nothing outside it is read.
struct FieldShape {
  // The field's bytes 0-7, 3-10 and 2-9 with '0' at every digit: a field's bytes
  // exclusive-or these are its digits' values at the digits and 0 at its other bytes.
  std::uint64_t patternLow;
  std::uint64_t patternHigh;
  std::uint64_t patternMiddle;
  // Added to each byte of those (bytes 0-7 and 3-10) to carry into bit 7 when it is no
  // digit (0x76 at a digit) or not the shape's own byte (0x7F elsewhere).
  std::uint64_t limitLow;
  std::uint64_t limitHigh;
  // The mantissa's last eight digit places are gathered into one word, the last digit in
  // its byte 7, the point passed over: without an exponent, bytes 3-10 after the point and
  // bytes 2-9 before it; with one, bytes 0-6 a byte on, and two bytes on before the point.
  std::uint64_t beforePoint;  // the gathered word's bytes that come from before the point
  double divisor;             // 10^decimals, negative for a negative value (the quotient takes its sign)
  std::uint64_t sign;         // the sign bit of the value
  int decimals;
  int frontDigits;  // digit places in front of those eight: 2 (bytes 0-1), 3 (bytes 0-2) or 0
  bool exponent;    // the last four bytes are "e+dd" or "e-dd"
  bool negativeExponent;
  bool eightDigits;  // neither: the commonest shapes, read the shortest way
};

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

constexpr int kMantissaWidth = kValueWidth - 4;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

std::uint64_t LoadLittle64(const char* p) {
  std::uint64_t u;
  std::memcpy(&u, p, 8);
  if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap64(u);
  return u;
}

// SWAR (SIMD within a register) eight-digit conversion: the number the eight digits of a
// word make, its bytes b0..b7 (b0 lowest, the first digit) each 0-9. Three steps, each one
// multiplication, all arithmetic on unsigned 64-bit words:
//
//   Pairs. Byte i of x * 10 is 10 * b_i and byte i of x >> 8 is b_(i+1) (0 past b7); their
//   sum per byte is at most 90 + 9 = 99 < 256, so no byte carries into the next and x * 10
//   does not overflow (its top byte is at most 90). Byte i of the sum is now the two-digit
//   number p = 10 * b_i + b_(i+1); bytes 0, 2, 4 and 6 hold the pairs p0 = b0b1, p1 = b2b3,
//   p2 = b4b5 and p3 = b6b7 (the odd bytes are dropped below).
//
//   Fours and the eight. The mask keeps bytes 0 and 4: x & mask = p0 + p2 * 2^32 and
//   (x >> 16) & mask = p1 + p3 * 2^32. Modulo 2^64 (unsigned words wrap, and what wraps is
//   a multiple of 2^64, so it is dropped and nothing else changes),
//     (p0 + p2 * 2^32) * (100 + 10^6 * 2^32) = 100 * p0 + (10^6 * p0 + 100 * p2) * 2^32
//     (p1 + p3 * 2^32) * (1 + 10^4 * 2^32)   =        p1 + (10^4 * p1 +        p3) * 2^32
//   and their sum is (100 * p0 + p1) + N * 2^32 with N = 10^6 p0 + 10^4 p1 + 100 p2 + p3,
//   the eight digits' number. 100 * p0 + p1 <= 9999 < 2^32 does not carry into bit 32, and
//   N <= 99 999 999 < 2^32 fits in bits 32-63, so the top half is exactly N: >> 32.
std::uint64_t SwarEightDigits(std::uint64_t x) {
  x = x * 10 + (x >> 8);
  constexpr std::uint64_t kEveryFourth = 0x000000FF000000FFu;
  return (((x & kEveryFourth) * (100 + (1000000ull << 32))) + ((x >> 16 & kEveryFourth) * (1 + (10000ull << 32)))) >>
         32;
}

// The shape of a field of that form (its 11 bytes from `field`). False for any other field.
bool FindShape(const char* field, FieldShape* shape) {
  unsigned digitBytes = 0, blanks = 0, points = 0, minus = 0;
  for (int i = 0; i < kValueWidth; ++i) {
    const char c = field[i];
    const unsigned bit = 1u << i;
    digitBytes |= c >= '0' && c <= '9' ? bit : 0;
    blanks |= c == ' ' ? bit : 0;
    points |= c == '.' ? bit : 0;
    minus |= c == '-' ? bit : 0;
  }
  const bool exponent = (field[kMantissaWidth] | 0x20) == 'e' && (field[8] == '+' || field[8] == '-') &&
                        (digitBytes >> 9 & 3u) == 3u;
  const int width = exponent ? kMantissaWidth : kValueWidth;
  const unsigned kField = (1u << width) - 1;
  const unsigned digits = digitBytes & kField;
  blanks &= kField;
  points &= kField;
  minus &= kField;
  // Every byte one of those, the blanks in front, a minus only right after them.
  if ((digits | blanks | points | minus) != kField || (blanks & (blanks + 1)) != 0 || digits == 0) return false;
  if (minus != 0 && minus != blanks + 1) return false;
  int point = -1;
  if (points != 0) {
    const unsigned number = kField & ~blanks & ~minus;
    if ((points & (points - 1)) != 0 || points == (number & (0u - number)) || points == (1u << (width - 1)))
      return false;
    point = std::countr_zero(points);
  }
  // Without an exponent, the eight digits gathered are those of bytes 3-10, with byte 2
  // in front where a point is among them; a point at byte 1 leaves no such eight.
  if (!exponent && point == 1) return false;
  shape->exponent = exponent;
  shape->negativeExponent = exponent && field[8] == '-';
  shape->decimals = point < 0 ? 0 : width - 1 - point;
  shape->divisor = minus != 0 ? -kExactPowersOfTen[shape->decimals] : kExactPowersOfTen[shape->decimals];
  shape->sign = minus != 0 ? std::uint64_t{1} << 63 : 0;
  // What any field of this shape looks like: the same bytes, any digit where digits are.
  const unsigned allDigits = exponent ? digits | 0x600u : digits;
  char pattern[kValueWidth], limits[kValueWidth];
  for (int i = 0; i < kValueWidth; ++i) {
    const bool isDigit = (allDigits >> i & 1u) != 0;
    pattern[i] = isDigit ? '0' : field[i];
    limits[i] = isDigit ? 0x76 : 0x7F;
  }
  shape->patternLow = LoadLittle64(pattern);
  shape->patternHigh = LoadLittle64(pattern + 3);
  shape->patternMiddle = LoadLittle64(pattern + 2);
  shape->limitLow = LoadLittle64(limits);
  shape->limitHigh = LoadLittle64(limits + 3);
  // Where the point falls in the gathered word (field byte k at byte k - 3 without an
  // exponent, k + 1 with one): the bytes before it come from before the point.
  const int pointAt = point < 0 ? -1 : exponent ? point + 1 : point - 3;
  shape->beforePoint = pointAt < 0 ? 0 : (std::uint64_t{1} << (8 * pointAt + 8)) - 1;
  shape->frontDigits = exponent ? 0 : point >= 0 ? ((digits & 3u) != 0 ? 2 : 0) : ((digits & 7u) != 0 ? 3 : 0);
  shape->eightDigits = !exponent && shape->frontDigits == 0;
  return true;
}

// The shape every column starts with, "          0": a correct shape, so that a field is
// only ever read by a shape it has.
FieldShape StartShape() {
  FieldShape shape;
  FindShape("          0", &shape);
  return shape;
}

double WithSign(double magnitude, std::uint64_t sign) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) ^ sign);
}

// The eight digit places of a field without an exponent gathered (see FieldShape) as a
// number; `high` its bytes 3-10 exclusive-or the shape's.
std::uint64_t GatheredDigits(const char* field, std::uint64_t high, const FieldShape& shape) {
  const std::uint64_t middle = LoadLittle64(field + 2) ^ shape.patternMiddle;
  return SwarEightDigits((middle & shape.beforePoint) | (high & ~shape.beforePoint));
}

// ReadKeptShapeField for the shapes with more digit places or an exponent; `low` and
// `high` the field's bytes 0-7 and 3-10 exclusive-or the shape's.
bool ReadLongerShape(const char* field, std::uint64_t low, std::uint64_t high, const FieldShape& shape, double* value) {
  if (!shape.exponent) {
    const std::uint64_t front = (low & 0xFF) * 10 + (low >> 8 & 0xFF);
    const std::uint64_t digits = (shape.frontDigits == 3 ? front * 10 + (low >> 16 & 0xFF) : front) * 100000000;
    *value = static_cast<double>(digits + GatheredDigits(field, high, shape)) / shape.divisor;
    return true;
  }
  const std::uint64_t digits = SwarEightDigits(((low << 16) & shape.beforePoint) | ((low << 8) & ~shape.beforePoint));
  const int exponent = static_cast<int>((high >> 48 & 0xFF) * 10 + (high >> 56));  // bytes 9 and 10
  const int power = (shape.negativeExponent ? -exponent : exponent) - shape.decimals;
  if (power > kLargestExactPowerOfTen || power < -kLargestExactPowerOfTen) return false;
  *value = WithSign(ScaleByExactPowerOfTen(static_cast<double>(digits), power), shape.sign);
  return true;
}

// Reads the 11 bytes from `field` when they are a field of the column's kept shape:
// `shape` is the shape of this column's last such field, and the fields of a column mostly
// keep their shape from row to row. A field that matches it needs no more checks: the
// digits are an exact integer and the power of ten is exact, so the one multiplication or
// division gives the double from_chars gives. False for any other field. Marked inline on
// purpose: the mark raises the compiler's limits for taking it into the read loops.
inline bool ReadKeptShapeField(const char* field, const FieldShape& shape, double* value) {
  // Its digits' values at the digits and 0 at the shape's other bytes, where it fits. (A
  // byte of 0x80 or more carries into the next, but is itself seen.)
  const std::uint64_t low = LoadLittle64(field) ^ shape.patternLow;
  const std::uint64_t high = LoadLittle64(field + 3) ^ shape.patternHigh;
  if ((((low + shape.limitLow) | low | (high + shape.limitHigh) | high) & kHighBits) != 0) return false;
  if (!shape.eightDigits) return ReadLongerShape(field, low, high, shape, value);
  *value = static_cast<double>(GatheredDigits(field, high, shape)) / shape.divisor;
  return true;
}

// Every column of a row in turn, or chosen ones (columns[0], columns[1], ...).
struct EveryColumn {
  int operator[](int i) const { return i; }
};

// The fields of columns[0], columns[1], ... of `row` (count of them, each a column of the
// row) while they are of their columns' kept shapes: how many it read. The quick tier's
// loop, for whole rows, chosen columns and single fields.
template <class Columns>
int ReadKeptShapeFields(const char* row, const Columns& columns, int count, const FieldShape* shapes, double* values) {
  int k = 0;
  for (; k < count; ++k) {
    const int column = columns[k];
    if (!ReadKeptShapeField(row + static_cast<std::size_t>(column) * kValueWidth, shapes[column], &values[column]))
      break;
  }
  return k;
}

// Reads a field of that form through its column's kept shape, or else through its own
// shape, which the column then keeps. False for any other field (the shape kept), and for
// an exponent beyond the exact powers of ten (which the new shape reads again and refuses).
bool ReadShapedField(const char* field, FieldShape* shape, double* value) {
  if (ReadKeptShapeField(field, *shape, value)) return true;
  FieldShape found;
  if (!FindShape(field, &found)) return false;
  *shape = found;
  return ReadKeptShapeField(field, *shape, value);
}

// Field `column` of a fixed-width row: through the column's shape, else by from_chars.
bool ReadField(std::string_view row, int column, FieldShape* shapes, double* value) {
  const char* const field = row.data() + static_cast<std::size_t>(column) * kValueWidth;
  return ReadShapedField(field, &shapes[column], value) || ReadFieldText(field, value);
}

// A row of the fixed layout: the fields of their columns' kept shapes the quick way; the
// first other field and the ones after it the longer way.
bool ReadFixedWidthRow(std::string_view row, int nquan, FieldShape* shapes, double* values) {
  for (int i = ReadKeptShapeFields(row.data(), EveryColumn(), nquan, shapes, values); i < nquan; ++i)
    if (!ReadField(row, i, shapes, &values[i])) return false;
  return true;
}

// Value `column` of a row, of the fixed layout or separated by blanks.
bool ReadColumn(std::string_view row, int nquan, int column, FieldShape* shapes, double* value) {
  if (column < 0 || column >= nquan) return false;
  return (IsFixedWidth(row, nquan) && ReadField(row, column, shapes, value)) || ReadSeparatedValue(row, column, value);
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
  shapes_.resize(static_cast<std::size_t>(columns), StartShape());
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
  // The fields of their columns' kept shapes the quick way (when every column is one of
  // the row's); the first other one and those after it the longer way.
  int k = 0;
  if (IsFixedWidth(row, nquan) &&
      std::all_of(columns, columns + count, [nquan](int column) { return column >= 0 && column < nquan; }))
    k = ReadKeptShapeFields(row.data(), columns, count, shapes, values);
  for (; k < count; ++k)
    if (!ReadColumn(row, nquan, columns[k], shapes, &values[columns[k]])) return false;
  return true;
}

namespace {

// The field of a text of 1 to kValueWidth bytes, blanks in front: copied as two pieces of
// a fixed size, its first and its last bytes (overlapping where the text is shorter than
// both), so that no byte outside the text is read and no copy of a varying length is made.
void FieldOfText(std::string_view text, char field[kValueWidth]) {
  const char* const p = text.data();
  const std::size_t n = text.size();
  char* const at = field + kValueWidth - n;
  std::memset(field, ' ', kValueWidth);
  if (n >= 8) {
    std::memcpy(at, p, 8);
    std::memcpy(field + kValueWidth - 8, p + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(at, p, 4);
    std::memcpy(field + kValueWidth - 4, p + n - 4, 4);
  } else {
    at[0] = p[0];
    at[n / 2] = p[n / 2];
    at[n - 1] = p[n - 1];
  }
}

}  // namespace

bool RowValueReader::ReadText(std::string_view text, int column, double* value) {
  // A text no longer than a field is read as one, blanks in front.
  const std::size_t n = text.size();
  if (n > 0 && n <= static_cast<std::size_t>(kValueWidth) && column >= 0) {
    char field[kValueWidth];
    FieldOfText(text, field);
    if (ReadShapedField(field, &Shapes(column + 1)[column], value)) return true;
  }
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
