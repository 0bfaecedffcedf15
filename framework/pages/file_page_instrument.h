// The instrument-configuration build's part of the File Setup page: the instrument
// configuration file (.con) of the modules that read one, its controls ("Select...",
// "Modify...", the match check box, a typed path), the module's checks of it, and the
// backups that undo a modification the setup does not keep.
#pragma once
#ifdef CASTFLOW_INSTRUMENT_CONFIG

#include <memory>
#include <string>
#include <vector>

#include "framework/pages/file_page_controls.h"
#include "framework/pages/file_page_input_list.h"
#include "framework/pages/file_page_part.h"

class FilePageInstrument : public FilePagePart {
 public:
  // What the configuration needs of the page: its box and the module's check.
  class Owner {
   public:
    virtual int PageMessageBox(const std::string& text, const std::string& caption, UINT style) = 0;
    // The module's check whenever the configuration becomes known or changes (reasons 1 to 4).
    virtual BOOL CheckInstrumentConfig(int reason) = 0;
    virtual void SuppressClick(int id) = 0;

   protected:
    ~Owner() = default;
  };

  // The input list follows the configuration: input files are chosen only once there is a
  // configuration file, and in its directory.
  FilePageInstrument(CDynPropertyPage& page, CCastflow& module, Owner& owner, FilePageInputList& inputList)
      : FilePagePart(page, module), m_Owner(owner), m_InputList(inputList) {}

  // ---- The page's steps (file_page_instrument.cpp) ----
  // After the setup path is known at start-up; FALSE ends the start-up (the sheet's error).
  BOOL InitInstrumentConfig();
  void RefreshControls();
  void EnableControls(BOOL processing);
  // Before the input directory check of a run, and after CanStartProcessing; FALSE: no run.
  BOOL CheckBeforeRun();
  BOOL ConfirmBeforeRun();
  // After Restore, a successful Open, a successful Save or Save As, Default File Setup.
  void OnSetupRestored();
  void OnSetupOpened();
  void OnSetupSaved();
  void OnSetupDefaults();
  // Undoes a modified configuration file (the "No" answer to the save question, Cancel).
  void UndoChanges();
  // The configuration file must be valid (with requireFile: a file); else a box says why.
  BOOL CheckInstrumentPath(BOOL requireFile);
  // Drops the backups of modified configuration files: the changes are kept.
  void ForgetBackup();

  // ---- Its controls (file_page_instrument_controls.cpp) ----
  void SelectInstrument();
  void ModifyInstrument();
  void OnMatchClicked();
  void OnPathTyped();

  int m_ConfigConfirmed = 0;     // the module accepted the configuration (reason 1, or 2 before a run)
  int m_ConfigModified = 0;      // "Modify..." changed a configuration file that can still be undone
  int m_InstrumentSelectOk = 0;  // result of the last "Select..."

 private:
  // Loads the setup's configuration file into the module object; a file it refuses is
  // reported and leaves no configuration loaded.
  BOOL LoadInstrumentConfig();

  // What a configuration file held before its first modification in this sheet.
  struct InstrumentBackup {
    std::string path;
    std::unique_ptr<CCTD> ctd;
    bool modified = false;  // the file was changed since, and is to be put back on an undo
  };
  Owner& m_Owner;
  FilePageInputList& m_InputList;
  std::vector<InstrumentBackup> m_InstrumentBackups;
};

#endif
