// Answers the file, folder and colour dialogs a test expects, in order, and fails the
// test on any other dialog, naming its title.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/file_dialogs.h"

namespace castflow::test {

class FileDialogScript {
 public:
  FileDialogScript();   // installs itself as the dialog handler
  ~FileDialogScript();  // restores the previous handler; unanswered expectations fail the test

  // The next dialog must have this title; it is accepted with these full paths (a print
  // dialog with one path prints into that PDF file).
  FileDialogScript& Choose(std::string title, std::vector<std::string> paths);
  FileDialogScript& Choose(std::string title, std::string path) { return Choose(std::move(title), std::vector<std::string>{std::move(path)}); }
  // The next dialog must have this title; it is cancelled.
  FileDialogScript& Cancel(std::string title);
  // The next dialog must be a colour dialog; it is accepted with `color`.
  FileDialogScript& ChooseColor(COLORREF color);

  // Every dialog shown so far, expected or not.
  std::vector<ui::FileDialogRequest> Requests() const;
  bool AllAnswered() const;

 private:
  struct Expectation {
    std::string title;
    bool accept;
    std::vector<std::string> paths;
    bool color;
    COLORREF color_value;
  };
  ui::FileDialogAnswer Answer(const ui::FileDialogRequest& request);

  mutable std::mutex mutex_;
  std::deque<Expectation> expected_;
  std::vector<ui::FileDialogRequest> requests_;
  ui::FileDialogHandler previous_;
};

}  // namespace castflow::test
