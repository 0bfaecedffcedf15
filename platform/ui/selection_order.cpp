/*
 * Infers picking order by comparing each reported selection with the remembered one, since a
 * single difference shows which name was just picked or dropped. Once tracking is lost, only a
 * one-file selection restarts it.
 */
#include "platform/ui/selection_order.h"

#include <algorithm>

namespace castflow::ui {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void SelectionOrder::OnSelectionChanged(const std::vector<std::string>& selected) {
  if (selected.empty()) {
    // `tracking_` keeps its value here; a jump from none to two names still ends tracking below.
    names_.clear();
    return;
  }
  if (selected.size() == 1) {
    names_ = selected;
    tracking_ = true;
    return;
  }
  if (!tracking_) return;
  if (selected.size() == names_.size() + 1) {
    std::vector<std::string> added;
    for (const std::string& name : selected)
      if (!Contains(names_, name)) added.push_back(name);
    // The sizes alone prove nothing: going from {a, b} to {a, c, d} adds one to the count but two
    // new names, so the order is unknown.
    if (added.size() == 1) {
      names_.push_back(added.front());
      return;
    }
  } else if (selected.size() + 1 == names_.size()) {
    std::vector<std::string> gone;
    for (const std::string& name : names_)
      if (!Contains(selected, name)) gone.push_back(name);
    if (gone.size() == 1) {
      names_.erase(std::find(names_.begin(), names_.end(), gone.front()));
      return;
    }
  }
  tracking_ = false;
}

void SelectionOrder::OnFolderChanged() {
  names_.clear();
  tracking_ = false;
}

std::vector<std::string> SelectionOrder::Result(const std::vector<std::string>& dialogOrder) const {
  if (!tracking_) return dialogOrder;
  // The picked names, as long as they are still what the dialog holds.
  std::vector<std::string> sortedPicked = names_, sortedDialog = dialogOrder;
  // Sorting copies compares contents regardless of order: picked [b, a] matches dialog [a, b], and
  // [b, a] is returned.
  std::sort(sortedPicked.begin(), sortedPicked.end());
  std::sort(sortedDialog.begin(), sortedDialog.end());
  return sortedPicked == sortedDialog ? names_ : dialogOrder;
}

}  // namespace castflow::ui
