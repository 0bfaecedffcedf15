// The File Setup page's run control: Start and Stop, what the worker and the engines
// report, the automatic and batch modes, and the save decisions at OK, Exit and Cancel.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "framework/core/run_locks.h"
#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/files/leftover_temporaries.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/window/engine_messages.h"

namespace {
// Positions closer together than this are not shown one by one.
constexpr std::int64_t kProgressIntervalMs = 50;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

LRESULT CFilePropPage::HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PROGRESS_POS) {
    const int position = static_cast<int>(wParam);
    if (position >= 0 && position == m_ShownProgress.load()) return 0;
    // The end of a file is always shown; a position soon after the last one shown waits
    // for the next that is due, or for the next other message of the run.
    const std::int64_t shownAt = m_ShownProgressAt.load();
    if (position != 100 && shownAt != 0 && NowMs() - shownAt < kProgressIntervalMs) {
      m_HeldProgress = position;
      return 0;
    }
  }
  return CDynPropertyPage::HandleSentMessage(message, wParam, lParam);
}

void CFilePropPage::ResetShownProgress() {
  m_ShownProgress = -1;
  m_ShownProgressAt = 0;
  m_HeldProgress = -1;
}

void CFilePropPage::ShowProgress(int position) {
  SetProgressPos(IDC_PROGRESS, position);
  SetDlgItemText(IDC_PERCENT, std::to_string(position) + "%");
  m_HeldProgress = -1;
  m_ShownProgress = position;
  m_ShownProgressAt = NowMs();
}

LRESULT CFilePropPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A position held back is shown before anything else of the run (a box, the next file).
  if (message != WM_PROGRESS_POS && m_HeldProgress.load() >= 0) ShowProgress(m_HeldProgress.load());
  switch (message) {
    case WM_PROGRESS_RANGE:
      ResetShownProgress();  // the same position may show otherwise in another range
      SetProgressRange(IDC_PROGRESS, static_cast<int>(wParam & 0xFFFF), static_cast<int>(lParam & 0xFFFF));
      break;
    case WM_PROGRESS_POS:
      ShowProgress(static_cast<int>(wParam));
      break;
    case WM_PROCESS_ERROR:
      OnProcessError(reinterpret_cast<const char*>(wParam));
      break;
    case WM_PROCESS_QUESTION:
      OnProcessQuestion(reinterpret_cast<const char*>(wParam));
      break;
    case WM_PROCESS_NOTICE:
      OnProcessNotice(reinterpret_cast<const char*>(wParam));
      break;
    case WM_BEGIN_BATCH:
      OnBeginBatch(static_cast<int>(wParam));
      break;
    case WM_END_BATCH:
      OnEndBatch();
      break;
    case WM_BEGIN_FILE:
      OnBeginFile(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
      break;
    case WM_END_FILE:
      break;
    case WM_STOP_BATCH:
      OnStopBatch(static_cast<int>(wParam));
      break;
    case WM_THREAD_EXIT:
      // The notice of a run whose end was already taken in belongs to no run any more.
      if (m_LateExitNotices > 0) {
        --m_LateExitNotices;
        break;
      }
      OnThreadExit();
      break;
    case WM_START_STOP:
      m_StartPending = false;
      OnStartStop();
      break;
    case WM_DEFAULT_DATA_SETUP:
      m_pSetup->ClearDataSetup();
      RefreshDataPage();
      break;
    case WM_DEFAULT_FILE_SETUP: {
      const std::string dir = ExtractDirectory(m_pModule->m_SetupPath);
      m_pSetup->SetDefaults(&dir);
      RefreshControls();
#ifdef CASTFLOW_INSTRUMENT_CONFIG
      OnInstrumentDefaults();
#endif
      break;
    }
    default:
      break;
  }
  return 0;
}

// ---- What the worker and the engines report ----

void CFilePropPage::OnProcessError(const char* text) {
  std::string message = "Cannot finish processing " + m_CurrentFileName + ".";
  if (text != nullptr) message += std::string("\n") + text;
  PageMessageBox(message, "Application Error", MB_OK | MB_ICONWARNING);
}

void CFilePropPage::OnProcessQuestion(const char* text) {
  // A question keeps automatic mode: the engine goes on with the answer.
  RestoreMinimizedSheet();
  const int answer = MessageBox(this, text != nullptr ? text : "", "Application Question", MB_YESNO | MB_ICONQUESTION);
  m_pModule->m_Answer = answer == IDYES ? ANSWER_YES : ANSWER_NO;
}

void CFilePropPage::OnProcessNotice(const char* text) {
  if (text == nullptr || *text == '\0') return;
  // No box: the run goes on, automatic mode too. Standard error tells it also where no
  // one watches the sheet (a launcher or batch line without a display).
  m_RunNotice = text;
  SetDlgItemText(IDC_STATUS, m_RunNotice);
  std::fprintf(stderr, "%s: %s\n", m_pModule->GetDisplayName().c_str(), text);
  std::fflush(stderr);
}

