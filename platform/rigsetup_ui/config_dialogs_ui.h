// The instrument configuration's dialogs on the user-interface layer: the .con file
// dialogs and the configuration dialog, installed behind CConfigCTD's dialog seam.
#pragma once

#include <string>

#include "platform/rigsetup/config_dialogs.h"

namespace castflow {

class InstrumentConfigDialogs : public ConfigDialogs {
 public:
  std::string ChooseConFile(const std::string& startPath) override;
  bool EditConfiguration(CCTD& ctd, const std::string& path) override;
  std::string ChooseSavePath(const std::string& startPath) override;
};

// Installs the dialogs above as those CConfigCTD uses (once per program; later calls
// change nothing unless other dialogs were installed meanwhile).
void InstallInstrumentConfigDialogs();

}  // namespace castflow
