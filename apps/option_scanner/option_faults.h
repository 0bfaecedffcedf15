// What a command line or a module line holds that its program would not understand. The
// scanner itself passes over such text without a word; a program that runs anything must
// first refuse it, or a mistyped option silently falls back to the stored setup.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct OptionFault {
  enum class Kind {
    kNoLetter,      // a '/' or '-' with nothing behind it
    kUnknownLetter, // an option letter the program does not take
    kMissingValue,  // an option that needs a value, with none glued to its letter
    kNotAnOption,   // a word that is no option (often a value written apart from its letter)
  };
  Kind kind = Kind::kNotAnOption;
  char letter = 0;   // the option's letter, upper-cased (not for kNotAnOption)
  std::string word;  // the option or word as written
};

// The first fault of `line`, walked as the scanner walks it: options start at the line's
// start or after a blank or tab. `valueLetters` take a value glued to the letter (in double
// quotes when it holds blanks); `flagLetters` take none (text glued behind them is ignored,
// as the scanner does). Letters are upper case. Nothing when every word is understood.
std::optional<OptionFault> FindOptionFault(std::string_view line, std::string_view valueLetters,
                                           std::string_view flagLetters);
