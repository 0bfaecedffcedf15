#include "apps/option_scanner/option_faults.h"

#include "apps/option_scanner/option_scanner.h"

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t WordEnd(std::string_view line, std::size_t from) {
  while (from < line.size() && !IsBlank(line[from])) ++from;
  return from;
}

// The end of a word named in a refusal: a part in double quotes (a value with blanks, as
// a path put in for %1 comes) belongs to the word whole.
std::size_t QuotedWordEnd(std::string_view line, std::size_t from) {
  while (from < line.size() && !IsBlank(line[from])) {
    if (line[from] == '"') {
      const std::size_t close = line.find('"', from + 1);
      if (close == std::string_view::npos) return line.size();
      from = close;
    }
    ++from;
  }
  return from;
}

}  // namespace

std::optional<OptionFault> FindOptionFault(std::string_view line, std::string_view valueLetters,
                                           std::string_view flagLetters) {
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) return std::nullopt;
    const std::size_t start = i;
    auto fault = [&](OptionFault::Kind kind, char letter, std::size_t end) {
      return OptionFault{kind, letter, std::string(line.substr(start, end - start))};
    };
    if (line[i] != '/' && line[i] != '-') return fault(OptionFault::Kind::kNotAnOption, 0, QuotedWordEnd(line, i));
    if (i + 1 >= line.size() || IsBlank(line[i + 1])) return fault(OptionFault::Kind::kNoLetter, 0, i + 1);
    const char letter = Upper(line[i + 1]);
    if (flagLetters.find(letter) != std::string_view::npos) {
      i = WordEnd(line, i + 2);
      continue;
    }
    if (valueLetters.find(letter) == std::string_view::npos)
      return fault(OptionFault::Kind::kUnknownLetter, letter, QuotedWordEnd(line, i));
    const OptionValueSpan value = FindOptionValue(line, i + 1);
    // A quoted value ends at its closing quote; text glued behind that belongs to the word.
    i = WordEnd(line, value.end < line.size() && line[value.end] == '"' ? value.end + 1 : value.end);
    if (value.end <= value.begin) return fault(OptionFault::Kind::kMissingValue, letter, i);
  }
}
