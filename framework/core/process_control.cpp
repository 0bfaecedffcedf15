// The worker of a run and its control from the user-interface thread: start, suspend,
// resume, stop, and the questions the worker asks (overwrite, next file).
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>

#include "framework/core/file_outcome.h"
#include "framework/core/file_record_notes.h"
#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "framework/core/output_overwrite.h"
#include "framework/core/process_thread.h"
#include "framework/core/run_plan.h"
#include "framework/core/run_report.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/engine_messages.h"

namespace {

// Every worker message but the last is sent: the worker waits until the page handled it.
// A suspended worker waits at its gate before the message.
LRESULT SendToPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  castflow::CProcessThread::PassCurrentGate();
  return SendMessage(page, message, wParam, lParam);
}

}  // namespace

void CCastflow::StartProcessThread() {
  DeleteProcessThread();
  m_Stop = 0;
  m_Answer = ANSWER_NONE;
  m_Suspended = 0;
  // The worker owns the run's plan, its locks included, until it ends.
  std::shared_ptr<castflow::RunPlan> plan(std::move(m_pRunPlan));
  m_pWorker = std::make_unique<castflow::CProcessThread>([this, plan]() mutable {
    ProcessThreadProc(this, std::unique_ptr<castflow::RunPlan>(plan ? new castflow::RunPlan(std::move(*plan)) : nullptr));
  });
  m_pWorker->Start();
}

namespace {

std::string RecordFailure(const castflow::RunPlan& plan, const std::string& problem) {
  return "The record of finished files " + plan.record.File().string() + " cannot be kept: " + problem +
         ". The run stops; the files it finished are in place, and the same run started again goes on with the "
         "others once the record can be written.";
}

// The module's ProcessFile; a module that throws fails its file, and the page shows why.
int ProcessOneFile(CCastflow* module, SModuleData* record, int index, HWND page) {
  try {
    return module->ProcessFile(record, index);
  } catch (const std::exception& error) {
    std::string text = error.what();
    SendToPage(page, WM_PROCESS_ERROR, reinterpret_cast<WPARAM>(text.c_str()), 0);
  } catch (...) {
    SendToPage(page, WM_PROCESS_ERROR, 0, 0);
  }
  return 0;
}

// Processes the file at `index` with the file's context in the record, and decides what
// became of it from what the engine and the record reported; a file done is noted so.
castflow::FileOutcome ProcessAndJudge(CCastflow* module, SModuleData* record, int index, HWND page,
                                      castflow::FileRecordNotes& notes) {
  record->CommitWatch = notes.Watcher();
  record->InputDamaged = false;
  castflow::FileReport report;
  report.result = ProcessOneFile(module, record, index, page);
  record->CommitWatch = nullptr;
  report.stop_requested = module->m_Stop != 0;
  report.input_damaged = record->InputDamaged;
  report.replaced_input = notes.ReplacedInput();
  report.record_lost = notes.RecordLost();
  const castflow::FileOutcome outcome = castflow::DecideFileOutcome(report);
  if (!castflow::IsDone(outcome) || notes.NoteDone(record->OutputPath)) return outcome;
  report.record_lost = true;
  return castflow::DecideFileOutcome(report);
}

}  // namespace

