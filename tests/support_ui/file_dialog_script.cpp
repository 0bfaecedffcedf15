/*
 * Plays back a queue of expected dialogs: a test queues answers, and each dialog request that
 * reaches the handler is recorded and takes the front entry. A dialog that differs fails the test
 * but still gets an answer, so the code under test runs on. One mutex guards both the queue and
 * the record of requests.
 */
#include "tests/support_ui/file_dialog_script.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace castflow::test {

FileDialogScript::FileDialogScript() {
  // The handler holds this object's address, so the object must stay in place until its destructor
  // puts the previous handler back.
  previous_ = ui::SetFileDialogHandler([this](const ui::FileDialogRequest& request) { return Answer(request); });
}

FileDialogScript::~FileDialogScript() {
  ui::SetFileDialogHandler(std::move(previous_));
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Expectation& e : expected_) ADD_FAILURE() << "Expected file dialog never shown: " << e.title;
}

FileDialogScript& FileDialogScript::Choose(std::string title, std::vector<std::string> paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  expected_.push_back({std::move(title), true, std::move(paths), false, 0});
  return *this;
}

FileDialogScript& FileDialogScript::Cancel(std::string title) {
  std::lock_guard<std::mutex> lock(mutex_);
  expected_.push_back({std::move(title), false, {}, false, 0});
  return *this;
}

FileDialogScript& FileDialogScript::ChooseColor(COLORREF color) {
  std::lock_guard<std::mutex> lock(mutex_);
  expected_.push_back({"Color", true, {}, true, color});
  return *this;
}

std::vector<ui::FileDialogRequest> FileDialogScript::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool FileDialogScript::AllAnswered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return expected_.empty();
}

ui::FileDialogAnswer FileDialogScript::Answer(const ui::FileDialogRequest& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back(request);
  ui::FileDialogAnswer answer;
  if (expected_.empty()) {
    ADD_FAILURE() << "Unexpected file dialog: " << request.title;
    return answer;
  }
  // Copied, since pop_front destroys the entry; a dialog that differs uses up its entry too.
  const Expectation e = expected_.front();
  expected_.pop_front();
  const bool is_color = request.kind == ui::FileDialogKind::kColor;
  // Title and kind must both match: a file dialog titled "Color" does not satisfy ChooseColor.
  if (e.title != request.title || e.color != is_color) {
    ADD_FAILURE() << "File dialog differs.\n  expected: " << e.title << "\n  shown:    " << request.title;
    return answer;
  }
  answer.accepted = e.accept;
  answer.paths = e.paths;
  // A print dialog chosen with a path prints into that PDF file.
  if (request.kind == ui::FileDialogKind::kPrint && e.accept && !e.paths.empty() && request.printer != nullptr) {
    request.printer->setOutputFormat(QPrinter::PdfFormat);
    request.printer->setOutputFileName(QString::fromStdString(e.paths.front()));
  }
  answer.color = e.color_value;
  return answer;
}

}  // namespace castflow::test
