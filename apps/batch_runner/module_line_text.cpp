/*
 * Turns a module line of a batch file into the option text a launcher would have built from its
 * own arguments. The line is cut into words with the arguments put in, the keyword is dropped, the
 * '#' arguments follow as '/' options, and JoinCommandLine quotes the values that hold blanks.
 */
#include "apps/batch_runner/module_line_text.h"

#include "apps/launcher/launcher.h"

namespace castflow::batch {

std::vector<std::string> ModuleLineWords(std::string_view raw, const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
    // Tested before quotes and blanks, and the argument's text is not scanned again: with "a b" as
    // argument 1, /O%1 stays the single word "/Oa b".
    if (c == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '0') < arguments.size()) {
      word += arguments[static_cast<std::size_t>(next - '0')];
      inWord = true;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      // Makes "" a word of its own, though an empty one.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::string ModuleLineOptions(std::string_view raw, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = ModuleLineWords(raw, arguments);
  if (!words.empty()) words.erase(words.begin());  // the keyword
  for (const std::string& argument : arguments)
    if (!argument.empty() && argument[0] == '#') words.push_back("/" + argument.substr(1));
  // Joined as a launcher joins its program arguments (the first entry stands for the program).
  std::vector<const char*> argv{""};
  // The pointers lead into `words`, which must not change until the join is done.
  for (const std::string& word : words) argv.push_back(word.c_str());
  return JoinCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace castflow::batch
