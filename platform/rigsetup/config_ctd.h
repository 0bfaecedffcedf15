// CConfigCTD: the instrument configuration a module or the menu window works with: the
// path of its .con file, the configuration loaded from it and the option to confirm a
// change before the file is written.
//
// Choosing and editing go through the installed ConfigDialogs (config_dialogs.h); the
// loading, copying, comparing and writing are here.
#pragma once

#include <memory>
#include <string>

#include "platform/rigsetup/ctd.h"

using BOOL = int;

class CConfigCTD {
 public:
  CConfigCTD() = default;
  CConfigCTD(const CConfigCTD&) = delete;
  CConfigCTD& operator=(const CConfigCTD&) = delete;

  // The .con path: the loaded file, or where the next file dialog starts.
  const std::string& GetPath() const { return m_Path; }
  void SetPath(const std::string& path) { m_Path = path; }

  // 0 while no configuration is loaded.
  int GetInstrumentType() const { return m_CTD ? m_CTD->GetInstrumentType() : 0; }
  CCTD* GetCTD() { return m_CTD.get(); }
  const CCTD* GetCTD() const { return m_CTD.get(); }
  // Puts a configuration in place of the loaded one (null: none); the file is untouched.
  void SetCTD(std::unique_ptr<CCTD> ctd) { m_CTD = std::move(ctd); }

  // Ask before a changed configuration is written (on at start).
  int GetConfirm() const { return m_Confirm; }
  void SetConfirm(int confirm) { m_Confirm = confirm ? 1 : 0; }

  // Why the last load or write failed.
  const std::string& GetLastError() const { return m_LastError; }

  // Loads the .con file at path. Accepted: it becomes the path and the loaded
  // configuration, TRUE. Refused: FALSE, GetLastError says why, nothing else changes.
  BOOL SelectConFile(const std::string& path);
  // Lets the user choose a .con file, starting at the path, and loads it as above. FALSE
  // when none was chosen, or when the chosen file is refused (after a box that says why).
  BOOL SelectConFile();

  // Shows the configuration dialog on the loaded configuration. When the user accepts a
  // changed configuration (and, with confirm on, agrees to save it), the .con file is
  // written and the change becomes the loaded configuration: TRUE. Otherwise FALSE and
  // nothing changes.
  BOOL DispSelectedConFile();

  // The Configure menu: the dialog of one instrument model. The loaded configuration is
  // edited when it is of that model, else a new one, saved under a name the user
  // chooses, which then becomes the path. TRUE when a file was written.
  BOOL Disp76TarrowConDlg();
  BOOL Disp76TarrowPlusConDlg();
  BOOL Disp79TarrowConDlg();
  BOOL Disp79TarrowPlusConDlg();
  BOOL Disp81ThermosalConDlg();
  BOOL Disp85DriftonConDlg();
  BOOL Disp185ThermosalConDlg();
  BOOL Disp149QuickfinConDlg();
  BOOL Disp6971PlusConDlg();
  BOOL DispInstrumentConDlg(int instrumentType);

  // A new configuration of the class for the instrument type (null for an unknown type).
  static std::unique_ptr<CCTD> CreateCTDObject(int instrumentType);
  // dst takes src's settings and sensors; FALSE when either is null or they are of
  // different instrument types.
  static BOOL CopyCTDObject(CCTD* dst, const CCTD* src);
  // TRUE when both hold the same configuration (or both are null).
  static BOOL CTD_ObjectsEqual(const CCTD* a, const CCTD* b);
  // Writes ctd to path (through a temporary file). With showErrors a failure is also
  // shown in a box; it is always kept in GetLastError.
  BOOL WriteConFile(const std::string& path, const CCTD& ctd, int showErrors);

 private:
  BOOL EditAndSave(CCTD& edited, const CCTD* original, std::string path);

  std::string m_Path;
  std::unique_ptr<CCTD> m_CTD;
  int m_Confirm = 1;
  std::string m_LastError;
};
