// The File Setup page: the first page of every module sheet. It shows and edits the base
// program setup (setup file, input directory and files, output directory, name append,
// output file), checks every input selection, decides at start-up which program setup
// file to use, and runs the processing: it starts and stops the worker, shows what the
// worker and the engines report, and decides at OK, Exit, Cancel and Open whether the
// program setup file is saved.
//
// A module derives its own page from it (usually through CWorkingCopyFilePage, which
// keeps the working copy of the module's setup record) and supplies the hooks.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/file_page_link.h"
#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "platform/quantity/calc_array.h"
#include "platform/ui/property_sheet.h"

class CHeaderPropPage;
class CModulePropSheet;

// Control ids of the File Setup page.
constexpr int IDC_FILE_SETUP_LABEL = 201;
constexpr int IDC_INPUT_DIR_LABEL = 203;
constexpr int IDC_INPUT_DIR = 301;
constexpr int IDC_INPUT_SELECT = 302;
constexpr int IDC_INPUT_LIST = 303;
constexpr int IDC_INPUT_COUNT = 304;
constexpr int IDC_NAME_APPEND = 309;
constexpr int IDC_SETUP_OPEN = 310;
#ifdef CASTFLOW_PLOTTING
// The plotting build's page: the output section in the middle moves the later ids on.
constexpr int IDC_OUTPUT_DIR_LABEL = 208;
constexpr int IDC_NAME_APPEND_LABEL = 209;
constexpr int IDC_OUTPUT_SELECT = 312;
constexpr int IDC_OUTPUT_DIR = 313;
constexpr int IDC_OUTPUT_FILE = 314;
constexpr int IDC_OUTPUT_FILE_LABEL = 315;
constexpr int IDC_STATUS = 322;
constexpr int IDC_PERCENT = 323;
constexpr int IDC_PROGRESS = 324;
constexpr int IDC_SETUP_PATH = 325;
constexpr int IDC_SETUP_RESTORE = 326;
constexpr int IDC_SETUP_SAVE = 327;
constexpr int IDC_SETUP_SAVE_AS = 328;
// Its output section.
constexpr int IDC_OUTPUT_TYPE_LABEL = 204;
constexpr int IDC_ORIENTATION_LABEL = 205;
constexpr int IDC_WIDTH_LABEL = 206;
constexpr int IDC_HEIGHT_LABEL = 207;
constexpr int IDC_ORIENTATION = 311;
constexpr int IDC_OUTPUT_HEIGHT = 316;
constexpr int IDC_OUTPUT_TYPE = 317;
constexpr int IDC_OUTPUT_UNITS = 318;
constexpr int IDC_OUTPUT_UNITS_LABEL = 319;
constexpr int IDC_OUTPUT_WIDTH = 320;
constexpr int IDC_PRINT_FULL_PAGE = 321;
#else
constexpr int IDC_OUTPUT_DIR_LABEL = 204;
constexpr int IDC_NAME_APPEND_LABEL = 205;
constexpr int IDC_OUTPUT_SELECT = 311;
constexpr int IDC_OUTPUT_DIR = 312;
constexpr int IDC_OUTPUT_FILE = 313;
constexpr int IDC_OUTPUT_FILE_LABEL = 314;
constexpr int IDC_STATUS = 315;
constexpr int IDC_PERCENT = 316;
constexpr int IDC_PROGRESS = 317;
constexpr int IDC_SETUP_PATH = 318;
constexpr int IDC_SETUP_RESTORE = 319;
constexpr int IDC_SETUP_SAVE = 320;
constexpr int IDC_SETUP_SAVE_AS = 321;
#endif
#ifdef CASTFLOW_INSTRUMENT_CONFIG
constexpr int IDC_INSTRUMENT_LABEL = 202;
constexpr int IDC_INSTRUMENT_MATCH = 305;
constexpr int IDC_INSTRUMENT_PATH = 306;
constexpr int IDC_INSTRUMENT_MODIFY = 307;
constexpr int IDC_INSTRUMENT_SELECT = 308;
#endif