int CCastflow::ProcessThreadProc(CCastflow* module, std::unique_ptr<castflow::RunPlan> plan) {
  castflow::IFilePageLink* link = module->GetPageLink();
  HWND page = module->GetWorkerWindow();
  const bool batch = link != nullptr && link->IsBatchRun();
  CModulePsu* setup = module->m_pSetup.get();
  const int n = static_cast<int>(setup->InputFileArray.GetSize());

  std::unique_ptr<SModuleData> record;
  std::string failure;
  try {
    record.reset(module->CreateData());
    if (record) module->FillData(record.get());
  } catch (const std::exception& error) {
    record.reset();
    failure = error.what();
  } catch (...) {
    record.reset();
  }

  SendToPage(page, WM_BEGIN_BATCH, static_cast<WPARAM>(n), 0);
  if (plan && !plan->notice.empty())
    SendToPage(page, WM_PROCESS_NOTICE, reinterpret_cast<WPARAM>(plan->notice.c_str()), 0);
  int i = module->m_FirstIndex;
  if (i < 0) i = 0;
  if (!record && i < n) {
    // Without an engine record no file can be processed.
    SendToPage(page, WM_PROCESS_ERROR, failure.empty() ? 0 : reinterpret_cast<WPARAM>(failure.c_str()), 0);
    module->m_Stop = 1;
  }

  bool allFinished = true;  // every file processed, in this run or an earlier one
  while (i < n && record) {
    // Finished by an earlier run, as the record shows: never done twice.
    if (plan && i < static_cast<int>(plan->skip.size()) && plan->skip[static_cast<std::size_t>(i)] != 0) {
      ++i;
      continue;
    }
    const std::string name = setup->InputFileArray.GetAt(static_cast<int>(i));
    SendToPage(page, WM_BEGIN_FILE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name.c_str()));
    castflow::FileRecordNotes notes(plan.get(), setup->GetInputFilePath(i), module->m_Stop);
    const castflow::FileOutcome outcome = ProcessAndJudge(module, record.get(), i, page, notes);
    if (!castflow::IsDone(outcome)) allFinished = false;

    bool goOn = castflow::GoesOn(outcome);
    if (outcome == castflow::FileOutcome::kRecordLost) {
      const std::string text = RecordFailure(*plan, notes.Problem());
      SendToPage(page, WM_PROCESS_ERROR, reinterpret_cast<WPARAM>(text.c_str()), 0);
    } else if (outcome == castflow::FileOutcome::kFailed && !batch && n > 1 && i != n - 1) {
      castflow::CProcessThread::PassCurrentGate();
      goOn = module->m_PageProxy.AskWithPage(
                 [](HWND owner) {
                   return MessageBox(owner, "Do you want to process the next file?", "Application Error",
                                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING);
                 },
                 IDNO) == IDYES;
    }
    if (!goOn) {
      module->m_Stop = 1;
      SendToPage(page, WM_STOP_BATCH, static_cast<WPARAM>(i), 0);
      break;
    }
    castflow::ReportInputFileEnded(i, outcome == castflow::FileOutcome::kDone);
    SendToPage(page, WM_END_FILE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name.c_str()));
    ++i;
  }

  // Every file of the list done: the run's entries leave the record as its last act, while
  // it still holds the locks; a program that ran the module takes that act over (see
  // RunListener). A run that left a file out, or ran a list the checks cut, keeps the
  // entries of the files it finished, so that the next run does the others and only them.
  if (i >= n && allFinished && plan && !plan->list_cut) {
    const bool takenOver = castflow::RunCompletionTakenOver();
    std::string problem;
    if (!plan->record.Complete(plan->list, takenOver, &problem)) {
      // Not taken for a complete run: the next one is told by the record what is done.
      const std::string text = RecordFailure(*plan, problem);
      SendToPage(page, WM_PROCESS_ERROR, reinterpret_cast<WPARAM>(text.c_str()), 0);
      i = n - 1;
      SendToPage(page, WM_STOP_BATCH, static_cast<WPARAM>(i), 0);
    } else if (takenOver) {
      auto completed = std::make_shared<castflow::CompletedRun>(std::move(plan));
      module->m_LastCompletedRun = completed;
      castflow::ReportRunCompleted(std::move(completed));
    }
  }
  if (i >= n) {
    SendToPage(page, WM_END_BATCH, static_cast<WPARAM>(i), 0);
  } else if (!record) {
    SendToPage(page, WM_STOP_BATCH, static_cast<WPARAM>(i), 0);
  }
  setup->LastProcessed = i < n ? i : 0;
  record.reset();
  plan.reset();  // the locks go
  PostMessage(page, WM_THREAD_EXIT, 0, 0);
  return 0;
}

