/*
 * Runs the suite's main window: it builds the menus, answers their commands and creates and runs
 * modules through COM. OnInitDialog turns the start argument into one posted message, which
 * OnMessage handles; menu choices arrive in OnMenuCommand. Both ways lead to RunModule, which
 * applies options_, the state shared with the options dialog. A setup file given at the start also
 * fills options_.text, and that text is dropped after its run so that it does not reach later
 * modules.
 */
#include "apps/suite_menu/suite_menu_dlg.h"

#include <QProcess>

#include "apps/launcher/launcher.h"
#include "apps/option_scanner/option_scanner.h"
#include "apps/suite_menu/menu_window_frame.h"
#include "apps/suite_menu/suite_menu_commands.h"
#include "framework/core/process_module.h"
#include "framework/core/suite_version.h"
#include "framework/module_classes/module_clsids.h"
#include "framework/pages/about_box.h"
#include "platform/com/class_registry.h"
#include "platform/com/system_message.h"
#include "platform/msgbox/message_box.h"
#include "platform/ui/help.h"

namespace castflow::menu {
namespace {

constexpr int kSuiteIcon = 128;

// The dialog resource: 190 x 106 dialog units, no controls.
CBuildDlg MainTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, kSuiteTitle, 0, 0, 190, 106);
  return t;
}

std::string AboutText() { return std::string("About ") + kSuiteTitle + "..."; }

}  // namespace

// The order of the AddMenu calls must match kRunMenu, kConfigureMenu and kHelpMenu, because the
// popup finds the Run menu by its position.
void BuildSuiteMenu(castflow::ui::MenuBar& menu) {
  const int run = menu.AddMenu("&Run");
  for (const RunItem& item : kRunModuleItems) {
    if (item.text == nullptr) {
      menu.AddSeparator(run);
    } else {
      menu.AddItem(run, item.command, item.text);
    }
  }
  menu.AddSeparator(run);
  menu.AddItem(run, ID_CALCULATOR, "&20. FigurexW Version 1.1...");
  menu.AddSeparator(run);
  menu.AddItem(run, ID_COMMAND_LINE_OPTIONS, "&Command Line Options...");
  menu.AddSeparator(run);
  menu.AddItem(run, ID_APP_EXIT, "E&xit");

  const int configure = menu.AddMenu("&Configure");
  for (const ConfigureItem& item : kConfigureItems) menu.AddItem(configure, item.command, item.text);
  menu.AddSeparator(configure);
  menu.AddItem(configure, ID_CONFIRM_CONFIGURATION, "&Confirm Configuration Change");

  const int help = menu.AddMenu("&Help");
  menu.AddItem(help, ID_HELP_CONTENTS, "&Contents and Index...");
  menu.AddItem(help, ID_HELP_TOPIC, "Current &Topic...");
  menu.AddSeparator(help);
  menu.AddItem(help, ID_APP_ABOUT, "&About...");
}

CSuiteMenuDlg::CSuiteMenuDlg(MenuArgument argument) : CDynDlg(MainTemplate()), argument_(std::move(argument)) {
  BuildSuiteMenu(menu_);
}

BOOL CSuiteMenuDlg::OnInitDialog() {
  SetWindowText(kSuiteTitle);
  menu_.CheckItem(ID_CONFIRM_CONFIGURATION, config_.GetConfirm() != 0);
  menu_.SetItemText(ID_APP_ABOUT, AboutText());
  FrameMenuWindow(Widget(), menu_, [this](int id) { Guard([&] { OnMenuCommand(id); }); });

  // The first action is posted, not called, so that OnInitDialog can return before a module, a
  // dialog or the Run menu opens.
  if (argument_.psu_module_id != -1 && !argument_.path.empty()) {
    // The path is written as a quoted /P option, so blanks in it survive the scanner: /data/a
    // b.psu becomes /P"/data/a b.psu" behind a leading blank.
    options_.text = " /P\"" + argument_.path + "\"";
    pending_setup_module_ = argument_.psu_module_id;
    PostMessage(this, WM_RUN_SETUP_MODULE, static_cast<WPARAM>(argument_.psu_module_id));
  } else if (argument_.is_con) {
    // When the configuration file cannot be selected, the window starts with the Run menu as if no
    // file had been given.
    PostMessage(this, config_.SelectConFile(argument_.path) ? WM_SHOW_SELECTED_CON : WM_POPUP_RUN_MENU);
  } else {
    PostMessage(this, WM_POPUP_RUN_MENU);
  }
  return TRUE;
}

