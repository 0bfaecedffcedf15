// The option text of a module line of a batch file: the words of the line as written, with
// %1 to %9 inside the word where they stand, then the runner's '#' arguments as options,
// joined as a launcher joins its arguments, so that every value reaches the scanner whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace castflow::batch {

// The words of `raw`: split at blanks and tabs outside double quotes, the double quotes
// dropped; an argument put in by %1 to %9 stays in its word, whatever it holds. `raw` must
// be a line ExpandParameters accepted with the same `arguments`.
std::vector<std::string> ModuleLineWords(std::string_view raw, const std::vector<std::string>& arguments);

// The options of the module line (its words after the keyword), then " /" and the rest of
// every argument (argument 0 included) that starts with '#', each option with a value that
// holds a blank given as /L"value". An option written in the line comes first, so the
// scanner takes it.
std::string ModuleLineOptions(std::string_view raw, const std::vector<std::string>& arguments);

}  // namespace castflow::batch
