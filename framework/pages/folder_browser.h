// The folder box of the output directory's "Select..." button.
#pragma once

#include <string>

#include "platform/window/window_handle.h"

namespace castflow {
// Set by the caller before BrowseForFolder: the folder the box starts in.
extern std::string g_BrowseInitialFolder;
// Read by the caller after BrowseForFolder: the chosen folder, or the initial one.
extern std::string g_BrowseChosenFolder;
}  // namespace castflow

// TRUE when the user chose a folder (g_BrowseChosenFolder); otherwise FALSE and the chosen
// folder is the initial folder.
int BrowseForFolder(HWND owner, const char* title);
