/*
 * Passes folders in and out through two globals, so the caller must read the result before the
 * next call; a cancelled or empty choice yields the initial folder.
 */
#include "framework/pages/folder_browser.h"

#include "platform/ui/file_dialogs.h"

namespace castflow {
std::string g_BrowseInitialFolder;
std::string g_BrowseChosenFolder;
}  // namespace castflow

int BrowseForFolder(HWND owner, const char* title) {
  std::string folder = castflow::g_BrowseInitialFolder;
  if (castflow::ui::BrowseForFolderPath(owner, title != nullptr ? title : "", folder) && !folder.empty()) {
    castflow::g_BrowseChosenFolder = folder;
    return TRUE;
  }
  castflow::g_BrowseChosenFolder = castflow::g_BrowseInitialFolder;
  return FALSE;
}
