// The question asked when the program setup file named at start-up cannot be read.
#pragma once

#include <string>

#include "platform/window/window_handle.h"

constexpr int IDC_SETUP_ERROR_OVERWRITE = 301;
constexpr int IDC_SETUP_ERROR_RENAME = 302;

namespace castflow {

// "Error reading program setup file": 1 for "Overwrite", 0 for "Rename" (also Escape and
// the close box, which leave the unreadable file alone).
int AskOverwriteOrRenameDialog(const std::string& path, HWND owner);

}  // namespace castflow
