// Numbers to and from the texts of edits, independent of the process locale (the
// application object sets the locale from the environment).
#pragma once

#include <optional>
#include <string>

namespace castflow::ui {

// Formats one double with a printf format holding one conversion (%g, %f, %e, %E, %G,
// with flags, width and precision, "l" allowed): "%g" of 0.1 is "0.1", "%1.3f" of 2 is
// "2.000". Text around the conversion is kept; "%%" is a percent sign.
std::string FormatDouble(const std::string& format, double value);

// The whole text as a number, blanks around it allowed; nothing for anything else.
std::optional<double> ParseDouble(const std::string& text);
// The whole text as a whole number (an optional sign and digits), blanks around it
// allowed; nothing for anything else or a value outside int.
std::optional<int> ParseInt(const std::string& text);

}  // namespace castflow::ui
