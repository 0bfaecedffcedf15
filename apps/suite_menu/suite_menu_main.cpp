// The SuiteMenu program: SuiteMenu [setup.psu | configuration.con]
#include <cstdio>

#include "apps/suite_menu/menu_argument.h"
#include "apps/suite_menu/suite_menu_dlg.h"
#include "platform/com/class_registry.h"
#include "platform/rigsetup_ui/config_dialogs_ui.h"
#include "platform/ui/ui_application.h"

int main(int argc, char** argv) {
  const std::string line = castflow::menu::MenuCommandLine(argc, argv);
  castflow::ui::EnsureApplication();
  if (!castflow::ui::HasDisplay()) {
    // Nobody would see the window; a module runs without a display from its launcher.
    std::fprintf(stderr, "SuiteMenu needs a desktop (no display is set); run a module's launcher or the "
                         "BatchRunner instead.\n");
    return 2;
  }
  castflow::InstallInstrumentConfigDialogs();
  CoInitialize(nullptr);
  {
    castflow::menu::CSuiteMenuDlg window(castflow::menu::ReadMenuArgument(line));
    window.DoModal();
  }
  CoUninitialize();
  return 0;
}
