// What to do with a program setup file that cannot be read: overwrite it with the
// module's defaults, or keep it and create the default setup under another name.
#pragma once

#include <string>

#include "platform/ui/dyn_dlg.h"

constexpr int IDC_SETUP_OVERWRITE = 301;
constexpr int IDC_SETUP_RENAME = 302;

class CSetupFileErrorDlg : public CDynDlg {
 public:
  CSetupFileErrorDlg(const std::string& setupPath, HWND owner);
  static CBuildDlg BuildTemplate(const std::string& setupPath);

 protected:
  void OnClicked(int id) override { EndDialog(id); }
};

namespace castflow {
// For a .psa path (any case): the dialog "Error reading program setup file"; 1 for
// "Overwrite", 0 for "Rename" or a closed dialog. Any other path gives 0 without asking.
int AskOverwriteOrRename(const std::string& setupPath, HWND owner);
}  // namespace castflow
