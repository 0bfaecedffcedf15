// The batch runner's reading of a batch file, without running anything: the runner's
// arguments as the program is given them, then each line of the file as the runner takes it
// (line ends, the line limit, '@' lines, NUL refusal, %1 to %9, the module keyword, the module line's words
// with the '#' options appended and their check, a shell line's quoting, the length limits)
// and the option scanner's look at a module line.
// Input: the runner's arguments one a line, "\n--8<--\n", then the batch file.
#include <algorithm>
#include <string>
#include <vector>

#include "apps/batch_runner/batch_file_reader.h"
#include "apps/batch_runner/batch_keywords.h"
#include "apps/batch_runner/batch_line.h"
#include "apps/batch_runner/module_line_text.h"
#include "apps/batch_runner/shell_line_text.h"
#include "apps/option_scanner/option_faults.h"
#include "apps/option_scanner/option_scanner.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  std::string_view commandLine, batchFile;
  fuzz::SplitAtCutLine(std::string_view(reinterpret_cast<const char*>(data), size), &commandLine, &batchFile);
  std::vector<std::string> given;
  for (std::size_t start = 0; start < commandLine.size();) {
    const std::size_t end = std::min(commandLine.find('\n', start), commandLine.size());
    given.emplace_back(commandLine.substr(start, end - start));
    start = end + 1;
  }
  if (given.empty()) return 0;
  const std::vector<std::string> arguments = std::move(given);
  batch::BatchFileReader file(std::string(batchFile), batch::kBatchLineLimit);
  std::string raw;
  int lineNumber = 1;
  for (batch::LineRead read; (read = file.ReadLine(raw)) != batch::LineRead::kEnd;) {
    fuzz::Require(read != batch::LineRead::kFailed, "a text that cannot be read");
    fuzz::Require(raw.size() <= batch::kBatchLineLimit, "a line read longer than the limit");
    if (read == batch::LineRead::kTooLong) break;
    fuzz::Require(raw.find_first_of("\r\n") == std::string::npos, "a line end within a line");
    if (raw.empty() || raw[0] == '@' || raw.find('\0') != std::string::npos) {
      ++lineNumber;
      continue;
    }
    const auto expanded = batch::ExpandParameters(raw, arguments, lineNumber++);
    if (!expanded) continue;
    fuzz::Require(expanded->size() <= batch::kBatchLineLimit, "an expanded line is longer than the limit");
    const std::string firstWord = expanded->substr(0, expanded->find_first_of(" \t"));
    const int keyword = batch::FindBatchKeyword(firstWord);
    fuzz::Require(keyword >= -1 && keyword < BATCH_KEYWORD_COUNT, "a keyword index outside the table");
    if (keyword < 0) {
      batch::ShellLineText(raw, arguments);
      continue;
    }
    const std::string line = batch::ModuleLineOptions(raw, arguments);
    FindOptionFault(line, "PCIOAFX", "WMDS");
    if (line.size() > batch::kBatchLineLimit) continue;
    if (HasAnyOption(line, "PCIOAFXWMD")) {
      for (char letter : std::string_view("PCIOAFXWMD")) {
        const std::size_t at = FindOptionFlag(line, letter);
        fuzz::Require(at < line.size(), "an option letter outside the line");
        GetOptionValue(line, letter);
      }
    }
  }
  return 0;
}
