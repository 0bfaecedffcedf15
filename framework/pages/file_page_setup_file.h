// The File Setup page's program setup file: which file the sheet works with when it opens,
// the Open, Save, Save As and Restore buttons, a path typed into the edit, and whether the
// file is saved at OK, Exit, Cancel and Open.
#pragma once

#include <string>

#include "framework/pages/file_page_controls.h"
#include "framework/pages/file_page_input_list.h"
#include "framework/pages/file_page_instrument.h"
#include "framework/pages/file_page_part.h"

class FilePageSetupFile : public FilePagePart {
 public:
  // What the setup file needs of the page: the module's working copy, its .ini settings,
  // and the other parts' work after the setup record changed.
  class Owner {
   public:
    virtual void CopySetupToWork() = 0;
    virtual void CopyWorkToSetup() = 0;
    virtual BOOL IsSetupUnchanged() = 0;
    virtual BOOL IsLastProcessedChanged() = 0;
    virtual BOOL ReadIniSettings(BOOL readSetupPath) = 0;
    virtual BOOL WriteIniSettings() = 0;
    virtual void OnDefaultSetupCreated() = 0;
    virtual void RefreshControls() = 0;
    virtual void SuppressClick(int id) = 0;

   protected:
    ~Owner() = default;
  };

  // `restoring` is the page's flag that module hooks test while Restore runs. The input
  // list is checked again after Open and Restore; the instrument configuration follows
  // the setup that is opened, saved, restored or not kept.
  FilePageSetupFile(CDynPropertyPage& page, CCastflow& module, Owner& owner, BOOL& restoring,
                    FilePageInputList& inputList
#ifdef CASTFLOW_INSTRUMENT_CONFIG
                    ,
                    FilePageInstrument& instrument
#endif
                    )
      : FilePagePart(page, module),
        m_Owner(owner),
        m_Restoring(restoring),
        m_InputList(inputList)
#ifdef CASTFLOW_INSTRUMENT_CONFIG
        ,
        m_Instrument(instrument)
#endif
  {
  }

  // ---- At start-up (file_page_setup_start.cpp) ----
  // Steps 1 to 4 when no client loaded a setup: the .ini file's path, the file read, or a
  // default written. A default that cannot be written sets the sheet's error.
  void ResolveProgramSetup();
  BOOL MakeDefaultSetupPath(BOOL numbered);
  // Asks what to do with a program setup file that cannot be read: 1 Overwrite, 0 Rename
  // (and 0 without asking for a file that is no .psa).
  int AskOverwriteOrRename();

  // ---- The buttons and the edit ----
  void OpenSetup();
  void SaveSetupClicked();
  void SaveSetupAs();
  void RestoreSetup();
  void OnSetupPathTyped(int newFocusId);
  void ShowSetupPath();

  // ---- Save decisions ----
  BOOL QuerySaveSetup();
  BOOL SaveSetup();
  // Cancel: a changed LastProcessed is saved, without the other edits.
  void SaveLastProcessedAtCancel();
  // A new input selection: a Cancel from now on stores LastProcessed 0.
  void MarkNewSelection() { m_ClearLastProcessedOnCancel = TRUE; }
  void ForgetNewSelection() { m_ClearLastProcessedOnCancel = FALSE; }

  BOOL m_OpenOk = FALSE;
  BOOL m_SaveAsOk = FALSE;
  BOOL m_ClearLastProcessedOnCancel = FALSE;

 private:
  // Puts the setup back to the working copy, keeping LastProcessed (or 0 after a new selection).
  void RevertEditsKeepingLastProcessed();

  Owner& m_Owner;
  BOOL& m_Restoring;
  FilePageInputList& m_InputList;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  FilePageInstrument& m_Instrument;
#endif
};
