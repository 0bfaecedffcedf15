// The text of one batch line: %1 to %9 replaced by the runner's arguments, and the limit of
// a line's length.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace castflow::batch {

// The longest text a batch line may have once expanded, with the '#' options appended, or
// as the shell command it runs. A longer line is never cut: it is refused whole.
inline constexpr std::size_t kBatchLineLimit = 1023;

// The line with %1 to %9 replaced by the runner's arguments 1 to 9 as given (the text that
// decides whether the line is a module line or blank, and that messages show; what runs is
// ModuleLineOptions or ShellLineText of the raw line).
// Nothing after the "Batch Run Error, line N" box for '%' followed by anything else, for a
// missing argument, and for a result longer than kBatchLineLimit.
std::optional<std::string> ExpandParameters(std::string_view raw, const std::vector<std::string>& arguments,
                                            int lineNumber);

// Shows the "Batch Run Error, line N" box for a line that is too long in the form `what`
// ("with the '#' options appended", "as a shell command").
void ShowLineTooLong(std::string_view raw, std::string_view what, int lineNumber);

}  // namespace castflow::batch
