// Small text helpers of the pages and the menu window that touch no control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using BOOL = int;

// TRUE when text occurs, byte for byte, within the first length bytes of buffer (which
// may hold zeros). An empty text is never found.
BOOL ScanBufForSZ(const char* buffer, int length, const char* text);

// Reads text as a number ("C" notation whatever the locale, blanks around allowed,
// nothing else): TRUE and value set, or FALSE and value unchanged. Infinities and NaN
// are not numbers here.
BOOL StringToDouble(const char* text, double& value);

// Index of the first of n strings equal to text (exact), or -1.
int FindItem(const char* text, const char* const* strings, int n);
int FindItem(const std::string& text, const std::vector<std::string>& strings);

// A text quoted in a message, kept to a size a box or a terminal can show: a longer one
// keeps its first `kept` bytes (cut before a UTF-8 character, never inside one), then
// "... (<n> characters in all)".
std::string ShortenedForMessage(std::string_view text, std::size_t kept = 200);

// `bytes` as UTF-8 text in which every byte appears as written: sequences that are UTF-8
// stay as they are, and every other byte (the instruments' single-byte text, 0xE9 for
// "é") is read as Latin-1.
std::string Utf8OrLatin1(std::string_view bytes);