// Icon resource ids of the module sheets.
constexpr int IDI_MODULE = 131;
constexpr int IDI_RAW_MODULE = 132;

// The File Setup page's template: caption "File Setup", the controls of the table above
// placed top down, four group frames, margins 8 and 6.
CBuildDlg BuildFilePageTemplate();
#ifdef CASTFLOW_PLOTTING
// The plotting build's output section, placed below control `above`.
void AddPlotOutputSection(CBuildDlg& t, int above);
#endif

class CFilePropPage : public CDynPropertyPage, public castflow::IFilePageLink {
 public:
  CFilePropPage(CCastflow* module, BOOL autoStart, BOOL minimized, BOOL batch,
                const CBuildDlg& tmpl = BuildFilePageTemplate());
  ~CFilePropPage() override;

  // ---- Hooks of the module (slot order as every module knows them) ----
  virtual void CopySetupToWork() = 0;
  virtual void CopyWorkToSetup() = 0;
  virtual BOOL IsSetupUnchanged() = 0;
  virtual BOOL IsLastProcessedChanged() = 0;
  virtual void ClearLastProcessedMark() = 0;
  // For the first file that passed the header check, and from the module page's own
  // OnInitDialog. FALSE: the file is not taken as first file. Must clear m_InitialLoad.
  virtual BOOL OnInputFilesChanged(const std::string& firstInputPath) = 0;
  virtual void RefreshDataPage() {}
  virtual BOOL CanStartProcessing() { return TRUE; }
  virtual void OnDefaultSetupCreated() {}
  // Whether the output file row (label 314, edit 313) is offered with exactly one input
  // file; modules that may write nothing at all hide it.
  virtual BOOL OffersOutputFile() { return TRUE; }
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  // Asked whenever the instrument configuration becomes known or changes (reasons 1 to 4).
  virtual BOOL CheckInstrumentConfig(int reason) { return TRUE; }
#endif
#ifdef CASTFLOW_PLOTTING
  // The plotting build's output section, refilled with the other controls.
  virtual void RefreshOutputControls() {}
#endif
  // The sheet's options from the suite .ini file; with readSetupPath also the module
  // object's setup path (FALSE when the .ini file has none).
  virtual BOOL ReadIniSettings(BOOL readSetupPath);
  virtual BOOL WriteIniSettings();

  // ---- Operations for the module pages ----
  int PageMessageBox(const std::string& text, const std::string& caption, UINT style);
  // Number of files accepted; the list becomes them (0 leaves it alone). Modules with
  // further rules for a list (an interval that must match) give their own version.
  virtual int CheckInputFileList(const std::string& dir, CExStringArray& list);
  // Asks whether to go on without the files (named in `dropped`) whose variables differ from
  // those of the first file; TRUE when none were dropped or the user says Yes.
  BOOL AcceptDroppedFiles(const std::string& firstName, const std::vector<std::string>& dropped);
  // The filter of the input file box; modules whose inputs are not converted data files
  // give their own.
  virtual std::string GetInputFileFilter() { return "Converted Input Files (*.cnv)|*.cnv||"; }
  // The extension of the output file the page proposes for a single input file; modules
  // writing files of another kind give their own ("" proposes the name without one).
  virtual std::string GetOutputFileExtension() { return "cnv"; }
  BOOL IsInputFileMissing(const std::string& path);
  BOOL ReadInputVariables(const std::string& path, CCalcArray& variables, const int* excludedIds);
  void ClearInputFiles();
  void InvalidInputList();
  // The input list of a setup just opened or restored, checked again as a new selection.
  void RecheckInputList();
  BOOL CheckInputDir();
  BOOL CheckOutputDir();
  void ShowInputCount(int n);
  // Shows or hides the output file row (the module's OffersOutputFile); with preset, a
  // shown row proposes the input's name with the module's extension.
  void UpdateOutputFile(BOOL preset);
  void UpdateHeaderPage();
  void RefreshControls();
  BOOL MakeDefaultSetupPath(BOOL numbered);
  // Asks what to do with a program setup file that cannot be read: 1 Overwrite, 0 Rename.
  int AskOverwriteOrRename();

