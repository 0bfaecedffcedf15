// The Command Line Options dialog of the menu window: the option text applied to the next
// module started, and the choices Auto start and Run minimized.
#pragma once

#include <string>

#include "platform/ui/dyn_dlg.h"

namespace castflow::menu {

constexpr int IDC_OPTIONS_LABEL = 201;
constexpr int IDC_OPTIONS_TEXT = 301;
constexpr int IDC_AUTO_START = 302;
constexpr int IDC_RUN_MINIMIZED = 303;

// What the dialog shows and, after OK, what it stored.
struct RunOptions {
  std::string text;
  int auto_start = 0;
  int minimized = 0;
};

// The dialog's template: label and edit in a row, the two check boxes below, Cancel under
// the edit's right edge and OK to its left; margins 8 and 6.
CBuildDlg BuildOptionsTemplate();

class CCommandLineOptionsDlg : public CDynDlg {
 public:
  CCommandLineOptionsDlg(RunOptions& options, HWND owner);

 protected:
  BOOL OnInitDialog() override;
  void OnClicked(int id) override;
  void OnOK() override;

 private:
  // "Run minimized" only matters, and is only shown, while "Auto start" is checked.
  void ShowMinimizedChoice();

  RunOptions& options_;
};

}  // namespace castflow::menu
