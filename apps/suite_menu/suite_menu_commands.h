// The menu window's menus: command ids, texts and order, and its own window messages.
#pragma once

#include "platform/rigsetup/config_ctd.h"
#include "platform/window/window_handle.h"

namespace castflow::menu {

inline constexpr const char kSuiteTitle[] = "Cruisedesk";

// Run menu items: a module to run, or (module id -1) a separator.
struct RunItem {
  int command;
  const char* text;
  int module_id;
};
inline constexpr RunItem kRunModuleItems[] = {
    {32777, "&1. Raw Decode...", 6},     {32779, "&2. Filter...", 9},          {32771, "&3. Lag Shift...", 0},
    {32776, "&4. Wall Heat...", 5},      {32780, "&5. Heave Cut...", 10},      {32778, "&6. Derive...", 7},
    {32774, "&7. Layer Mean...", 3},     {0, nullptr, -1},                     {32782, "&8. Bottle Summary...", 12},
    {32781, "&9. Flag Pick...", 11},     {32775, "&10. Buoyancy...", 4},       {32787, "1&1. Spike Trim...", 18},
    {32788, "1&2. Kernel Smooth...", 8}, {0, nullptr, -1},                     {32772, "1&3. Table Load...", 1},
    {32773, "1&4. Table Dump...", 2},    {32783, "1&5. Section...", 14},       {32784, "1&6. Split...", 15},
    {32785, "1&7. Strip...", 16},        {32786, "1&8. Translate...", 17},     {0, nullptr, -1},
    {32801, "1&9. Chart View...", 13},
};

constexpr int ID_CALCULATOR = 32802;
constexpr int ID_COMMAND_LINE_OPTIONS = 32798;
constexpr int ID_APP_EXIT = 32789;

// Configure menu: the dialog of one instrument model each, then the confirm option.
struct ConfigureItem {
  int command;
  const char* text;
  BOOL (CConfigCTD::*show)();
};
inline constexpr ConfigureItem kConfigureItems[] = {
    {32790, "&1. 76 Tarrow CTD...", &CConfigCTD::Disp76TarrowConDlg},
    {32799, "&2. 76 Tarrow plus CTD...", &CConfigCTD::Disp76TarrowPlusConDlg},
    {32791, "&3. 79 Tarrow CTD...", &CConfigCTD::Disp79TarrowConDlg},
    {32800, "&4. 79 Tarrow plus CTD...", &CConfigCTD::Disp79TarrowPlusConDlg},
    {32792, "&5. 81 Thermosalinograph...", &CConfigCTD::Disp81ThermosalConDlg},
    {32793, "&6. 85 Drifton CTD...", &CConfigCTD::Disp85DriftonConDlg},
    {32804, "&7. 185 Thermosalinograph...", &CConfigCTD::Disp185ThermosalConDlg},
    {32803, "&8. 149 Quickfin CTD...", &CConfigCTD::Disp149QuickfinConDlg},
    {32794, "&9. 6971/6977 plus CTD...", &CConfigCTD::Disp6971PlusConDlg},
};
constexpr int ID_CONFIRM_CONFIGURATION = 32795;

constexpr int ID_HELP_CONTENTS = 57671;
constexpr int ID_HELP_TOPIC = 57670;
constexpr int ID_APP_ABOUT = 57664;
constexpr int kMenuWindowHelpTopic = 2048;

// Menu positions.
constexpr int kRunMenu = 0;
constexpr int kConfigureMenu = 1;
constexpr int kHelpMenu = 2;

// The window's own messages.
constexpr UINT WM_POPUP_RUN_MENU = 1025;     // WM_USER + 1
constexpr UINT WM_RUN_SETUP_MODULE = 1026;   // WM_USER + 2: wParam the module id
constexpr UINT WM_SHOW_SELECTED_CON = 1027;  // WM_USER + 3

}  // namespace castflow::menu
