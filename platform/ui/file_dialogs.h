// Common dialogs: open (one or several files), save (overwrite prompt, default
// extension), folder and colour. Filters are given the Windows way,
// "Name (*.ext)|*.ext|Other (*.a;*.b)|*.a;*.b||".
//
// Every dialog goes through an installable handler, so that tests answer them; the
// default handler shows Qt's dialogs on the user-interface thread (from any thread);
// without a display it writes "title: no display for this dialog; cancelled" to standard
// error and answers Cancel, since nobody could answer it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/win_styles.h"
#include "platform/window/window_handle.h"

class QPrinter;

namespace castflow::ui {

enum class FileDialogKind { kOpen, kOpenMultiple, kSave, kFolder, kColor, kPrint };

struct FileFilter {
  std::string name;                   // "Converted Input Files (*.cnv)"
  std::vector<std::string> patterns;  // {"*.cnv"}
};

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::kOpen;
  HWND owner = nullptr;
  std::string title;
  std::vector<FileFilter> filters;
  std::string initial_path;    // a directory, or a file (its directory is opened, its name proposed)
  std::string default_extension;  // without the dot
  COLORREF color = 0;             // colour dialog: the starting colour
  QPrinter* printer = nullptr;    // print dialog: the printer it sets up (a file is its own choice)
};

struct FileDialogAnswer {
  bool accepted = false;
  // Full paths of the chosen files (open, save), or the folder; in the order chosen.
  std::vector<std::string> paths;
  COLORREF color = 0;
};

using FileDialogHandler = std::function<FileDialogAnswer(const FileDialogRequest&)>;

// Installs the handler of every dialog from now on and returns the previous one; an
// empty handler restores the default.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// "Name (*.ext)|*.ext||" into its filters (patterns split at ';').
std::vector<FileFilter> ParseWindowsFilter(const std::string& filter);

// Open one existing file. `path` is the starting path in and the chosen path out.
bool GetOpenFileName(HWND owner, const std::string& title, const std::string& filter, std::string& path,
                     const std::string& default_extension = "");

// Open several existing files of one directory; names come without the directory, in
// the order the dialog gives them.
bool GetOpenFileNames(HWND owner, const std::string& title, const std::string& filter,
                      const std::string& initial_directory, std::string& directory, std::vector<std::string>& names);

// Save: a chosen name without an extension gets `default_extension` (with or without
// its dot); with `overwrite_prompt` an existing file must be confirmed in a box
// ("... already exists. Do you want to replace it?"), No choosing again.
bool GetSaveFileName(HWND owner, const std::string& title, const std::string& filter, std::string& path,
                     const std::string& default_extension = "", bool overwrite_prompt = true);

// A folder; `folder` is the starting folder in and the chosen one out (unchanged on Cancel).
bool BrowseForFolderPath(HWND owner, const std::string& title, std::string& folder);

// The standard colour dialog; `color` is the starting colour in and the choice out.
bool ChooseColor(HWND owner, COLORREF& color);

// The print dialog on `printer` (printer, pages, a PDF file); false on Cancel.
bool PrintDialog(HWND owner, QPrinter& printer);

}  // namespace castflow::ui
