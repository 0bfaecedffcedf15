/*
 * Asks through the page, or with m_AutoStart set writes the question out as already answered
 * IDYES, so callers handle one kind of result.
 */
#include "framework/pages/edited_list_question.h"

#include "framework/pages/file_prop_page.h"
#include "platform/msgbox/answered_box.h"

namespace castflow {

int AskToAcceptEditedList(CFilePropPage& page, const std::string& question, const std::string& caption) {
  if (page.m_AutoStart) return WriteAnsweredBox({&page, question, caption, MB_YESNO | MB_ICONWARNING}, IDYES);
  return page.PageMessageBox(question, caption, MB_YESNO | MB_ICONWARNING);
}

}  // namespace castflow
