#include "engines/CnvFile/cnv_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engines/CnvFile/cnv_format.h"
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

// The common value text, an optional minus, digits with at most one point with digits
// on both sides, at most 15 digits in all, and an optional exponent ("e+05", "E-3") of at
// most three digits, read without from_chars: the digits are an exact integer and the
// power of ten exact, so the one multiplication or division rounds the decimal value
// correctly, the same double from_chars gives. False for any other text (a '+', long
// digit strings, powers beyond 10^22), which from_chars then reads. No blanks around it.
bool ParsePlainDecimal(const char* p, const char* end, double* value) {
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int count = 0, decimals = -1;  // decimals: digits after the point, -1 without one
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      ++count;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0 && count > 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  if (count == 0 || count > 15 || decimals == 0) return false;
  const auto whole = static_cast<double>(digits);
  double magnitude = 0.0;
  if (p == end) {
    if (decimals > kLargestExactPowerOfTen) return false;
    magnitude = ScaleByExactPowerOfTen(whole, decimals < 0 ? 0 : -decimals);
  } else {
    // Only an exponent may follow.
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    const bool negativeExponent = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p == end || end - p > 3) return false;
    int exponent = 0;
    for (; p < end; ++p) {
      if (*p < '0' || *p > '9') return false;
      exponent = exponent * 10 + (*p - '0');
    }
    const int power = (negativeExponent ? -exponent : exponent) - (decimals < 0 ? 0 : decimals);
    if (power > kLargestExactPowerOfTen || power < -kLargestExactPowerOfTen) return false;
    magnitude = ScaleByExactPowerOfTen(whole, power);
  }
  *value = negative ? -magnitude : magnitude;
  return true;
}

// A value text with blanks around it allowed: the quick reading, else from_chars.
bool ReadValue(const char* p, const char* end, double* value) {
  while (p < end && IsBlank(*p)) ++p;
  while (end > p && IsBlank(end[-1])) --end;
  if (ParsePlainDecimal(p, end, value)) return true;
  if (p < end && *p == '+') ++p;
  if (p == end) return false;
  auto [ptr, ec] = std::from_chars(p, end, *value);
  return ec == std::errc() && ptr == end;
}

bool ReadRowValue(const char* p, const char* end, double* value, double bad) {
  if (!ReadValue(p, end, value)) return false;
  if (!std::isfinite(*value)) *value = bad;
  return true;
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
  for (int i = 0; i < nquan; ++i, p += kValueWidth)
    if (!ReadRowValue(p, p + kValueWidth, &values[i], kBadFlag)) return false;
  return true;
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
    if (ReadRowValue(field, field + kValueWidth, value, kBadFlag)) return true;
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
