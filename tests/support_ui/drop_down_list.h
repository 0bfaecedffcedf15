// Drop-down lists of a page as the user sees and uses them.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog_window.h"

namespace castflow::test {

// The entries of list `id`, in the order shown.
std::vector<std::string> ListEntries(const castflow::ui::DialogWindow& page, int id);

// Chooses entry `index` of list `id` as the user does, so the page hears of the choice;
// fails the test when there is no such list or entry.
void ChooseEntry(castflow::ui::DialogWindow& page, int id, int index);
// The same for the entry whose text is `text` (exact, case and all).
void ChooseEntry(castflow::ui::DialogWindow& page, int id, const std::string& text);

}  // namespace castflow::test
