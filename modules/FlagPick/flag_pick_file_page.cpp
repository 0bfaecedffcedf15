/*
 * Reports the first listed file, if there is one, and counts the list unfiltered.
 */
#include "modules/FlagPick/flag_pick_file_page.h"

int CFlagPickFilePage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  if (list.GetSize() > 0) OnInputFilesChanged(dir.empty() ? list.GetAt(0) : dir + "/" + list.GetAt(0));
  return list.GetSize();
}
