/*
 * Picks words, numbers and keyed values out of header lines without copying text. The readers that
 * take a view by reference move it past what they read, so calls can be chained along a line; the
 * search helpers work on their own view and leave the caller's in place.
 */
#include "engines/RawDecodeCore/header_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace castflow {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// tolower is undefined for negative values other than EOF, so a plain char above 127 must pass
// through unsigned char.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Works on a copy of the view and stores the value and the new position only after success, so a
// failed read changes nothing. For an int, "+12.5 m" gives 12 and leaves ".5 m".
template <class T>
bool ReadNumber(std::string_view& text, T* value) {
  std::string_view t = SkipBlanks(text);
  // from_chars accepts a minus sign but no plus sign.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  T v{};
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // A number out of range for T fails here too.
  if (r.ec != std::errc()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v)) return false;  // "inf" and "nan" are no header values
  }
  *value = v;
  text = t.substr(static_cast<std::size_t>(r.ptr - t.data()));
  return true;
}
}  // namespace

// substr shortens to what is there, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

bool ContainsText(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// At the end of the text the word is empty, which tells a caller's loop to stop.
std::string_view NextWord(std::string_view& text) {
  text = SkipBlanks(text);
  std::size_t n = 0;
  while (n < text.size() && !IsBlank(text[n])) ++n;
  const std::string_view word = text.substr(0, n);
  text.remove_prefix(n);
  return word;
}

bool ReadDouble(std::string_view& text, double* value) { return ReadNumber(text, value); }
bool ReadInt(std::string_view& text, int* value) { return ReadNumber(text, value); }
bool ReadLong(std::string_view& text, long long* value) { return ReadNumber(text, value); }

bool NumberAfter(std::string_view text, std::string_view token, double* value) {
  // Only the first occurrence counts: if no number follows it, the result is false even when a
  // later one has a number.
  const std::size_t at = text.find(token);
  if (at == std::string_view::npos) return false;
  std::string_view rest = text.substr(at + token.size());
  return ReadDouble(rest, value);
}

bool IntAfter(std::string_view text, std::string_view token, int* value) {
  const std::size_t at = text.find(token);
  if (at == std::string_view::npos) return false;
  std::string_view rest = text.substr(at + token.size());
  return ReadInt(rest, value);
}

// An empty value still returns true, and the key may be followed directly by more letters.
bool ValueAfterKey(std::string_view line, std::string_view key, std::string_view* value) {
  if (!StartsWith(line, key)) return false;
  *value = SkipBlanks(line.substr(key.size()));
  return true;
}

}  // namespace castflow
