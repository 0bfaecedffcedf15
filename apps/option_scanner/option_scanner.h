// The option scanner shared by the launchers, the batch runner and the menu window.
//
// An option is '/' or '-' followed by one letter (case does not matter), at the start of
// the line or after a blank or tab. A value is glued to its letter: either in double
// quotes (up to the next quote or the end of the line) or up to the next blank or tab.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// TRUE when the line holds an option whose upper-cased letter is in `letters`.
bool HasAnyOption(std::string_view commandLine, std::string_view letters);

// Offset of the letter of the first option /letter (at least 1), or 0 when there is none.
std::size_t FindOptionFlag(std::string_view commandLine, char letter);

// The value of the first option /letter; nothing when the option is absent or its value empty.
std::optional<std::string> GetOptionValue(std::string_view commandLine, char letter);

// Where the value of the option whose letter stands at `letterOffset` lies, [begin, end):
// right behind the letter, in double quotes (without them, up to the next quote or the end
// of the line) or up to the next blank or tab. Empty when no value is glued to the letter.
struct OptionValueSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};
OptionValueSpan FindOptionValue(std::string_view commandLine, std::size_t letterOffset);
