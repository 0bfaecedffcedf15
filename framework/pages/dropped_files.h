// Files dropped from an input selection for one reason, and the question that names them:
// "The following input file selections do not have the same <what>\nas the first input
// file, <first>, and will not be included on the list:\n\n" with at most ten names, then
// "Do you want to accept the edited list?".
#pragma once

#include <string>

namespace castflow {

class DroppedFiles {
 public:
  explicit DroppedFiles(std::string what) : what_(std::move(what)) {}

  void Add(const std::string& firstName, const std::string& name) {
    ++count_;
    if (count_ == 1) {
      text_ = "The following input file selections do not have the same " + what_ + "\nas the first input file, " +
              firstName + ", and will not be included on the list:\n\n" + name;
    } else if (count_ <= kNamesShown) {
      text_ += ",\n" + name;
    }
  }
  bool Any() const { return count_ > 0; }
  std::string Question() const {
    std::string text = text_;
    if (count_ > kNamesShown) text += ",\nand other files not shown";
    return text + "\n\nDo you want to accept the edited list?";
  }

 private:
  // How many names the question lists.
  static constexpr int kNamesShown = 10;

  std::string what_;
  std::string text_;
  int count_ = 0;
};

}  // namespace castflow
