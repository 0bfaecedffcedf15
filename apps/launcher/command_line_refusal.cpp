/*
 * Holds the option letters of the launchers and the wording of the box shown when an option is
 * refused. The launcher and the batch runner's module line check pass in the fault FindOptionFault
 * gave them, with the list of options to name. Showing the box stops nothing by itself: the caller
 * must return without creating the module.
 */
#include "apps/launcher/command_line_refusal.h"

#include "apps/launcher/launcher.h"
#include "platform/msgbox/message_box.h"

namespace castflow {

// Together with LauncherFlagLetters these must be the letters of LauncherOptionSet, which the
// launcher lists in the box; a letter added to one alone makes the box and the check disagree.
std::string_view LauncherValueLetters(const LauncherBuild& build) { return build.takes_instrument ? "PCIOAFX" : "PIOAFX"; }

// A batch file's module line is checked against flags of its own, not these.
std::string_view LauncherFlagLetters() { return "SM"; }

std::string OptionList(std::string_view letters) {
  std::string list;
  for (char letter : letters) {
    if (!list.empty()) list += ' ';
    list += '/';
    list += letter;
  }
  return list;
}

void ShowOptionFault(const OptionFault& fault, std::string_view displayName, std::string_view options) {
  std::string text = "Must terminate the " + std::string(displayName) + " program.\n";
  std::string caption = "Command Line Error";
  const std::string option = std::string("/") + fault.letter;
  // The first two kinds put the letter in the caption; the other two have no option letter to name
  // and quote the word instead.
  switch (fault.kind) {
    case OptionFault::Kind::kUnknownLetter:
      caption += ", '" + option + "' Option";
      text += "'" + fault.word + "': " + option + " is not an option here. The options are " + std::string(options) + ".";
      break;
    case OptionFault::Kind::kMissingValue:
      caption += ", '" + option + "' Option";
      text += option + " is given no value. The value goes right behind the letter, with no blank: " + option +
              "value, or \"" + option + "value with blanks\".";
      break;
    case OptionFault::Kind::kNoLetter:
      text += "'" + fault.word + "' is not followed by an option letter. The options are " + std::string(options) + ".";
      break;
    case OptionFault::Kind::kNotAnOption:
      text += "'" + fault.word +
              "' is not an option. Each option is '/' or '-', its letter and its value right behind the letter "
              "(/O/data/out, \"/I/data/cruise 1/*.cnv\"); the options are " +
              std::string(options) + ".";
      break;
  }
  text += "\nNothing was run.";
  MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

// The whole argument must match, letter case included, so /H or /help is not taken as a request
// for help.
bool IsHelpArgument(std::string_view argument) {
  return argument == "--help" || argument == "-h" || argument == "/h" || argument == "-?" || argument == "/?";
}

}  // namespace castflow
