// The plan of a run, made when it starts: the locks of the setup and the output folder,
// and which files of the list it skips. A file is skipped only when the record of finished
// files in the output folder shows that this setup, as it is now, already made the output
// that is there now from this very input; the count of files done in the setup never
// skips a file on its own. A record that cannot be read or written, or a lock that cannot
// be had, refuses the run before anything is processed.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/run_plan.h"
#include "framework/core/run_report.h"
#include "framework/core/setup_fingerprint.h"
#include "framework/pages/file_page_run_control.h"
#include "platform/files/leftover_temporaries.h"

namespace {

// "cast00.cnv, cast07.cnv" (at most five names, then how many more).
std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < 5; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > 5) text += " and " + std::to_string(names.size() - 5) + " more";
  return text;
}

std::string SkipNotice(const std::vector<std::string>& skipped, const std::vector<std::string>& added,
                       const std::vector<std::string>& gone) {
  std::string text = std::to_string(skipped.size()) + " file" + (skipped.size() == 1 ? "" : "s") +
                     " finished earlier by this setup " + (skipped.size() == 1 ? "is" : "are") +
                     " skipped (" + NameList(skipped) + "); every other file is processed";
  if (!added.empty() || !gone.empty()) {
    text += "; the input files differ from the stopped run's (";
    if (!added.empty()) text += "new: " + NameList(added);
    if (!added.empty() && !gone.empty()) text += "; ";
    if (!gone.empty()) text += "gone: " + NameList(gone);
    text += ")";
  }
  return text;
}

// A record that cannot be read is started over by removing it; one that cannot be written
// (a folder read-only or full) by making the folder writable: what the record holds stays.
std::string RecordRefusal(const castflow::RunRecord& record, const std::string& problem, bool unreadable) {
  return "The record of finished files " + record.File().string() +
         (unreadable ? " cannot be read: " : " cannot be kept: ") + problem + "; nothing was processed. " +
         (unreadable ? "To start over, remove that file: every file of the list is then processed again, also "
                       "those an earlier run finished."
                     : "To start over, make that folder writable, or make room in it, and run again.");
}

}  // namespace

