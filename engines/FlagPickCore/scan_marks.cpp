#include "engines/FlagPickCore/scan_marks.h"

#include <algorithm>
#include <charconv>

namespace castflow::flagpick {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

enum class Whole { kRead, kTooLarge, kNone };

// A whole number at p; p moves past its digits. A positive number too large for T is
// told apart from text that is no number.
template <class T>
Whole ReadWhole(const char*& p, const char* end, T* value) {
  if (p < end && *p == '+') ++p;
  const bool negative = p < end && *p == '-';
  const auto [ptr, ec] = std::from_chars(p, end, *value);
  if (ptr == p) return Whole::kNone;
  p = ptr;
  if (ec == std::errc()) return Whole::kRead;
  return ec == std::errc::result_out_of_range && !negative ? Whole::kTooLarge : Whole::kNone;
}

}  // namespace

MarkLine ParseMarkLine(std::string_view line, ScanMark* mark) {
  const char* p = line.data();
  const char* end = p + line.size();
  while (p < end && IsBlank(*p)) ++p;
  if (p == end || *p == '*' || *p == '#') return MarkLine::kPassedOver;
  if (ReadWhole(p, end, &mark->number) != Whole::kRead) return MarkLine::kNotAMark;
  const char* separators = p;
  while (p < end && IsSeparator(*p)) ++p;
  if (p == separators) return MarkLine::kNotAMark;
  const Whole scan = ReadWhole(p, end, &mark->scan);
  if (scan == Whole::kNone) return MarkLine::kNotAMark;
  // The scan is a whole number: what follows it is a separator or nothing.
  if (p < end && !IsSeparator(*p)) return MarkLine::kNotAMark;
  if (scan == Whole::kTooLarge || mark->scan > kMaxMarkedScan) return MarkLine::kScanTooLarge;
  return mark->scan >= 1 ? MarkLine::kMark : MarkLine::kNotAMark;
}

ScanRange RangeOfMark(const ScanMark& mark, int offset, int duration) {
  const long long first = mark.scan + offset;
  return ScanRange{std::max(1LL, first), first + duration};
}

std::string RangeLineText(const ScanRange& range) {
  return " " + std::to_string(range.begin) + ", " + std::to_string(range.end);
}

}  // namespace castflow::flagpick