BOOL CCastflow::IsProcessing() { return m_pWorker != nullptr && !m_pWorker->HasEnded(); }

void CCastflow::SuspendProcessThread() {
  if (IsProcessing() && m_Suspended == 0) {
    m_pWorker->CloseGate();
    m_Suspended = 1;
  }
}

void CCastflow::ResumeProcessThread() {
  if (IsProcessing() && m_Suspended != 0) {
    m_pWorker->OpenGate();
    m_Suspended = 0;
  }
}

void CCastflow::StopProcessThread() {
  if (!IsProcessing()) return;
  castflow::IFilePageLink* link = GetPageLink();
  if (link != nullptr) link->SetWaitCursor(true);
  ResumeProcessThread();
  m_Stop = 1;
  // Five seconds by the clock, however busy the machine: the worker may be blocked in
  // SendMessage to the page, so those messages keep going through while it is awaited,
  // and a busy engine reaches its stop test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (link != nullptr) link->PumpSentMessages();
    if (m_pWorker->WaitForEnd(std::chrono::milliseconds(10))) {
      if (link != nullptr) link->SetWaitCursor(false);
      return;
    }
  }
  // A thread cannot be killed safely: leave it running on its own, cut off from the page,
  // which is about to close.
  m_pAbandonedWorker = std::move(m_pWorker);
  m_Suspended = 0;
  DetachPage();
  if (link != nullptr) link->SetWaitCursor(false);
  MessageBox(nullptr,
             "The file processing thread did not terminate properly!\nYour application must be shutdown.",
             "Thread Error", MB_OK | MB_ICONERROR);
  if (link != nullptr) link->CloseSheet();
}

void CCastflow::DeleteProcessThread() {
  if (m_pWorker) {
    m_pWorker->OpenGate();
    m_pWorker->Join();
    m_pWorker.reset();
  }
  m_Suspended = 0;
}

BOOL CCastflow::ConfirmOverwrite(std::string& outputPath) {
  std::error_code error;
  if (m_OverwriteWarning == 0 || m_YesToAll != 0 || !std::filesystem::exists(outputPath, error))
    return TRUE;
  castflow::CProcessThread::PassCurrentGate();
  const int fileCount = static_cast<int>(m_pSetup->InputFileArray.GetSize());
  // Without a page (its sheet has gone) the answer is Cancel: nobody is there to ask.
  const int answer = m_PageProxy.AskWithPage(
      [&](HWND owner) { return AskOutputOverwrite(outputPath, owner, fileCount); }, IDC_OVERWRITE_CANCEL);
  switch (answer) {
    case IDC_OVERWRITE_YES_ALL:
      m_YesToAll = 1;
      return TRUE;
    case IDC_OVERWRITE_SKIP:
      return FALSE;
    case IDC_OVERWRITE_CANCEL:
      m_Stop = 1;
      return FALSE;
    default:  // "&Yes", or "&No" with the path replaced by the new name
      return TRUE;
  }
}

BOOL CCastflow::TakeFilePaths(SModuleData* data, int index) {
  data->OutputPath = m_pSetup->GetOutputFilePath(index);
  if (!ConfirmOverwrite(data->OutputPath)) return FALSE;
  data->InputPath = m_pSetup->GetInputFilePath(index);
  return TRUE;
}

void CCastflow::FillBaseData(SModuleData* data) {
  if (data == nullptr) return;
  data->stop = &m_Stop;
  data->answer = &m_Answer;
  data->page = GetWorkerWindow();
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  data->InstrumentPath = m_pSetup->InstrumentPath;
  data->InstrumentMatch = m_pSetup->InstrumentMatch;
#endif
  data->ExtraOptions = m_ExtraOptions;
}

int CCastflow::AskOutputOverwrite(std::string& path, HWND owner, int fileCount) {
  return castflow::ShowOutputOverwriteDialog(path, owner, fileCount);
}
