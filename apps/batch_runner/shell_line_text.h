// The command a shell line of a batch file runs: the line as written, with %1 to %9
// replaced so that sh sees each argument as the same text whatever it holds (blanks,
// quotes, $, backquotes, newlines), quoted for the place where it stands: outside quotes,
// inside single or double quotes, in a backquoted or $( ) command, or in a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace castflow::batch {

// `raw` must be a line ExpandParameters accepted with the same `arguments`.
std::string ShellLineText(std::string_view raw, const std::vector<std::string>& arguments);

// The argument as one sh word in single quotes.
std::string SingleQuotedForShell(std::string_view text);

}  // namespace castflow::batch
