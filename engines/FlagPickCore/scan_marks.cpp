#include "engines/FlagPickCore/scan_marks.h"

#include <algorithm>
#include <charconv>

namespace castflow::flagpick {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// A whole number at p; p moves past it.
template <class T>
bool ReadWhole(const char*& p, const char* end, T* value) {
  if (p < end && *p == '+') ++p;
  const auto [ptr, ec] = std::from_chars(p, end, *value);
  if (ec != std::errc() || ptr == p) return false;
  p = ptr;
  return true;
}

}  // namespace

int ParseMarkLine(std::string_view line, ScanMark* mark) {
  const char* p = line.data();
  const char* end = p + line.size();
  while (p < end && IsBlank(*p)) ++p;
  if (p == end || *p == '*' || *p == '#') return 0;
  if (!ReadWhole(p, end, &mark->number)) return -1;
  const char* separators = p;
  while (p < end && IsSeparator(*p)) ++p;
  if (p == separators) return -1;
  if (!ReadWhole(p, end, &mark->scan)) return -1;
  // The scan is a whole number: what follows it is a separator or nothing.
  if (p < end && !IsSeparator(*p)) return -1;
  return mark->scan >= 1 ? 1 : -1;
}

ScanRange RangeOfMark(const ScanMark& mark, long long offset, long long duration) {
  const long long first = mark.scan + offset;
  return ScanRange{std::max(1LL, first), first + duration};
}

std::string RangeLineText(const ScanRange& range) {
  return " " + std::to_string(range.begin) + ", " + std::to_string(range.end);
}

}  // namespace castflow::flagpick
