/*
 * Expands a raw line in one pass from left to right, and shows the error boxes for a bad parameter
 * or an overlong line. A refused line yields no partial text.
 */
#include "apps/batch_runner/batch_line.h"

#include "platform/msgbox/message_box.h"
#include "platform/toolbox/text_helpers.h"

namespace castflow::batch {
namespace {

std::string LineCaption(int lineNumber) { return "Batch Run Error, line " + std::to_string(lineNumber); }

}  // namespace

std::optional<std::string> ExpandParameters(std::string_view raw, const std::vector<std::string>& arguments,
                                            int lineNumber) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      out += raw[i];
      continue;
    }
    // A '%' that ends the line gives '\0' here, which fails the digit test and gets a message
    // without a character.
    const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
    std::string text;
    if (next < '1' || next > '9') {
      text = std::string("Invalid parameter: %") + next + "\n\n";
      if (next == '\0') text = "Invalid parameter: %\n\n";
    } else if (static_cast<std::size_t>(next - '0') >= arguments.size()) {
      text = std::string("Parameter was not specified: %") + next + "\n\n";
    } else {
      // Argument 0 is the batch file, so with two entries %1 is valid and %2 is refused. The
      // inserted text is not scanned again, so a '%' inside an argument stays as it is.
      out += arguments[static_cast<std::size_t>(next - '0')];
      // Skips the one digit used: "%12" is argument 1 followed by "2".
      ++i;
      continue;
    }
    text += ShortenedForMessage(raw);
    MessageBox(nullptr, text.c_str(), LineCaption(lineNumber).c_str(), MB_OK | MB_ICONERROR);
    return std::nullopt;
  }
  if (out.size() > kBatchLineLimit) {
    ShowLineTooLong(raw, "once its parameters are replaced", lineNumber);
    return std::nullopt;
  }
  return out;
}

void ShowLineTooLong(std::string_view raw, std::string_view what, int lineNumber) {
  const std::string text = "The line is longer than " + std::to_string(kBatchLineLimit) + " characters " +
                           std::string(what) + ", so no part of it was run.\n\n" + ShortenedForMessage(raw);
  MessageBox(nullptr, text.c_str(), LineCaption(lineNumber).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace castflow::batch