void CFilePropPage::OnBeginBatch(int count) {
  m_RunNotice.clear();
  m_FileCount = count;
  EnableProcessControls(TRUE);
  if (CModulePropSheet* sheet = GetModuleSheet()) sheet->SetDlgItemText(IDC_START_PROCESS, "Stop Process");
  m_Completed = FALSE;
}

void CFilePropPage::OnEndBatch() {
  if (!m_AutoStart) {
    ResetProcessControls();
    SetDlgItemText(IDC_STATUS, m_RunNotice.empty() ? "Processing complete" : "Processing complete; " + m_RunNotice);
    CPropertySheet* sheet = GetSheet();
    if (sheet != nullptr && m_ActivePageAtStart != 0 && sheet->GetActiveIndex() == 0)
      sheet->SetActivePage(m_ActivePageAtStart);
  }
  m_Completed = TRUE;
}

void CFilePropPage::OnBeginFile(int index, const char* name) {
  m_CurrentFileName = name != nullptr ? name : "";
  ResetShownProgress();
  SetProgressPos(IDC_PROGRESS, 0);
  SetDlgItemText(IDC_STATUS, "Processing " + std::to_string(index + 1) + "/" + std::to_string(m_FileCount) + ": " +
                                 m_CurrentFileName + "...");
  SetDlgItemText(IDC_PERCENT, "0%");
  m_CurrentFileNumber = index + 1;
}

void CFilePropPage::OnStopBatch(int index) {
  ResetProcessControls();
  SetDlgItemText(IDC_STATUS, "Processing stopped, " + std::to_string(index + 1) + "/" + std::to_string(m_FileCount) +
                                 ": " + m_InputFileArray.GetAt(index));
  m_AutoStart = FALSE;
}

void CFilePropPage::TakeInEndedRun() {
  if (!m_ThreadExitPending || m_pModule->IsProcessing()) return;
  // The worker's own notice is still on its way (unless the worker was cut off from the
  // page); it must not be taken for the end of a later run.
  if (m_pModule->GetPageLink() == this) ++m_LateExitNotices;
  OnThreadExit();
}

void CFilePropPage::OnThreadExit() {
  if (!m_ThreadExitPending) return;
  m_ThreadExitPending = false;
  std::this_thread::yield();
  m_pModule->DeleteProcessThread();
  if (m_AutoStart || (m_Batch && m_Completed)) {
    m_ClosedByProgram = TRUE;
    if (CPropertySheet* sheet = GetSheet()) sheet->PostClick(IDCANCEL);
  }
}

void CFilePropPage::EnableProcessControls(BOOL processing) {
  ResetShownProgress();
  SetProgressPos(IDC_PROGRESS, 0);
  for (int id : {IDC_SETUP_OPEN, IDC_SETUP_SAVE, IDC_SETUP_SAVE_AS, IDC_SETUP_RESTORE, IDC_INPUT_SELECT,
                 IDC_OUTPUT_SELECT, IDC_NAME_APPEND, IDC_OUTPUT_FILE})
    EnableWindow(id, !processing);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  EnableInstrumentControls(processing);
#endif
  if (CModulePropSheet* sheet = GetModuleSheet()) sheet->EnableMenus(processing);
}

void CFilePropPage::ResetProcessControls() {
  SetDlgItemText(IDC_PERCENT, "");
  EnableProcessControls(FALSE);
  if (CModulePropSheet* sheet = GetModuleSheet()) sheet->SetDlgItemText(IDC_START_PROCESS, "Start Process");
}

// ---- Start and Stop ----

