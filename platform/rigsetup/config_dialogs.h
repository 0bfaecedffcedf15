// The seam between the instrument configuration and its dialogs.
//
// CConfigCTD asks these questions of whoever shows windows; the user-interface layer
// installs its implementation, tests install scripted answers. With nothing installed
// no dialog can be shown: every question is answered "cancelled".
#pragma once

#include <string>

class CCTD;

namespace castflow {

class ConfigDialogs {
 public:
  virtual ~ConfigDialogs() = default;
  // The .con file the user chooses to open, starting at startPath (a file or a
  // directory); empty when the user chose none.
  virtual std::string ChooseConFile(const std::string& startPath) = 0;
  // Shows the configuration dialog of ctd's instrument type on ctd. path is the file it
  // came from, empty for a new configuration. True when the user accepted the dialog;
  // ctd then holds the edited configuration. False: cancelled, ctd is to be ignored.
  virtual bool EditConfiguration(CCTD& ctd, const std::string& path) = 0;
  // The file name under which to save a new configuration, starting at startPath;
  // empty when cancelled.
  virtual std::string ChooseSavePath(const std::string& startPath) = 0;
};

// Installs the dialogs used from now on (null: none) and returns the previous ones. The
// caller keeps ownership.
ConfigDialogs* SetConfigDialogs(ConfigDialogs* dialogs);
ConfigDialogs* GetConfigDialogs();

}  // namespace castflow
