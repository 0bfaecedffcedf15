// The order in which the user picked the files of a multi-select file dialog. The dialog
// itself reports its selection in its own (listing) order; following each change of the
// selection keeps the picking order: one file starts the list, one more appends the newest,
// one less drops the one that went. Any other change, or a change of folder, loses track,
// and the dialog's own order is used.
#pragma once

#include <string>
#include <vector>

namespace castflow::ui {

class SelectionOrder {
 public:
  // The selection changed; `selected` holds the selected names in the dialog's order.
  void OnSelectionChanged(const std::vector<std::string>& selected);
  // The dialog shows another folder: nothing is tracked.
  void OnFolderChanged();
  // The names at OK: the picking order while it was tracked, else `dialogOrder`.
  std::vector<std::string> Result(const std::vector<std::string>& dialogOrder) const;
  bool IsTracking() const { return tracking_; }

 private:
  std::vector<std::string> names_;
  bool tracking_ = false;
};

}  // namespace castflow::ui
