#include "engines/RawDecodeCore/column_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "framework/variables/variable_functions.h"
#include "platform/quantity/value_format_choice.h"

namespace castflow::rawdecode {

namespace {

constexpr int kWidth = 11;
// Above these magnitudes a fixed format of 0 to 6 decimals switches to the exponent form;
// below 1e-6 every value does (VFormat's rules).
constexpr double kFixedLimits[] = {1e10, 1e8, 1e7, 1e6, 1e5, 1e4, 1000};
constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr std::int64_t kIntPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// "%11.Nf" gives N; anything else -1.
int FixedDecimals(const char* format) {
  if (format == nullptr || std::strlen(format) != 6 || std::strncmp(format, "%11.", 4) != 0 || format[5] != 'f')
    return -1;
  const int n = format[4] - '0';
  return n >= 0 && n <= 6 ? n : -1;
}

bool SameChoice(const ValueFormatChoice& a, const ValueFormatChoice& b) {
  return a.kind == b.kind && a.known == b.known && std::strcmp(a.format, b.format) == 0;
}

}  // namespace

void ColumnFormat::Set(int calcId, int unitId) {
  calcId_ = calcId;
  unitId_ = unitId;
  decimals_ = -1;
  const ValueFormatChoice choice = ChooseValueFormat(calcId, unitId, 0.0);
  for (double probe : {-3.7, 1.5e5, 2.5e7, 1e9})
    if (!SameChoice(choice, ChooseValueFormat(calcId, unitId, probe))) return;
  if (!choice.known) return;
  if (choice.kind != ValueFormatChoice::kThroughVFormat && choice.kind != ValueFormatChoice::kCount) return;
  decimals_ = FixedDecimals(choice.format);
}

int ColumnFormat::Format(double value, char* out) const {
  const int n = decimals_;
  const double a = std::fabs(value);
  if (n < 0 || !std::isfinite(value) || (a > 0.0 && a < 1e-6) || a > kFixedLimits[n])
    return GetFormatStr(calcId_, unitId_, value, out);
  // The value in units of the last decimal, rounded as printf rounds the exact binary
  // value; a product too close to one half for the multiplication's rounding error to be
  // ruled out takes the slow path.
  const double scaled = a * kPowers[n];
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-5) return GetFormatStr(calcId_, unitId_, value, out);
  const auto units = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  char digits[32];
  char* p = digits + sizeof digits;
  std::int64_t integer = units / kIntPowers[n];
  std::int64_t decimals = units % kIntPowers[n];
  for (int i = 0; i < n; ++i) {
    *--p = static_cast<char>('0' + decimals % 10);
    decimals /= 10;
  }
  if (n > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + integer % 10);
    integer /= 10;
  } while (integer > 0);
  if (std::signbit(value)) *--p = '-';
  const int length = static_cast<int>(digits + sizeof digits - p);
  if (length > kWidth) return GetFormatStr(calcId_, unitId_, value, out);
  std::memset(out, ' ', static_cast<std::size_t>(kWidth - length));
  std::memcpy(out + (kWidth - length), p, static_cast<std::size_t>(length));
  out[kWidth] = '\0';
  return 1;
}

}  // namespace castflow::rawdecode
