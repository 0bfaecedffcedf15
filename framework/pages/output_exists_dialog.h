// The question the worker asks before it overwrites an existing output file, as a window.
#pragma once

#include <string>

#include "platform/window/window_handle.h"

namespace castflow {

// "Output File Already Exists": returns the id of the button that closed it (304 Yes,
// 305 Yes to All, 301 No with `path` replaced by the new name, 303 Skip, 2 Cancel).
int RunOutputExistsDialog(std::string& path, HWND owner, int fileCount);

// Makes RunOutputExistsDialog the overwrite question of every run in this process.
void InstallOutputExistsDialog();

}  // namespace castflow
