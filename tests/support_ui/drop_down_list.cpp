/*
 * Reads a page's drop-down list and chooses from it; a choice by text is turned into an index and
 * handed to the choice by index.
 */
#include "tests/support_ui/drop_down_list.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace castflow::test {

std::vector<std::string> ListEntries(const castflow::ui::DialogWindow& page, int id) {
  std::vector<std::string> entries;
  for (int i = 0; i < page.ComboGetCount(id); ++i) entries.push_back(page.ComboGetLBText(id, i));
  return entries;
}

void ChooseEntry(castflow::ui::DialogWindow& page, int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(id));
  ASSERT_NE(combo, nullptr) << "no list " << id;
  ASSERT_LT(index, combo->count());
  combo->setCurrentIndex(index);
  // Qt does not emit activated when code sets the index, so a page listening for it would miss the
  // choice.
  emit combo->activated(index);
}

void ChooseEntry(castflow::ui::DialogWindow& page, int id, const std::string& text) {
  auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(id));
  ASSERT_NE(combo, nullptr) << "no list " << id;
  const int index = combo->findText(QString::fromStdString(text));
  ASSERT_GE(index, 0) << text;
  ChooseEntry(page, id, index);
}

}  // namespace castflow::test
