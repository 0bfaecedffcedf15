/*
 * Finds options and their values in a line of text with one left-to-right walk, WalkOptions, which
 * HasAnyOption and FindOptionFlag run with different tests. The walk yields the offset of an
 * option's letter; FindOptionValue turns that offset into a span, and GetOptionValue copies the
 * span out. An offset of 0 can stand for "not found" because a letter has its '/' or '-' in front
 * of it.
 */
#include "apps/option_scanner/option_scanner.h"

#include <algorithm>

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Calls visit(offsetOfLetter, upperLetter) for every option in the line, in order, until
// visit returns true; returns that offset, or 0 when the walk ends.
template <typename Visit>
std::size_t WalkOptions(std::string_view line, Visit visit) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c != '/' && c != '-') continue;
    // Inside a word the sign means nothing: in /P/data/a-b.psa only the P at offset 1 is visited.
    if (i != 0 && !IsBlank(line[i - 1])) continue;
    if (i + 1 >= line.size()) return 0;
    const std::size_t letter = i + 1;
    if (visit(letter, Upper(line[letter]))) return letter;
    i = letter;  // go on behind the letter
  }
  return 0;
}

}  // namespace

bool HasAnyOption(std::string_view commandLine, std::string_view letters) {
  return WalkOptions(commandLine, [&](std::size_t, char letter) {
           return letters.find(letter) != std::string_view::npos;
         }) != 0;
}

std::size_t FindOptionFlag(std::string_view commandLine, char letter) {
  const char wanted = Upper(letter);
  return WalkOptions(commandLine, [&](std::size_t, char found) { return found == wanted; });
}

OptionValueSpan FindOptionValue(std::string_view commandLine, std::size_t letterOffset) {
  std::size_t begin = letterOffset + 1;
  std::size_t end;
  if (begin < commandLine.size() && commandLine[begin] == '"') {
    ++begin;
    end = commandLine.find('"', begin);
    if (end == std::string_view::npos) end = commandLine.size();
  } else {
    end = begin;
    while (end < commandLine.size() && !IsBlank(commandLine[end])) ++end;
  }
  // For /P"a b" the letter is at 1 and the span runs from 3 to 6, with both quotes left out.
  return {begin, std::max(begin, end)};
}

std::optional<std::string> GetOptionValue(std::string_view commandLine, char letter) {
  const std::size_t at = FindOptionFlag(commandLine, letter);
  if (at == 0) return std::nullopt;
  const OptionValueSpan value = FindOptionValue(commandLine, at);
  // An empty value, as in /P"", is reported like a missing option.
  if (value.end <= value.begin) return std::nullopt;
  return std::string(commandLine.substr(value.begin, value.end - value.begin));
}
