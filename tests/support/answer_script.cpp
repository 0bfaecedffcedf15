/*
 * Stands in for the user at message boxes: the script hooks the handler for its lifetime, and each
 * box shown takes the front expectation off a queue and gets its answer. Expectations are
 * therefore queued before the code under test runs. One mutex guards the queue and the records of
 * shown boxes, so boxes may come from another thread.
 */
#include "tests/support/answer_script.h"

#include <gtest/gtest.h>

namespace castflow::test {

MessageBoxScript::MessageBoxScript() {
  // The handler holds `this`, so the script has to stay at the same address until its destructor
  // puts the previous handler back.
  previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) { return Answer(request); });
}

MessageBoxScript::~MessageBoxScript() {
  SetMessageBoxHandler(std::move(previous_));
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Expectation& e : expected_) {
    ADD_FAILURE() << "Expected message box never shown: " << e.caption << ": " << e.text;
  }
}

MessageBoxScript& MessageBoxScript::Expect(std::string caption, std::string text, int answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  expected_.push_back({std::move(caption), std::move(text), true, answer});
  return *this;
}

MessageBoxScript& MessageBoxScript::ExpectContaining(std::string caption, std::string fragment, int answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  expected_.push_back({std::move(caption), std::move(fragment), false, answer});
  return *this;
}

std::vector<std::string> MessageBoxScript::Shown() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

std::vector<UINT> MessageBoxScript::ShownTypes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_types_;
}

bool MessageBoxScript::AllAnswered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return expected_.empty();
}

int MessageBoxScript::Answer(const MessageBoxRequest& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Recorded before any matching, so Shown also lists boxes that fail the test.
  shown_.push_back(request.caption + ": " + request.text);
  shown_types_.push_back(request.type);
  if (expected_.empty()) {
    ADD_FAILURE() << "Unexpected message box: " << request.caption << ": " << request.text;
    // The failure does not stop the test, so the caller still needs an answer to carry on with.
    return DefaultMessageBoxAnswer(request.type);
  }
  Expectation e = expected_.front();
  // The expectation is used up even when the box differs, so one skipped box makes the later ones
  // mismatch too.
  expected_.pop_front();
  const bool text_matches = e.whole_text ? request.text == e.text : request.text.find(e.text) != std::string::npos;
  if (request.caption != e.caption || !text_matches) {
    ADD_FAILURE() << "Message box differs.\n  expected: " << e.caption << ": " << e.text
                  << "\n  shown:    " << request.caption << ": " << request.text;
  }
  return e.answer;
}

}  // namespace castflow::test
