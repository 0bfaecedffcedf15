/*
 * Reduces a list of input files to those that share the variables and interval of the first usable
 * file. One pass sorts the files into accepted ones and two groups of differing ones, then the
 * user is asked about each group that is not empty. The caller's list is replaced at the very end,
 * so an early return leaves it as this function received it.
 */
#include "framework/pages/same_interval_list.h"

#include <filesystem>
#include <vector>

#include "framework/pages/dropped_files.h"
#include "framework/pages/edited_list_question.h"
#include "framework/pages/input_header_facts.h"
#include "framework/pages/input_header_check.h"

namespace {

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

int CheckInputListSameInterval(CFilePropPage& page, const std::string& dir, CExStringArray& list) {
  CExStringArray accepted(0, 10);
  CCalcArray firstVariables;
  std::string firstUnit, firstValue, firstName;
  bool haveFirst = false;
  castflow::DroppedFiles otherVariables("set of data variables");
  castflow::DroppedFiles otherInterval("interval setting");
  auto readInterval = [&](const std::string& path, std::string* unit, std::string* value) {
    std::string error;
    if (castflow::ReadInputInterval(path, unit, value, &error)) return true;
    page.PageMessageBox(error, "Input File Error", MB_OK | MB_ICONWARNING);
    return false;
  };
  // The loop walks a copy, so a change to the list during the page's own handling cannot upset the
  // iteration.
  for (const std::string& name : std::vector<std::string>(list.begin(), list.end())) {
    const std::string path = JoinPath(dir, name);
    if (!CheckCnvHeader(path)) continue;
    if (!haveFirst) {
      // Read before the call, because a page's OnInputFilesChanged may reset this flag.
      const BOOL startingUp = page.m_InitialLoad;
      if (!page.OnInputFilesChanged(path)) {
        // While the page starts, a refused first file has cleared the selection.
        if (startingUp) return 0;
        continue;
      }
      if (!page.ReadInputVariables(path, firstVariables, nullptr)) continue;
      if (!readInterval(path, &firstUnit, &firstValue)) continue;
      haveFirst = true;
      firstName = name;
      accepted.Add(name);
      continue;
    }
    CCalcArray variables;
    std::string error, unit, value;
    if (!ReadCnvVariables(path, variables, nullptr, &error)) continue;
    // Variables are compared before the interval, so a file that differs in both is named in the
    // first question only.
    if (variables != firstVariables) {
      otherVariables.Add(firstName, name);
      continue;
    }
    if (!readInterval(path, &unit, &value)) continue;
    // Unit and value are compared as text, so "1" and "1.0" count as different intervals.
    if (unit != firstUnit || value != firstValue) {
      otherInterval.Add(firstName, name);
    } else {
      accepted.Add(name);
    }
  }

  const std::string module = page.GetModule()->GetDisplayName();
  if (otherVariables.Any() &&
      castflow::AskToAcceptEditedList(page, otherVariables.Question(), module + ": Different Data Variables") != IDYES)
    return 0;
  if (otherInterval.Any() &&
      castflow::AskToAcceptEditedList(page, otherInterval.Question(), module + ": Different Interval Setting") != IDYES)
    return 0;
  // With no file left the list is not emptied; the 0 tells the caller that nothing was accepted.
  if (accepted.GetSize() == 0) return 0;
  list = accepted;
  return accepted.GetSize();
}
