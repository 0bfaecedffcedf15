// The runner's arguments and the text of one batch line: splitting the runner's command
// line, replacing %1 to %9, and appending the '#' arguments to module lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace castflow::batch {

// The longest text a batch line may have once expanded, with the '#' options appended, or
// as the shell command it runs. A longer line is never cut: it is refused whole.
inline constexpr std::size_t kBatchLineLimit = 1023;

// The runner's arguments from the program's arguments as given (argument 0 the batch file):
// an argument holding a blank or tab gets the double quotes that keep it one word when it
// replaces %1 to %9 (around its value for a '#' argument, so that the value stays one option
// value), unless it holds a double quote of its own. Argument 0 stays as it is: it is a path.
std::vector<std::string> RunnerArguments(std::vector<std::string> given);

// The line with %1 to %9 replaced by the runner's arguments 1 to 9, exactly as split.
// Nothing after the "Batch Run Error, line N" box for '%' followed by anything else, for a
// missing argument, and for a result longer than kBatchLineLimit.
std::optional<std::string> ExpandParameters(std::string_view raw, const std::vector<std::string>& arguments,
                                            int lineNumber);

// " /" and the rest of every argument (argument 0 included) that starts with '#', appended
// to the line. An option written in the line comes first, so the scanner takes it.
std::string AppendRunnerOptions(std::string line, const std::vector<std::string>& arguments);

// Shows the "Batch Run Error, line N" box for a line that is too long in the form `what`
// ("with the '#' options appended", "as a shell command").
void ShowLineTooLong(std::string_view raw, std::string_view what, int lineNumber);

}  // namespace castflow::batch