LRESULT CSuiteMenuDlg::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_POPUP_RUN_MENU:
      PopupMenuAtClientOrigin(Widget(), menu_, kRunMenu);
      break;
    case WM_RUN_SETUP_MODULE:
      RunModule(static_cast<int>(wParam));
      // RunModule drops the text only after a run; clearing it here also covers a module that
      // could not be created or did not accept its options.
      options_.text.clear();
      break;
    case WM_SHOW_SELECTED_CON:
      config_.DispSelectedConFile();
      break;
    default:
      break;
  }
  return 0;
}

void CSuiteMenuDlg::OnMenuCommand(int id) {
  for (const RunItem& item : kRunModuleItems) {
    // Separators carry command 0 and module id -1. Without the test of the text, an id of 0 would
    // reach RunModule and index MODULE_CLSIDS with -1.
    if (item.text != nullptr && item.command == id) {
      RunModule(item.module_id);
      return;
    }
  }
  for (const ConfigureItem& item : kConfigureItems) {
    if (item.command == id) {
      (config_.*item.show)();
      return;
    }
  }
  switch (id) {
    case ID_CALCULATOR:
      StartCalculator();
      break;
    case ID_COMMAND_LINE_OPTIONS: {
      // The result of DoModal is not needed: OK has already stored the choices in options_, and
      // Cancel has changed nothing.
      CCommandLineOptionsDlg dialog(options_, this);
      dialog.DoModal();
      break;
    }
    case ID_APP_EXIT:
      // Posted so that this menu command is finished before the window begins to close.
      PostMessage(this, WM_CLOSE);
      break;
    case ID_CONFIRM_CONFIGURATION:
      config_.SetConfirm(!config_.GetConfirm());
      // The mark is set from what config_ now holds, so the menu shows the stored setting.
      menu_.CheckItem(ID_CONFIRM_CONFIGURATION, config_.GetConfirm() != 0);
      break;
    case ID_HELP_CONTENTS:
      castflow::ui::ShowHelpContents();
      break;
    case ID_HELP_TOPIC:
      castflow::ui::ShowHelpTopic(kMenuWindowHelpTopic);
      break;
    case ID_APP_ABOUT: {
      const std::string version = std::string("Version ") + castflow::kSuiteVersion;
      ShowAboutBox(kSuiteIcon, kSuiteTitle, version.c_str(), castflow::kSuiteYear, this);
      break;
    }
    default:
      break;
  }
}

void CSuiteMenuDlg::StartCalculator() {
  // Started by name on the PATH, not waited for; the launch reaps its intermediate child,
  // so nothing is left behind, and a calculator that is not installed is no error.
  QProcess::startDetached(QStringLiteral("FigurexW"), {});
}

// Creates the module, hands it the option text, runs it and releases it. moduleId must be a valid
// index into MODULE_CLSIDS. Once the module exists, both outcomes of the option check lead to the
// Release at the end.
void CSuiteMenuDlg::RunModule(int moduleId) {
  IProcessModule* module = nullptr;
  const HRESULT hr = CoCreateInstance(MODULE_CLSIDS[moduleId], nullptr, CLSCTX_INPROC_SERVER, IID_IProcessModule,
                                      reinterpret_cast<void**>(&module));
  if (FAILED(hr) || module == nullptr) {
    MessageBox(this, castflow::SystemMessageText(hr).c_str(), "Error", MB_OK);
    return;
  }
  const LauncherBuild build = LauncherBuildOf(moduleId);
  // Text without one of these option letters skips ApplyLauncherOptions, and the module runs
  // without options from here; if the options are applied and that fails, nothing runs. C counts
  // only for a module that takes an instrument. S and M are not looked for, as Auto start and Run
  // minimized serve for them here.
  const bool ready = !HasAnyOption(options_.text, build.takes_instrument ? "PCIOAFX" : "PIOAFX") ||
                     ApplyLauncherOptions(*module, build, options_.text);
  if (ready) {
    SetWindowText(std::string(GetModuleDisplayName(moduleId)) + " Running...");
    if (options_.minimized) MinimizeWindow(Widget());
    // The module itself starts minimized only together with Auto start, while the menu window
    // above goes down on Run minimized alone.
    module->Run(options_.auto_start ? TRUE : FALSE, options_.auto_start && options_.minimized ? TRUE : FALSE, FALSE);
    if (options_.minimized) RestoreWindow(Widget());
    SetWindowText(kSuiteTitle);
    // Widget() is asked again after the run, since the window may no longer be there.
    if (Widget() != nullptr) Widget()->activateWindow();
    if (pending_setup_module_ != -1) {
      options_.text.clear();
      pending_setup_module_ = -1;
    }
  }
  // The module is released first, so that its library can count as unused in the call that
  // follows.
  module->Release();
  CoFreeUnusedLibraries();
}

}  // namespace castflow::menu
