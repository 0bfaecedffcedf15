#include "apps/batch_runner/batch_line.h"

#include "platform/msgbox/message_box.h"
#include "platform/toolbox/text_helpers.h"

namespace castflow::batch {
namespace {

std::string LineCaption(int lineNumber) { return "Batch Run Error, line " + std::to_string(lineNumber); }

}  // namespace

std::vector<std::string> RunnerArguments(std::vector<std::string> given) {
  for (std::size_t i = 1; i < given.size(); ++i) {
    std::string& argument = given[i];
    if (argument.find_first_of(" \t") == std::string::npos || argument.find('"') != std::string::npos) continue;
    if (argument.size() > 2 && argument[0] == '#') {
      argument = argument.substr(0, 2) + '"' + argument.substr(2) + '"';  // #A"_x y" gives /A"_x y"
    } else {
      argument = '"' + argument + '"';
    }
  }
  return given;
}

std::optional<std::string> ExpandParameters(std::string_view raw, const std::vector<std::string>& arguments,
                                            int lineNumber) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      out += raw[i];
      continue;
    }
    const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
    std::string text;
    if (next < '1' || next > '9') {
      text = std::string("Invalid parameter: %") + next + "\n\n";
      if (next == '\0') text = "Invalid parameter: %\n\n";
    } else if (static_cast<std::size_t>(next - '0') >= arguments.size()) {
      text = std::string("Parameter was not specified: %") + next + "\n\n";
    } else {
      out += arguments[static_cast<std::size_t>(next - '0')];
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

std::string AppendRunnerOptions(std::string line, const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (!argument.empty() && argument[0] == '#') line += " /" + argument.substr(1);
  }
  return line;
}

void ShowLineTooLong(std::string_view raw, std::string_view what, int lineNumber) {
  const std::string text = "The line is longer than " + std::to_string(kBatchLineLimit) + " characters " +
                           std::string(what) + ", so no part of it was run.\n\n" + ShortenedForMessage(raw);
  MessageBox(nullptr, text.c_str(), LineCaption(lineNumber).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace castflow::batch
