// The File Setup page's run control: Start and Stop, what the worker and the engines
// report while a run goes (status, progress, errors, questions, notices), which files an
// earlier run finished, and the automatic and batch modes.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "framework/core/file_page_link.h"
#include "framework/pages/file_page_controls.h"
#include "framework/pages/file_page_input_list.h"
#include "framework/pages/file_page_instrument.h"
#include "framework/pages/file_page_part.h"

class FilePageRunControl : public FilePagePart {
 public:
  // What a start needs of the page: its box, its field check and the module's start check.
  class Owner {
   public:
    virtual int PageMessageBox(const std::string& text, const std::string& caption, UINT style) = 0;
    virtual void RestoreMinimizedSheet() = 0;
    // The page's own kill-active check (the names typed into the edits taken).
    virtual BOOL CheckPageFields() = 0;
    virtual BOOL CanStartProcessing() = 0;

   protected:
    ~Owner() = default;
  };

  // The page's modes and results that modules and the sheet read as the page's fields.
  struct Flags {
    BOOL& autoStart;
    const BOOL& batch;
    BOOL& dataSetupValid;
    BOOL& completed;
  };

  // `link` is the page as the module object knows it while the sheet is up. A start
  // checks the input list's directories, and the instrument configuration in that build.
  FilePageRunControl(CDynPropertyPage& page, CCastflow& module, castflow::IFilePageLink& link, Owner& owner,
                     Flags flags, FilePageInputList& inputList
#ifdef CASTFLOW_INSTRUMENT_CONFIG
                     ,
                     FilePageInstrument& instrument
#endif
                     )
      : FilePagePart(page, module),
        m_Link(link),
        m_Owner(owner),
        m_Flags(flags),
        m_InputList(inputList)
#ifdef CASTFLOW_INSTRUMENT_CONFIG
        ,
        m_Instrument(instrument)
#endif
  {
  }

  // Engines report their position often; one the page shows already is answered on the
  // sender's thread at once (TRUE), so the worker neither waits nor causes a repaint for it.
  bool AnswerSentAtOnce(UINT message, WPARAM wParam);
  // The run's messages; FALSE for a message that is not the run's.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The automatic start: Start Process as soon as the page is up.
  void RequestStart();
  // True while a run is going or about to start (the sheet is not waiting for a user).
  bool IsBusy() const;

  void EnableProcessControls(BOOL processing);
  void ResetProcessControls();
  BOOL QueryClose();
  // After a run asked from another page: back to that page, when the File Setup page shows.
  void ReturnToPageAtStart();

  BOOL m_ClosedByProgram = FALSE;  // the sheet closed itself after an automatic or batch run
  int m_FileCount = 0;
  int m_CurrentFileNumber = 0;
  int m_ActivePageAtStart = 0;

 private:
  void OnStartStop();
  // Step 8 of a start: the run's locks, which files of the list an earlier run finished
  // (skipped at once in batch mode, else after a question), and the record of this run
  // begun, all in the plan handed to the module (file_page_run_plan.cpp). False, after
  // its box, when the run is refused.
  bool PlanRun();
  void OnThreadExit();
  // Runs the end of a run whose worker has ended before its notice arrived.
  void TakeInEndedRun();
  void OnBeginBatch(int count);
  void OnEndBatch();
  void OnBeginFile(int index, const char* name);
  void OnStopBatch(int index);
  void OnProcessError(const char* text);
  void OnProcessQuestion(const char* text);
  void OnProcessNotice(const char* text);
  void ResetShownProgress();
  void ShowProgress(int position);

  castflow::IFilePageLink& m_Link;
  Owner& m_Owner;
  Flags m_Flags;
  FilePageInputList& m_InputList;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  FilePageInstrument& m_Instrument;
#endif
  std::string m_CurrentFileName;
  std::string m_RunNotice;  // the last notice of the current or last run
  bool m_StartPending = false;
  bool m_ThreadExitPending = false;
  int m_LateExitNotices = 0;  // end notices still to come for runs already taken in
  // The engine position the bar and the percentage show now (-1 when unknown) and when it
  // was shown, and a newer position held back since (-1 for none). Read on the worker's
  // thread, so that a position already shown, or one coming sooner than the eye follows,
  // costs the worker no wait for this thread and this thread no repaint.
  std::atomic<int> m_ShownProgress{-1};
  std::atomic<std::int64_t> m_ShownProgressAt{0};  // steady clock, milliseconds; 0 after a reset
  std::atomic<int> m_HeldProgress{-1};
};
