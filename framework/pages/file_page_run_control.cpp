// The File Setup page's run control: Start and Stop, what the worker and the engines
// report, and the automatic and batch modes.
#include "framework/pages/file_page_run_control.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "framework/pages/module_prop_sheet.h"
#include "platform/window/engine_messages.h"

namespace {
// Positions closer together than this are not shown one by one.
constexpr std::int64_t kProgressIntervalMs = 50;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

bool FilePageRunControl::AnswerSentAtOnce(UINT message, WPARAM wParam) {
  if (message != WM_PROGRESS_POS) return false;
  const int position = static_cast<int>(wParam);
  if (position >= 0 && position == m_ShownProgress.load()) return true;
  // The end of a file is always shown; a position soon after the last one shown waits
  // for the next that is due, or for the next other message of the run.
  const std::int64_t shownAt = m_ShownProgressAt.load();
  if (position != 100 && shownAt != 0 && NowMs() - shownAt < kProgressIntervalMs) {
    m_HeldProgress = position;
    return true;
  }
  return false;
}

void FilePageRunControl::ResetShownProgress() {
  m_ShownProgress = -1;
  m_ShownProgressAt = 0;
  m_HeldProgress = -1;
}

void FilePageRunControl::ShowProgress(int position) {
  m_Page.SetProgressPos(IDC_PROGRESS, position);
  m_Page.SetDlgItemText(IDC_PERCENT, std::to_string(position) + "%");
  m_HeldProgress = -1;
  m_ShownProgress = position;
  m_ShownProgressAt = NowMs();
}

bool FilePageRunControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A position held back is shown before anything else of the run (a box, the next file).
  if (message != WM_PROGRESS_POS && m_HeldProgress.load() >= 0) ShowProgress(m_HeldProgress.load());
  switch (message) {
    case WM_PROGRESS_RANGE:
      ResetShownProgress();  // the same position may show otherwise in another range
      m_Page.SetProgressRange(IDC_PROGRESS, static_cast<int>(wParam & 0xFFFF), static_cast<int>(lParam & 0xFFFF));
      return true;
    case WM_PROGRESS_POS:
      ShowProgress(static_cast<int>(wParam));
      return true;
    case WM_PROCESS_ERROR:
      OnProcessError(reinterpret_cast<const char*>(wParam));
      return true;
    case WM_PROCESS_QUESTION:
      OnProcessQuestion(reinterpret_cast<const char*>(wParam));
      return true;
    case WM_PROCESS_NOTICE:
      OnProcessNotice(reinterpret_cast<const char*>(wParam));
      return true;
    case WM_BEGIN_BATCH:
      OnBeginBatch(static_cast<int>(wParam));
      return true;
    case WM_END_BATCH:
      OnEndBatch();
      return true;
    case WM_BEGIN_FILE:
      OnBeginFile(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
      return true;
    case WM_END_FILE:
      return true;
    case WM_STOP_BATCH:
      OnStopBatch(static_cast<int>(wParam));
      return true;
    case WM_THREAD_EXIT:
      // The notice of a run whose end was already taken in belongs to no run any more.
      if (m_LateExitNotices > 0) {
        --m_LateExitNotices;
        return true;
      }
      OnThreadExit();
      return true;
    case WM_START_STOP:
      m_StartPending = false;
      OnStartStop();
      return true;
    default:
      return false;
  }
}

void FilePageRunControl::RequestStart() {
  m_StartPending = true;
  PostMessage(&m_Page, WM_START_STOP, 0, 0);
}

bool FilePageRunControl::IsBusy() const { return m_StartPending || m_Module.IsProcessing() || m_ThreadExitPending; }

// ---- What the worker and the engines report ----

void FilePageRunControl::OnProcessError(const char* text) {
  std::string message = "Cannot finish processing " + m_CurrentFileName + ".";
  if (text != nullptr) message += std::string("\n") + text;
  m_Owner.PageMessageBox(message, "Application Error", MB_OK | MB_ICONWARNING);
}

void FilePageRunControl::OnProcessQuestion(const char* text) {
  // A question keeps automatic mode: the engine goes on with the answer.
  m_Owner.RestoreMinimizedSheet();
  const int answer =
      MessageBox(&m_Page, text != nullptr ? text : "", "Application Question", MB_YESNO | MB_ICONQUESTION);
  m_Module.m_Answer = answer == IDYES ? ANSWER_YES : ANSWER_NO;
}

void FilePageRunControl::OnProcessNotice(const char* text) {
  if (text == nullptr || *text == '\0') return;
  // No box: the run goes on, automatic mode too. Standard error tells it also where no
  // one watches the sheet (a launcher or batch line without a display).
  m_RunNotice = text;
  m_Page.SetDlgItemText(IDC_STATUS, m_RunNotice);
  std::fprintf(stderr, "%s: %s\n", m_Module.GetDisplayName().c_str(), text);
  std::fflush(stderr);
}

void FilePageRunControl::OnBeginBatch(int count) {
  m_RunNotice.clear();
  m_FileCount = count;
  EnableProcessControls(TRUE);
  if (CModulePropSheet* sheet = ModuleSheet()) sheet->SetDlgItemText(IDC_START_PROCESS, "Stop Process");
  m_Flags.completed = FALSE;
}

void FilePageRunControl::OnEndBatch() {
  if (!m_Flags.autoStart) {
    ResetProcessControls();
    m_Page.SetDlgItemText(IDC_STATUS,
                          m_RunNotice.empty() ? "Processing complete" : "Processing complete; " + m_RunNotice);
    ReturnToPageAtStart();
  }
  m_Flags.completed = TRUE;
}

void FilePageRunControl::ReturnToPageAtStart() {
  CPropertySheet* sheet = m_Page.GetSheet();
  if (sheet != nullptr && m_ActivePageAtStart != 0 && sheet->GetActiveIndex() == 0)
    sheet->SetActivePage(m_ActivePageAtStart);
}

void FilePageRunControl::OnBeginFile(int index, const char* name) {
  m_CurrentFileName = name != nullptr ? name : "";
  ResetShownProgress();
  m_Page.SetProgressPos(IDC_PROGRESS, 0);
  m_Page.SetDlgItemText(IDC_STATUS, "Processing " + std::to_string(index + 1) + "/" + std::to_string(m_FileCount) +
                                        ": " + m_CurrentFileName + "...");
  m_Page.SetDlgItemText(IDC_PERCENT, "0%");
  m_CurrentFileNumber = index + 1;
}

void FilePageRunControl::OnStopBatch(int index) {
  ResetProcessControls();
  m_Page.SetDlgItemText(IDC_STATUS, "Processing stopped, " + std::to_string(index + 1) + "/" +
                                        std::to_string(m_FileCount) + ": " + m_Setup.InputFileArray.GetAt(index));
  m_Flags.autoStart = FALSE;
}

void FilePageRunControl::TakeInEndedRun() {
  if (!m_ThreadExitPending || m_Module.IsProcessing()) return;
  // The worker's own notice is still on its way (unless the worker was cut off from the
  // page); it must not be taken for the end of a later run.
  if (m_Module.GetPageLink() == &m_Link) ++m_LateExitNotices;
  OnThreadExit();
}

void FilePageRunControl::OnThreadExit() {
  if (!m_ThreadExitPending) return;
  m_ThreadExitPending = false;
  std::this_thread::yield();
  m_Module.DeleteProcessThread();
  if (m_Flags.autoStart || (m_Flags.batch && m_Flags.completed)) {
    m_ClosedByProgram = TRUE;
    if (CPropertySheet* sheet = m_Page.GetSheet()) sheet->PostClick(IDCANCEL);
  }
}

void FilePageRunControl::EnableProcessControls(BOOL processing) {
  ResetShownProgress();
  m_Page.SetProgressPos(IDC_PROGRESS, 0);
  for (int id : {IDC_SETUP_OPEN, IDC_SETUP_SAVE, IDC_SETUP_SAVE_AS, IDC_SETUP_RESTORE, IDC_INPUT_SELECT,
                 IDC_OUTPUT_SELECT, IDC_NAME_APPEND, IDC_OUTPUT_FILE})
    m_Page.EnableWindow(id, !processing);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  m_Instrument.EnableControls(processing);
#endif
  if (CModulePropSheet* sheet = ModuleSheet()) sheet->EnableMenus(processing);
}

void FilePageRunControl::ResetProcessControls() {
  m_Page.SetDlgItemText(IDC_PERCENT, "");
  EnableProcessControls(FALSE);
  if (CModulePropSheet* sheet = ModuleSheet()) sheet->SetDlgItemText(IDC_START_PROCESS, "Start Process");
}

// ---- Start and Stop ----

void FilePageRunControl::OnStartStop() {
  // 1.
  if (m_Module.IsProcessing()) {
    m_Module.StopProcessThread();
    return;
  }
  // The previous run has ended but its end has not been taken in yet.
  TakeInEndedRun();
  // 2: leaving the Data Setup page runs its field check.
  CPropertySheet* sheet = m_Page.GetSheet();
  m_ActivePageAtStart = sheet != nullptr ? sheet->GetActiveIndex() : 0;
  if (sheet != nullptr && m_ActivePageAtStart != 0) {
    if (!sheet->SetActivePage(0)) m_Flags.dataSetupValid = FALSE;
  } else if (!m_Owner.CheckPageFields()) {
    return;
  }
  // 3.
  if (!m_Flags.dataSetupValid) return;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  if (!m_Instrument.CheckBeforeRun()) return;
#endif
  // 4.
  if (!m_InputList.CheckInputDir()) {
    m_InputList.SkipNextDirectoryCheck();
    m_Page.PostClick(IDC_INPUT_SELECT);
    return;
  }
  // 5.
  if (m_Setup.InputFileArray.GetSize() == 0) {
    m_Owner.PageMessageBox("Input files have not been selected.", "Cannot Start Process", MB_OK | MB_ICONWARNING);
    m_Page.PostClick(IDC_INPUT_SELECT);
    return;
  }
  // 6.
  if (!m_InputList.CheckOutputDir()) {
    m_InputList.SkipNextDirectoryCheck();
    m_Page.PostClick(IDC_OUTPUT_SELECT);
    return;
  }
  // 7.
  if (!m_Owner.CanStartProcessing()) return;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  if (!m_Instrument.ConfirmBeforeRun()) return;
#endif
  // 8: the run's plan: its locks, and the files an earlier run finished (refused, with
  // its box, when a lock or the record of finished files cannot be had).
  if (!PlanRun()) return;
  // 9.
  CModulePropSheet* moduleSheet = ModuleSheet();
  m_Module.m_OverwriteWarning =
      m_Flags.autoStart ? 0 : (moduleSheet != nullptr ? moduleSheet->m_OverwriteWarning : 1);
  m_Module.m_YesToAll = 0;
  m_ThreadExitPending = true;
  m_Module.StartProcessThread();
}

BOOL FilePageRunControl::QueryClose() {
  if (!m_Module.IsProcessing()) return TRUE;
  // No file is finished behind the question.
  m_Module.SuspendProcessThread();
  m_Owner.RestoreMinimizedSheet();
  if (MessageBox(&m_Page, "Are you sure you want to stop processing?", "Cannot Close Until Processing Is Stopped",
                 MB_YESNO | MB_ICONQUESTION) != IDYES) {
    m_Module.ResumeProcessThread();
    return FALSE;
  }
  m_Module.StopProcessThread();
  TakeInEndedRun();
  return TRUE;
}
