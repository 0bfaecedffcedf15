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

#include <string>
#include <vector>

#include "framework/core/file_page_link.h"
#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "framework/pages/file_page_controls.h"
#include "framework/pages/file_page_input_list.h"
#include "framework/pages/file_page_instrument.h"
#include "framework/pages/file_page_run_control.h"
#include "framework/pages/file_page_setup_file.h"
#include "framework/pages/suppressed_click.h"
#include "platform/quantity/calc_array.h"
#include "platform/ui/property_sheet.h"

class CHeaderPropPage;
class CModulePropSheet;

// The File Setup page's template: caption "File Setup", its controls (file_page_controls.h)
// placed top down, four group frames, margins 8 and 6.
CBuildDlg BuildFilePageTemplate();
#ifdef CASTFLOW_PLOTTING
// The plotting build's output section, placed below control `above`.
void AddPlotOutputSection(CBuildDlg& t, int above);
#endif

// The page holds its parts, each with one concern and its own state, and wires them: the
// input and output files (FilePageInputList), the instrument configuration
// (FilePageInstrument, instrument-configuration build), the program setup file
// (FilePageSetupFile) and the run (FilePageRunControl). A part works on the part it needs
// through a reference to it; the module's hooks and the page's box it asks through its
// Owner, which this page is.
class CFilePropPage : public CDynPropertyPage,
                      public castflow::IFilePageLink,
                      private FilePageInputList::Owner,
                      private FilePageSetupFile::Owner,
#ifdef CASTFLOW_INSTRUMENT_CONFIG
                      private FilePageInstrument::Owner,
#endif
                      private FilePageRunControl::Owner {
 public:
  CFilePropPage(CCastflow* module, BOOL autoStart, BOOL minimized, BOOL batch,
                const CBuildDlg& tmpl = BuildFilePageTemplate());
  ~CFilePropPage() override;

  // ---- Hooks of the module ----
  void CopySetupToWork() override = 0;
  void CopyWorkToSetup() override = 0;
  BOOL IsSetupUnchanged() override = 0;
  BOOL IsLastProcessedChanged() override = 0;
  virtual void ClearLastProcessedMark() = 0;
  // For the first file that passed the header check, and from the module page's own
  // OnInitDialog. FALSE: the file is not taken as first file. Must clear m_InitialLoad.
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override = 0;
  void RefreshDataPage() override {}
  BOOL CanStartProcessing() override { return TRUE; }
  void OnDefaultSetupCreated() override {}
  // Whether the output file row (label 314, edit 313) is offered with exactly one input
  // file; modules that may write nothing at all hide it.
  BOOL OffersOutputFile() override { return TRUE; }
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  // Asked whenever the instrument configuration becomes known or changes (reasons 1 to 4).
  BOOL CheckInstrumentConfig(int reason) override { return TRUE; }
#endif
#ifdef CASTFLOW_PLOTTING
  // The plotting build's output section, refilled with the other controls.
  virtual void RefreshOutputControls() {}
#endif
  // The sheet's options from the suite .ini file; with readSetupPath also the module
  // object's setup path (FALSE when the .ini file has none).
  BOOL ReadIniSettings(BOOL readSetupPath) override;
  BOOL WriteIniSettings() override;

  // ---- Operations for the module pages ----
  int PageMessageBox(const std::string& text, const std::string& caption, UINT style) override;
  // Number of files accepted; the list becomes them (0 leaves it alone). Modules with
  // further rules for a list (an interval that must match) give their own version.
  int CheckInputFileList(const std::string& dir, CExStringArray& list) override;
  // Asks whether to go on without the files (named in `dropped`) whose variables differ from
  // those of the first file; TRUE when none were dropped or the user says Yes.
  BOOL AcceptDroppedFiles(const std::string& firstName, const std::vector<std::string>& dropped) override;
  // The filter of the input file box; modules whose inputs are not converted data files
  // give their own.
  std::string GetInputFileFilter() override { return "Converted Input Files (*.cnv)|*.cnv||"; }
  // The extension of the output file the page proposes for a single input file; modules
  // writing files of another kind give their own ("" proposes the name without one).
  std::string GetOutputFileExtension() override { return "cnv"; }
  // The first input file still to do: the one a module that takes its variables from its
  // first input sets itself up from, so that columns another module added in place to
  // files this setup finished do not become part of it. `firstPath` when none is done.
  std::string FirstInputPathToDo(const std::string& firstPath) const { return m_InputList.FirstPathToDo(firstPath); }
  BOOL IsInputFileMissing(const std::string& path) { return m_InputList.IsInputFileMissing(path); }
  BOOL ReadInputVariables(const std::string& path, CCalcArray& variables, const int* excludedIds) {
    return m_InputList.ReadInputVariables(path, variables, excludedIds);
  }
  void ClearInputFiles() { m_InputList.ClearInputFiles(); }
  void InvalidInputList() { m_InputList.InvalidInputList(); }
  void UpdateOutputFile(BOOL preset) { m_InputList.UpdateOutputFile(preset); }
  void RefreshControls() override;

  // Run control.
  void EnableProcessControls(BOOL processing) { m_RunControl.EnableProcessControls(processing); }
  BOOL QueryClose() { return m_RunControl.QueryClose(); }
  // True while a run is going or about to start (the sheet is not waiting for a user).
  bool IsBusy() const { return m_RunControl.IsBusy(); }

  // The Header View page that input selections add and remove (none in some modules).
  void SetHeaderPage(CHeaderPropPage* page) { m_InputList.SetHeaderPage(page); }
  CHeaderPropPage* GetHeaderPage() const { return m_InputList.GetHeaderPage(); }
  CModulePropSheet* GetModuleSheet() const;
  CCastflow* GetModule() const { return m_pModule; }

  // The page's parts.
  FilePageInputList& InputList() { return m_InputList; }
  FilePageSetupFile& SetupFile() { return m_SetupFile; }
  FilePageRunControl& RunControl() { return m_RunControl; }
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  FilePageInstrument& Instrument() { return m_Instrument; }
#endif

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

  // Engines report their position often; one the page shows already is answered on the
  // sender's thread at once, so the worker neither waits nor causes a repaint for it.
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Fields ----
  BOOL m_AutoStart;
  BOOL m_Minimize;
  BOOL m_Batch;
  BOOL m_DataSetupValid = TRUE;  // the Data Setup page's check result when it was left
  int m_IconId = IDI_MODULE;
  BOOL m_Completed = FALSE;
  BOOL m_Restoring = FALSE;
  BOOL m_InitialLoad = TRUE;     // cleared by the module's OnInputFilesChanged
  BOOL m_OKDone = FALSE;
  BOOL m_CancelDone = FALSE;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClicked(int id) override;
  void OnEditKillFocus(int id, int newFocusId) override;

  CCastflow* m_pModule;
  CModulePsu* m_pSetup;
  CExStringArray& m_InputFileArray;

 private:
  // ---- What the parts ask of the page ----
  void RestoreMinimizedSheet() override;
  // A click that follows a typed path which already did that button's work.
  void SuppressClick(int id) override { m_SuppressedClick.Set(id); }
  BOOL CheckPageFields() override { return OnKillActive(); }
  void OnNewInputSelection() override;

  // In the order they are built: each takes the ones above it.
  FilePageInputList m_InputList;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  FilePageInstrument m_Instrument;
#endif
  FilePageSetupFile m_SetupFile;
  FilePageRunControl m_RunControl;
  SuppressedClick m_SuppressedClick;
  int m_WaitCursorDepth = 0;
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
