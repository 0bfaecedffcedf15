// The About box of the sheets' Help menu (also used by the suite's menu window).
#pragma once

#include "platform/window/window_handle.h"

// Shows the About box modally: the module icon, the name and version text, the notice
// with the year, and the contact lines.
void ShowAboutBox(int iconId, const char* name, const char* versionText, int year, HWND owner = nullptr);