  // Run control.
  void EnableProcessControls(BOOL processing);
  void ResetProcessControls();
  BOOL QueryClose();
  BOOL QuerySaveSetup();
  BOOL SaveSetup();

  // The Header View page that input selections add and remove (none in some modules).
  void SetHeaderPage(CHeaderPropPage* page) { m_pHeaderPage = page; }
  CHeaderPropPage* GetHeaderPage() const { return m_pHeaderPage; }
  CModulePropSheet* GetModuleSheet() const;
  CCastflow* GetModule() const { return m_pModule; }
  CModulePsu* GetSetup() const { return m_pSetup; }

  // ---- Page overrides ----
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnApply() override;
  BOOL OnQueryCancel() override { return QueryClose(); }
  // Takes the name append and output file as they stand in their edits.
  BOOL OnKillActive() override;

  // ---- IFilePageLink: what the module object and the worker need of the page ----
  HWND GetPageWindow() override { return this; }
  bool IsBatchRun() override { return m_Batch != 0; }
  void PumpSentMessages() override;
  void CloseSheet() override;
  void SetWaitCursor(bool on) override;

  // True while a run is going or about to start (the sheet is not waiting for a user).
  bool IsBusy();

  // ---- Fields ----
  BOOL m_AutoStart;
  BOOL m_ClosedByProgram = FALSE;
  BOOL m_Minimize;
  BOOL m_Batch;
  BOOL m_DataSetupValid = TRUE;  // the Data Setup page's check result when it was left
  int m_IconId = IDI_MODULE;
  BOOL m_Completed = FALSE;
  BOOL m_Restoring = FALSE;
  BOOL m_InitialLoad = TRUE;     // cleared by the module's OnInputFilesChanged
  BOOL m_ClearLastProcessedOnCancel = FALSE;
  BOOL m_CheckDirectoriesOnSelect = TRUE;
  int m_FileCount = 0;
  int m_CurrentFileNumber = 0;
  BOOL m_OpenOk = FALSE;
  BOOL m_SaveAsOk = FALSE;
  BOOL m_SelectOk = FALSE;
  BOOL m_OKDone = FALSE;
  BOOL m_CancelDone = FALSE;
  int m_ActivePageAtStart = 0;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  // The configuration file must be valid (with requireFile: a file); else a box says why.
  BOOL CheckInstrumentPath(BOOL requireFile);
  // Drops the backups of modified configuration files: the changes are kept.
  void ForgetInstrumentBackup();

  int m_ConfigConfirmed = 0;     // the module accepted the configuration (reason 1, or 2 before a run)
  int m_ConfigModified = 0;      // "Modify..." changed a configuration file that can still be undone
  int m_InstrumentSelectOk = 0;  // result of the last "Select..."
#endif

 public:
  // Engines report their position often; one the page shows already is answered on the
  // sender's thread at once, so the worker neither waits nor causes a repaint for it.
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClicked(int id) override;
  void OnEditKillFocus(int id, int newFocusId) override;

  // Button handlers.
  void OnSelectInputFiles();
  void OnSelectOutputDir();
  void OnOpenSetup();
  void OnSaveSetup();
  void OnSaveSetupAs();
  void OnRestoreSetup();

  CCastflow* m_pModule;
  CModulePsu* m_pSetup;
  CExStringArray& m_InputFileArray;

 private:
  // Run control handlers.
  void OnStartStop();
  // Step 8 of a start: which files of the list an earlier run finished into the same
  // output, whether they are skipped (at once in batch mode, else after a question), and
  // the record of this run begun.
  void ChooseFilesToSkip();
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
  void RestoreMinimizedSheet();
  // Puts the setup back to the working copy, keeping LastProcessed (or 0 after a new selection).
  void RevertEditsKeepingLastProcessed();
  // The input selection of button 302.
  void SelectInputFiles();
  void ResolveProgramSetup();
  // Whether these files of `dir` are the setup's own input list, in the same order.
  bool IsStoredSelection(const std::string& dir, const CExStringArray& list) const;
  void FillInputList();