void CFilePropPage::OnStartStop() {
  // 1.
  if (m_pModule->IsProcessing()) {
    m_pModule->StopProcessThread();
    return;
  }
  // The previous run has ended but its end has not been taken in yet.
  TakeInEndedRun();
  // 2: leaving the Data Setup page runs its field check.
  CPropertySheet* sheet = GetSheet();
  m_ActivePageAtStart = sheet != nullptr ? sheet->GetActiveIndex() : 0;
  if (sheet != nullptr && m_ActivePageAtStart != 0) {
    if (!sheet->SetActivePage(0)) m_DataSetupValid = FALSE;
  } else if (!OnKillActive()) {
    return;
  }
  // 3.
  if (!m_DataSetupValid) return;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  if (!CheckInstrumentBeforeRun()) return;
#endif
  // 4.
  if (!CheckInputDir()) {
    m_CheckDirectoriesOnSelect = FALSE;
    PostClick(IDC_INPUT_SELECT);
    return;
  }
  // 5.
  if (m_InputFileArray.GetSize() == 0) {
    PageMessageBox("Input files have not been selected.", "Cannot Start Process", MB_OK | MB_ICONWARNING);
    PostClick(IDC_INPUT_SELECT);
    return;
  }
  // 6.
  if (!CheckOutputDir()) {
    m_CheckDirectoriesOnSelect = FALSE;
    PostClick(IDC_OUTPUT_SELECT);
    return;
  }
  // 7.
  if (!CanStartProcessing()) return;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  if (!ConfirmInstrumentBeforeRun()) return;
#endif
  // One run at a time on this setup and this output folder (this sheet's last run, which
  // has ended, lets go of them first).
  m_pModule->m_pRunLocks.reset();
  auto locks = std::make_unique<castflow::RunLocks>();
  std::string busy;
  if (!locks->Acquire(m_pModule->m_SetupPath, m_pSetup->OutputDir, &busy)) {
    PageMessageBox(busy, "Cannot Start Process", MB_OK | MB_ICONWARNING);
    return;
  }
  // Hidden temporary files of a run that was killed: nobody owns them now.
  castflow::RemoveLeftoverTemporaries(m_pSetup->OutputDir);
  // 8: files already processed in an earlier run.
  ChooseFilesToSkip();
  m_pModule->m_pRunLocks = std::move(locks);
  // 9.
  CModulePropSheet* moduleSheet = GetModuleSheet();
  m_pModule->m_OverwriteWarning = m_AutoStart ? 0 : (moduleSheet != nullptr ? moduleSheet->m_OverwriteWarning : 1);
  m_pModule->m_YesToAll = 0;
  m_ThreadExitPending = true;
  m_pModule->StartProcessThread();
}

BOOL CFilePropPage::QueryClose() {
  if (!m_pModule->IsProcessing()) return TRUE;
  // No file is finished behind the question.
  m_pModule->SuspendProcessThread();
  RestoreMinimizedSheet();
  if (MessageBox(this, "Are you sure you want to stop processing?", "Cannot Close Until Processing Is Stopped",
                 MB_YESNO | MB_ICONQUESTION) != IDYES) {
    m_pModule->ResumeProcessThread();
    return FALSE;
  }
  m_pModule->StopProcessThread();
  TakeInEndedRun();
  return TRUE;
}

// ---- Saving ----

void CFilePropPage::RevertEditsKeepingLastProcessed() {
  const int lastProcessed = m_ClearLastProcessedOnCancel ? 0 : m_pSetup->LastProcessed;
  CopyWorkToSetup();
  m_pSetup->LastProcessed = lastProcessed;
}

// A save that did not happen (the file could not be written and Save As was cancelled)
// keeps the sheet open, so that the changes are not lost behind the user's back.
BOOL CFilePropPage::QuerySaveSetup() {
  if (IsSetupUnchanged()) {
    if (IsLastProcessedChanged()) return SaveSetup();
    if (m_pModule->IsSetupFileOk()) return TRUE;
  }
  CModulePropSheet* sheet = GetModuleSheet();
  if (sheet == nullptr || !sheet->m_ConfirmSetupChange) return SaveSetup();
  const std::string text = "Do you want to save your changes to " + m_pModule->m_SetupPath + "?";
  switch (MessageBox(this, text.c_str(), "Program Setup Has Changed", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return SaveSetup();
    case IDNO:
      // The edits go; a new LastProcessed is still kept.
#ifdef CASTFLOW_INSTRUMENT_CONFIG
      if (!IsSetupUnchanged()) UndoInstrumentChanges();
#endif
      if (IsLastProcessedChanged()) {
        RevertEditsKeepingLastProcessed();
        SaveSetup();
      }
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CFilePropPage::SaveSetup() {
  if (m_pModule->HasPsaPath() && m_pModule->WritePsaFile(m_pModule->m_SetupPath.c_str())) {
    if (IsCreated()) SetDlgItemText(IDC_SETUP_PATH, m_pModule->m_SetupPath);
    return TRUE;
  }
  OnSaveSetupAs();
  return m_SaveAsOk;
}

void CFilePropPage::OnOK() {
  if (!QuerySaveSetup()) return;
  WriteIniSettings();
  m_OKDone = TRUE;
}

BOOL CFilePropPage::OnApply() {
  // A refused save or stop keeps the sheet open.
  if (!QueryClose()) return FALSE;
  OnOK();
  return m_OKDone;
}

void CFilePropPage::OnCancel() {
  if (m_CancelDone) return;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  UndoInstrumentChanges();
#endif
  if (IsLastProcessedChanged()) {
    if (!IsSetupUnchanged()) RevertEditsKeepingLastProcessed();
    SaveSetup();
  }
  // A sheet that closed itself after an automatic or batch run leaves the .ini alone.
  if (!m_ClosedByProgram) WriteIniSettings();
  m_CancelDone = TRUE;
}
