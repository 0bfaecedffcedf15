// Bounded reading of header lines: every helper works on a string_view and never reads
// past it; numbers are read with std::from_chars, whatever the process locale.
#pragma once

#include <string_view>

namespace castflow {

bool StartsWith(std::string_view text, std::string_view prefix);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool ContainsText(std::string_view text, std::string_view part);

std::string_view SkipBlanks(std::string_view text);
// The next blank-separated word of text; text moves past it.
std::string_view NextWord(std::string_view& text);

// A number at the start of text (leading blanks skipped, a '+' allowed); text moves
// past it. False, text unchanged, when there is none (infinities and NaN included).
bool ReadDouble(std::string_view& text, double* value);
bool ReadInt(std::string_view& text, int* value);
bool ReadLong(std::string_view& text, long long* value);

// The number that follows the first occurrence of token in text.
bool NumberAfter(std::string_view text, std::string_view token, double* value);
bool IntAfter(std::string_view text, std::string_view token, int* value);

// The text after "key" when line begins with it, blanks skipped; else false.
bool ValueAfterKey(std::string_view line, std::string_view key, std::string_view* value);

}  // namespace castflow