  // Typed paths, when the edit lost the focus.
  void OnSetupPathTyped(int newFocusId);
  void OnInputDirTyped();
  void OnOutputDirTyped();
  void StoreTypedNames();
  // A click that follows a typed path which already did that button's work.
  void SuppressClick(int id);
  bool TakeSuppressedClick(int id);

#ifdef CASTFLOW_INSTRUMENT_CONFIG
 protected:
  // Where the instrument-configuration build joins the page's steps (file_page_instrument.cpp).
  // After the setup path is known at start-up; FALSE ends the start-up (the sheet's error).
  virtual BOOL InitInstrumentConfig();
  // With RefreshControls and EnableProcessControls.
  virtual void RefreshInstrumentControls();
  virtual void EnableInstrumentControls(BOOL processing);
  // Before the input directory check of a run, and after CanStartProcessing; FALSE: no run.
  virtual BOOL CheckInstrumentBeforeRun();
  virtual BOOL ConfirmInstrumentBeforeRun();
  // After Restore, a successful Open, a successful Save or Save As, Default File Setup.
  virtual void OnInstrumentRestored();
  virtual void OnInstrumentOpened();
  virtual void OnInstrumentSaved();
  virtual void OnInstrumentDefaults();
  // Undoes a modified configuration file (the "No" answer to the save question, Cancel).
  virtual void UndoInstrumentChanges();

  // The instrument configuration controls (file_page_instrument_controls.cpp).
  void OnSelectInstrument();
  void OnModifyInstrument();
  void OnInstrumentMatchClicked();
  void OnInstrumentPathTyped();
  // Loads the setup's configuration file into the module object; a file it refuses is
  // reported and leaves no configuration loaded.
  BOOL LoadInstrumentConfig();

 private:
  // What a configuration file held before its first modification in this sheet.
  struct InstrumentBackup {
    std::string path;
    std::unique_ptr<CCTD> ctd;
    bool modified = false;  // the file was changed since, and is to be put back on an undo
  };
  std::vector<InstrumentBackup> m_InstrumentBackups;
#endif
  CHeaderPropPage* m_pHeaderPage = nullptr;
  std::string m_CurrentFileName;
  std::string m_RunNotice;  // the last notice of the current or last run
  bool m_ThreadExitPending = false;
  int m_LateExitNotices = 0;  // end notices still to come for runs already taken in
  // The engine position the bar and the percentage show now (-1 when unknown) and when it
  // was shown, and a newer position held back since (-1 for none). Read on the worker's
  // thread, so that a position already shown, or one coming sooner than the eye follows,
  // costs the worker no wait for this thread and this thread no repaint.
  std::atomic<int> m_ShownProgress{-1};
  std::atomic<std::int64_t> m_ShownProgressAt{0};  // steady clock, milliseconds; 0 after a reset
  std::atomic<int> m_HeldProgress{-1};
  void ResetShownProgress();
  void ShowProgress(int position);
  bool m_StartPending = false;
  int m_WaitCursorDepth = 0;
  int m_SuppressedClickId = 0;
  std::chrono::steady_clock::time_point m_SuppressedSince;
};

// The File Setup page of a module whose setup record is TPsu: keeps the working copy of
// the record (compared with the module's own operator==) and supplies the five hooks
// that use it. The module still supplies OnInputFilesChanged and whatever else it needs.
template <class TPsu>
class CWorkingCopyFilePage : public CFilePropPage {
 public:
  using CFilePropPage::CFilePropPage;

  void CopySetupToWork() override { m_Work = Setup(); }
  void CopyWorkToSetup() override { Setup() = m_Work; }
  BOOL IsSetupUnchanged() override { return m_Work == Setup(); }
  BOOL IsLastProcessedChanged() override { return m_Work.LastProcessed != Setup().LastProcessed; }
  void ClearLastProcessedMark() override { m_Work.LastProcessed = 0; }

  TPsu& Setup() { return static_cast<TPsu&>(*m_pSetup); }
  TPsu& Work() { return m_Work; }

 protected:
  TPsu m_Work;
};
