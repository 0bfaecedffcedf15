// The question the worker asks before it overwrites an existing output file.
//
// The dialog itself belongs to the user-interface layer, which installs it here; with no
// user interface the default handler writes the question to standard error and answers
// with the dialog's default button, "&Yes".
#pragma once

#include <functional>
#include <string>

#include "platform/window/window_handle.h"

// Results: the id of the button that closed the dialog.
constexpr int IDC_OVERWRITE_NO = 301;        // "&No": path holds the new name the user chose
constexpr int IDC_OVERWRITE_TEXT = 302;      // the question text
constexpr int IDC_OVERWRITE_SKIP = 303;      // "&Skip" (two or more input files)
constexpr int IDC_OVERWRITE_YES = 304;       // "&Yes", the default button
constexpr int IDC_OVERWRITE_YES_ALL = 305;   // "Yes to &All" (two or more input files)
constexpr int IDC_OVERWRITE_CANCEL = 2;      // "&Cancel" or Escape

namespace castflow {

// Shows the dialog for `path` owned by `owner` and returns the button id; on 301 the
// handler has replaced `path` with the new output path. Called on the worker thread.
using OutputOverwriteHandler = std::function<int(std::string& path, HWND owner, int fileCount)>;

// Installs the handler and returns the previous one; an empty handler restores the default.
OutputOverwriteHandler SetOutputOverwriteHandler(OutputOverwriteHandler handler);

// The question text of the dialog for `path`: "Is it OK to overwrite <name>?".
std::string OutputOverwriteQuestion(const std::string& path);

// Runs the installed handler.
int ShowOutputOverwriteDialog(std::string& path, HWND owner, int fileCount);

}  // namespace castflow
