/*
 * Copies a shell line character by character, keeping track of the quoting sh would be in at that
 * point, and puts each argument in with the quoting that fits there. Single quotes and comments
 * are flags, since nothing nests in them; double quotes, backquotes and $( ) nest and are kept on
 * a stack whose top decides. The text of an argument goes straight to the output and never alters
 * that state.
 */
#include "apps/batch_runner/shell_line_text.h"

namespace castflow::batch {
namespace {

// What the text stands in, innermost last on the stack. Quotes and '#' are read alike in all but
// kDouble, where a single quote and a '#' are plain text.
enum class Context { kPlain, kDouble, kBackquote, kCommand };

bool IsPlainLike(Context context) { return context != Context::kDouble; }

// Inside single quotes nothing is special but the closing quote: a quote of the text
// closes, gives itself escaped and reopens.
std::string InsideSingleQuotes(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out;
}

// In a comment the text changes nothing unless a line end in it ends the comment.
std::string InsideComment(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

// A '#' opens a comment only at the start of a word: "a #b" holds one, "a#b" and "$#" do not.
bool StartsWord(std::string_view line, std::size_t at) {
  if (at == 0) return true;
  const char before = line[at - 1];
  return before == ' ' || before == '\t' || before == ';' || before == '&' || before == '|' || before == '(';
}

}  // namespace

// it's becomes 'it'\''s', and an empty text becomes '', which sh still counts as a word.
std::string SingleQuotedForShell(std::string_view text) { return "'" + InsideSingleQuotes(text) + "'"; }

std::string ShellLineText(std::string_view raw, const std::vector<std::string>& arguments) {
  std::vector<Context> stack{Context::kPlain};
  bool inSingle = false;
  bool inComment = false;
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
    // The digit is the index itself, so entry 0 is never put in; a number past the last argument
    // stays in the line as written.
    if (c == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '0') < arguments.size()) {
      const std::string& argument = arguments[static_cast<std::size_t>(next - '0')];
      if (inComment) {
        out += InsideComment(argument);
      } else if (inSingle) {
        out += InsideSingleQuotes(argument);
      } else if (stack.back() == Context::kDouble) {
        // With a $b as argument 1, "x%1y" becomes "x"'a $b'"y": still one word for sh, and the $
        // is not expanded.
        out += '"' + SingleQuotedForShell(argument) + '"';  // leave the double quotes for it
      } else {
        out += SingleQuotedForShell(argument);
      }
      ++i;
      continue;
    }
    out += c;
    // Nothing clears this flag, so a comment lasts to the end of the line and its quotes do not
    // count.
    if (inComment) continue;
    if (inSingle) {
      if (c == '\'') inSingle = false;
      continue;
    }
    const Context context = stack.back();
    if (c == '\\' && i + 1 < raw.size() && next != '%') {
      out += next;  // an escaped character is text
      ++i;
    } else if (c == '\'' && IsPlainLike(context)) {
      inSingle = true;
    } else if (c == '"') {
      // In "$(echo "%1")" the second quote finds kCommand on top and so opens a new level; the
      // third closes that level, not the outer one.
      if (context == Context::kDouble) {
        stack.pop_back();
      } else {
        stack.push_back(Context::kDouble);
      }
    } else if (c == '`') {
      if (context == Context::kBackquote) {
        stack.pop_back();
      } else {
        stack.push_back(Context::kBackquote);
      }
    } else if (c == '$' && next == '(') {
      out += next;
      ++i;
      stack.push_back(Context::kCommand);
    } else if (c == ')' && context == Context::kCommand) {
      stack.pop_back();
    } else if (c == '#' && IsPlainLike(context) && StartsWord(raw, i)) {
      inComment = true;
    }
    if (stack.empty()) stack.push_back(Context::kPlain);
  }
  return out;
}

}  // namespace castflow::batch
