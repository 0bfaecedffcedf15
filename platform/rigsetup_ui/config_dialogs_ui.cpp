#include "platform/rigsetup_ui/config_dialogs_ui.h"

#include <filesystem>
#include <system_error>

#include "platform/rigsetup_ui/instrument_config_dlg.h"
#include "platform/ui/file_dialogs.h"

namespace castflow {
namespace {

constexpr const char* kFilter = "Instrument Configuration File (*.con)|*.con||";

}  // namespace

std::string InstrumentConfigDialogs::ChooseConFile(const std::string& startPath) {
  std::string path = startPath;
  if (!ui::GetOpenFileName(nullptr, "Select Instrument Configuration File", kFilter, path, "con")) return {};
  return path;
}

bool InstrumentConfigDialogs::EditConfiguration(CCTD& ctd, const std::string& path) {
  return RunInstrumentConfigDialog(ctd, path) == TRUE;
}

std::string InstrumentConfigDialogs::ChooseSavePath(const std::string& startPath) {
  // A new configuration starts in the folder of the current file, proposing no name, so
  // that it is not saved over that file by a hasty Enter.
  std::string path = startPath;
  std::error_code error;
  if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
    path = std::filesystem::path(path).parent_path().string();
  }
  if (!ui::GetSaveFileName(nullptr, "Save Instrument Configuration File As", kFilter, path, "con", true)) return {};
  return path;
}

void InstallInstrumentConfigDialogs() {
  static InstrumentConfigDialogs dialogs;
  if (GetConfigDialogs() == nullptr) SetConfigDialogs(&dialogs);
}

}  // namespace castflow
