// The menu window: the suite's main window with its picture and the Run, Configure and
// Help menus. Run starts a module through its module interface with the option text of the
// Command Line Options dialog; Configure opens the instrument configuration dialogs.
#pragma once

#include "apps/suite_menu/menu_argument.h"
#include "apps/suite_menu/options_dialog.h"
#include "platform/rigsetup/config_ctd.h"
#include "platform/ui/dyn_dlg.h"
#include "platform/ui/menu_bar.h"

namespace castflow::menu {

class CSuiteMenuDlg : public CDynDlg {
 public:
  explicit CSuiteMenuDlg(MenuArgument argument = {});

  castflow::ui::MenuBar& Menu() { return menu_; }
  CConfigCTD& ConfigCTD() { return config_; }
  RunOptions& Options() { return options_; }

  // Creates the module of `moduleId`, applies the option text and runs it; the window
  // waits while the module's sheet is open.
  void RunModule(int moduleId);

 protected:
  BOOL OnInitDialog() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnMenuCommand(int id);
  void StartCalculator();

  MenuArgument argument_;
  int pending_setup_module_ = -1;  // the module of a .psu argument, until it has run
  CConfigCTD config_;
  RunOptions options_;
  castflow::ui::MenuBar menu_;
};

// The menu bar model of the window, filled in menu order.
void BuildSuiteMenu(castflow::ui::MenuBar& menu);

}  // namespace castflow::menu
