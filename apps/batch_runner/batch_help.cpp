/*
 * Builds the help text from a fixed part and the keyword table that line lookup also searches, so
 * a keyword added to the table appears here without a change.
 */
#include "apps/batch_runner/batch_help.h"

#include <algorithm>

#include "apps/batch_runner/batch_keywords.h"
#include "framework/core/module_names.h"

namespace castflow::batch {

namespace {

// Filter, Section, Strip and Translate are outside modules, not part of the suite: their
// keywords stay, and creating one fails.
bool IsOutsideModule(int moduleId) { return moduleId == 9 || moduleId == 14 || moduleId == 16 || moduleId == 17; }

}  // namespace

std::string BatchRunnerHelpText() {
  // The '%' signs stand single because this is plain text. Passed to printf as a format, "%1 to"
  // would be read as a conversion.
  std::string text =
      "Usage: BatchRunner BATCHFILE [arguments for %1 to %9] [#option ...]\n"
      "Runs a batch file line by line; where a run stopped is kept, and the next run of the same\n"
      "batch file offers to resume there.\n\n"
      "Lines:\n"
      "  @...              a comment\n"
      "  (empty or blank)  nothing is run\n"
      "  KEYWORD options   runs that module at once (keywords below, in any case), with the\n"
      "                    options /P /C /I /O /A /F /X of the launchers (/C for RawDecode, Derive,\n"
      "                    BottleSummary and BottleTally only), each value right behind its letter;\n"
      "                    /W opens its window without starting, /M starts minimized, /D asks\n"
      "                    before the next line. An option this line does not take, or one given\n"
      "                    no value, halts the run before the module runs.\n"
      "  anything else     runs in sh\n"
      "%1 to %9 are the arguments after the batch file, each put in as one value where it stands.\n"
      "Arguments starting with '#' are added as options to every module line (\"#Xlayermean:center 0.5\");\n"
      "an option in the line itself wins.\n\n"
      "Keywords:\n";
  // Rows keep the table's order, and a module with two keywords is listed twice: BottleSummary and
  // BottleTally both show the name of module 12.
  for (const SBatchKeyword& row : BATCH_KEYWORDS) {
    std::string keyword = row.keyword;
    // Pads to 16 columns so the names line up: "LagShift" (8 letters) gets 8 spaces. The max keeps
    // resize from cutting a longer keyword, which would then touch its name.
    keyword.resize(std::max<std::size_t>(keyword.size(), 16), ' ');
    text += "  " + keyword + GetModuleDisplayName(row.module_id) +
            (IsOutsideModule(row.module_id) ? " (an outside module, not part of the suite)" : "") + "\n";
  }
  text += "\nExit status 0 when the whole file ran and every shell command ended with status 0, else 1.\n";
  return text;
}

}  // namespace castflow::batch
