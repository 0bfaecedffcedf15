#include "framework/cnv/cnv_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/cnv/cnv_format.h"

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

}  // namespace

bool ParseValueText(std::string_view text, double* value) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsBlank(*p)) ++p;
  while (end > p && IsBlank(end[-1])) --end;
  if (p < end && *p == '+') ++p;
  if (p == end) return false;
  auto [ptr, ec] = std::from_chars(p, end, *value);
  return ec == std::errc() && ptr == end;
}

bool ParseAsciiRow(std::string_view row, int nquan, double* values) {
  if (nquan <= 0) return false;
  if (row.size() == static_cast<std::size_t>(nquan) * kValueWidth) {
    const char* p = row.data();
    int i = 0;
    for (; i < nquan; ++i, p += kValueWidth) {
      if (!ParseValueText(std::string_view(p, kValueWidth), &values[i])) break;
    }
    if (i == nquan) return true;
  }
  // Not the fixed layout: values separated by blanks.
  const char* p = row.data();
  const char* end = p + row.size();
  int i = 0;
  while (true) {
    while (p < end && IsBlank(*p)) ++p;
    if (p == end) break;
    const char* start = p;
    while (p < end && !IsBlank(*p)) ++p;
    if (i == nquan || !ParseValueText(std::string_view(start, static_cast<std::size_t>(p - start)), &values[i]))
      return false;
    ++i;
  }
  return i == nquan;
}

bool ParseAsciiValue(std::string_view row, int nquan, int column, double* value) {
  if (column < 0 || column >= nquan) return false;
  if (row.size() == static_cast<std::size_t>(nquan) * kValueWidth &&
      ParseValueText(row.substr(static_cast<std::size_t>(column) * kValueWidth, kValueWidth), value))
    return true;
  // Blank-separated row: take the column's token.
  const char* p = row.data();
  const char* end = p + row.size();
  for (int i = 0;; ++i) {
    while (p < end && IsBlank(*p)) ++p;
    if (p == end) return false;
    const char* start = p;
    while (p < end && !IsBlank(*p)) ++p;
    if (i == column) return ParseValueText(std::string_view(start, static_cast<std::size_t>(p - start)), value);
  }
}

double DecodeBinaryValue(const char* bytes, int calcId) {
  std::uint32_t u = LoadLittle32(bytes);
  if (calcId == kTimeSecondsCalcId) return static_cast<double>(static_cast<std::int32_t>(u));
  return static_cast<double>(std::bit_cast<float>(u));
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