bool FilePageRunControl::PlanRun() {
  std::string problem;
  // A run this window finished before is over for it: the new run is a run of its own.
  if (const std::shared_ptr<castflow::CompletedRun> last = m_Module.m_LastCompletedRun.lock()) {
    if (!last->Clear(&problem)) {
      m_Owner.PageMessageBox("The record of finished files of the last run cannot be cleared: " + problem +
                                 "; nothing was processed.",
                             "Cannot Start Process", MB_OK | MB_ICONWARNING);
      return false;
    }
  }
  // A plan no worker took (a plotting run that had nothing to read) lets go of its locks.
  m_Module.m_pRunPlan.reset();
  auto plan = std::make_unique<castflow::RunPlan>();
  plan->locks = std::make_unique<castflow::RunLocks>();
  std::string refusal;
  if (!plan->locks->Acquire(m_Module.m_SetupPath, m_Setup.OutputDir, &refusal)) {
    m_Owner.PageMessageBox(refusal, "Cannot Start Process", MB_OK | MB_ICONWARNING);
    return false;
  }
  plan->record = castflow::RunRecord(m_Module.m_SetupPath, m_Setup.OutputDir);
  plan->fingerprint = castflow::SetupFingerprint(m_Setup, m_Module.m_ExtraOptions);
  const bool loaded = plan->record.Load(&problem);
  // Outputs a killed run of these settings had noted and not yet all renamed are put in
  // place first; then the hidden temporaries of killed runs are nobody's and go.
  const std::vector<std::string> finished =
      loaded ? plan->record.FinishPendingRenames(plan->fingerprint) : std::vector<std::string>();
  castflow::RemoveLeftoverTemporaries(m_Setup.OutputDir);
  if (!loaded) {
    m_Owner.PageMessageBox(RecordRefusal(plan->record, problem, true), "Cannot Start Process",
                           MB_OK | MB_ICONWARNING);
    return false;
  }
  // (Read once: no other run can change them while this one holds the folder's lock.)
  if (!plan->record.File().empty())
    plan->others = castflow::RunRecord::OthersIn(m_Setup.OutputDir, plan->record.File());
  const int n = m_Setup.InputFileArray.GetSize();
  for (int i = 0; i < n; ++i)
    plan->list.push_back({castflow::RecordedPath(m_Setup.GetInputFilePath(i)), m_Setup.InputFileArray.GetAt(i)});

  // A run whose whole list was finished, and which was not yet taken as complete (killed
  // just then), is resumed like any other; in a batch run only by the line the runner
  // stopped at, since the runner moving past a line is what takes its run as complete.
  const bool completedCounts = !m_Flags.batch || castflow::RunResumesStoppedLine();
  std::vector<int> matches = plan->record.Match(plan->list, plan->fingerprint, completedCounts);
  // A client that handed over 0 (a batch run started again from its beginning) wants
  // every file done.
  const bool restart = m_Module.m_LastProcessedGiven && m_Setup.LastProcessed == 0;
  if (restart) matches.assign(static_cast<std::size_t>(n), -1);
  // Files this setup wrote onto themselves with other settings (it was edited since that
  // run stopped): done again, they would carry the work of both. Never done unasked.
  if (!restart) {
    const std::vector<int> anySettings = plan->record.Match(plan->list, "", completedCounts);
    std::vector<std::string> changed;
    for (int i = 0; i < n; ++i) {
      const int k = anySettings[static_cast<std::size_t>(i)];
      if (matches[static_cast<std::size_t>(i)] < 0 && k >= 0 && plan->record.Entry(k).in_place)
        changed.push_back(m_Setup.InputFileArray.GetAt(i));
    }
    if (!changed.empty()) {
      m_Owner.PageMessageBox(
          "The settings of " + m_Module.m_SetupPath + " changed since a run of it that was stopped wrote " +
              NameList(changed) + " onto " + (changed.size() == 1 ? "itself" : "themselves") +
              ": processed again, they would carry the work of both; nothing was processed. Run it with the "
              "settings of that run to finish the list; or put those files back as they were before it and remove "
              "the record of finished files " + plan->record.File().string() + " to process every file with these.",
          "Cannot Start Process", MB_OK | MB_ICONWARNING);
      return false;
    }
  }
  const int recorded = static_cast<int>(std::count_if(matches.begin(), matches.end(), [](int k) { return k >= 0; }));
  const int counted = std::min(std::max(m_Setup.LastProcessed, 0), n);

  plan->skip.assign(static_cast<std::size_t>(n), 0);
  auto ask = [&](int done) {
    m_Flags.autoStart = FALSE;
    m_Owner.RestoreMinimizedSheet();
    const std::string caption = done == 1 ? "First File Has Already Been Processed"
                                          : std::to_string(done) + " Files Have Already Been Processed";
    const char* text = done == 1 ? "Do you want to skip this file?" : "Do you want to skip these files?";
    return MessageBox(&m_Page, text, caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
  };
  std::vector<int> kept;
  if (recorded > 0) {
    bool skip = false;
    if (m_Flags.batch) {
      skip = true;
#ifdef CASTFLOW_PLOTTING
    } else if (m_Flags.autoStart) {
      // Plots are output only at the end of a run that read every file, so the files an
      // earlier run reached before it stopped have no picture: an automatic run plots them
      // all, without a question, and stays automatic.
      skip = false;
#endif
    } else {
      skip = ask(recorded);
    }
    if (skip) {
      std::vector<std::string> skipped;
      for (int i = 0; i < n; ++i) {
        if (matches[static_cast<std::size_t>(i)] < 0) continue;
        plan->skip[static_cast<std::size_t>(i)] = 1;
        kept.push_back(matches[static_cast<std::size_t>(i)]);
        skipped.push_back(m_Setup.InputFileArray.GetAt(i));
      }
      plan->notice = SkipNotice(skipped, plan->record.NewInputs(plan->list, plan->fingerprint, matches),
                                plan->record.GoneInputs(plan->list, plan->fingerprint));
    }
  } else if (counted > 0 && !restart) {
    // The setup's count of files done, with no record in this folder behind it: a setup
    // copied or used elsewhere, a record removed, settings changed since. It never skips
    // a file on its own: the window asks, as ever; an automatic run does every file.
    const std::string why = "the setup's count of " + std::to_string(counted) + " file" + (counted == 1 ? "" : "s") +
                            " done is not backed by a record of finished files in " + m_Setup.OutputDir;
    if (!m_Flags.batch && !m_Flags.autoStart && ask(counted)) {
      std::vector<std::string> skipped;
      std::error_code ec;
      for (int i = 0; i < counted; ++i) {
        // A file whose output is not there is never skipped.
        if (!std::filesystem::exists(m_Setup.GetOutputFilePath(i), ec)) continue;
        plan->skip[static_cast<std::size_t>(i)] = 1;
        skipped.push_back(m_Setup.InputFileArray.GetAt(i));
      }
      plan->notice = why + "; skipped as asked: " + (skipped.empty() ? "none (no output of them is there)" : NameList(skipped));
    } else if (m_Flags.batch || m_Flags.autoStart) {
#ifdef CASTFLOW_PLOTTING
      // An automatic plotting run plots every file anyway (above).
      if (m_Flags.batch)
#endif
        plan->notice = why + ", so every file is processed";
    }
  }

  if (!finished.empty()) {
    const std::string put = "the outputs of " + NameList(finished) +
                            " that a killed run had written whole were put in place";
    plan->notice = plan->notice.empty() ? put : put + "; " + plan->notice;
  }
  if (!plan->record.Begin(plan->list, plan->fingerprint, kept, &problem)) {
    m_Owner.PageMessageBox(RecordRefusal(plan->record, problem, false), "Cannot Start Process",
                           MB_OK | MB_ICONWARNING);
    return false;
  }
  plan->list_cut = m_InputList.ListWasCut();
  // The leading skipped files are also the first index, for a module that runs its own
  // loop over the list (the plotting module).
  int first = 0;
  while (first < n && plan->skip[static_cast<std::size_t>(first)] != 0) ++first;
  m_Module.m_FirstIndex = first;
  m_Module.m_pRunPlan = std::move(plan);
  return true;
}
