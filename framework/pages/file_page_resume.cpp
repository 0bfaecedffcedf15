// Which files of the list a run skips because an earlier run of the same program setup
// finished them into the same output: the setup's record of finished files decides, by
// file identity, not by a count, so files added, removed or renamed meanwhile are neither
// skipped nor done twice.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/run_progress.h"
#include "framework/core/run_report.h"
#include "framework/pages/file_page_run_control.h"

namespace {

// "cast00.cnv, cast07.cnv" (at most five names, then how many more).
std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < 5; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > 5) text += " and " + std::to_string(names.size() - 5) + " more";
  return text;
}

std::string ListChangeNotice(const castflow::ResumePlan& plan) {
  std::string text = "the input files differ from the stopped run's (";
  if (!plan.added.empty()) text += "new: " + NameList(plan.added);
  if (!plan.added.empty() && !plan.gone.empty()) text += "; ";
  if (!plan.gone.empty()) text += "gone: " + NameList(plan.gone);
  text += "); the " + std::to_string(plan.count) + " finished file" + (plan.count == 1 ? " is" : "s are") +
          " skipped, every other file is processed";
  return text;
}

}  // namespace

void FilePageRunControl::ChooseFilesToSkip() {
  const int n = m_Setup.InputFileArray.GetSize();
  std::vector<castflow::FileIdentity> list;
  for (int i = 0; i < n; ++i)
    list.push_back(castflow::IdentifyFile(m_Setup.GetInputFilePath(i), m_Setup.GetOutputFilePath(i)));

  // A run this window finished before is over for it: the new run is a run of its own.
  if (m_Module.m_pProgress && m_Module.m_pProgress->Completed())
    castflow::EraseCompletedRun(m_Module.m_pProgress->File());
  auto progress = std::make_unique<castflow::RunProgress>(m_Module.m_SetupPath);
  castflow::ResumePlan plan;
  // A run that finished its list but was not yet taken as complete (killed just then) is
  // resumed like any other; in a batch run only by the line the runner stopped at, since
  // the runner moving past a line is what takes its run as complete.
  const bool completedCounts = !m_Flags.batch || castflow::RunResumesStoppedLine();
  if (progress->Load(completedCounts)) {
    plan = progress->Plan(list);
  } else {
    // No record (a setup from elsewhere): its count of files done is all there is.
    plan.finished.assign(static_cast<std::size_t>(n), 0);
    plan.count = std::min(std::max(m_Setup.LastProcessed, 0), n);
    for (int i = 0; i < plan.count; ++i) plan.finished[static_cast<std::size_t>(i)] = 1;
  }
  // A client that handed over 0 (a batch run started again from its beginning) wants
  // every file done.
  if (m_Module.m_LastProcessedGiven && m_Setup.LastProcessed == 0) plan.count = 0;

  const int done = plan.count;
  bool skip = false;
  if (done > 0 && m_Flags.batch) {
    skip = true;
#ifdef CASTFLOW_PLOTTING
  } else if (done > 0 && m_Flags.autoStart) {
    // Plots are output only at the end of a run that read every file, so the files an
    // earlier run reached before it stopped have no picture: an automatic run plots them
    // all, without a question, and stays automatic.
    skip = false;
#endif
  } else if (done > 0) {
    m_Flags.autoStart = FALSE;
    m_Owner.RestoreMinimizedSheet();
    const std::string caption =
        done == 1 ? "First File Has Already Been Processed" : std::to_string(done) + " Files Have Already Been Processed";
    const char* text = done == 1 ? "Do you want to skip this file?" : "Do you want to skip these files?";
    skip = MessageBox(&m_Page, text, caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  if (!skip) plan.finished.assign(static_cast<std::size_t>(n), 0);
  m_Module.m_ResumeNotice = skip && (!plan.added.empty() || !plan.gone.empty()) ? ListChangeNotice(plan) : "";
  m_Module.m_SkipFiles = plan.finished;
  // The leading finished files are also the first index, for a module that runs its own
  // loop over the list (the plotting module).
  int first = 0;
  while (first < n && plan.finished[static_cast<std::size_t>(first)] != 0) ++first;
  m_Module.m_FirstIndex = first;
  progress->Begin(list, plan.finished);
  m_Module.m_pProgress = std::move(progress);
}
