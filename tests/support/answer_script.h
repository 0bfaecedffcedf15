// Answers the message boxes a test expects, in order, and fails the test on any other box.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/msgbox/message_box.h"

namespace castflow::test {

class MessageBoxScript {
 public:
  MessageBoxScript();   // installs itself as the message box handler
  ~MessageBoxScript();  // restores the previous handler; unanswered expectations fail the test

  // The next box must have this caption and this exact text; it is answered with `answer`.
  MessageBoxScript& Expect(std::string caption, std::string text, int answer = IDOK);
  // As Expect, but the text only has to contain `fragment`.
  MessageBoxScript& ExpectContaining(std::string caption, std::string fragment, int answer = IDOK);

  // Every box shown so far, expected or not, as "caption: text".
  std::vector<std::string> Shown() const;
  // The style flags of every box shown so far.
  std::vector<UINT> ShownTypes() const;
  bool AllAnswered() const;

 private:
  struct Expectation {
    std::string caption;
    std::string text;
    bool whole_text;
    int answer;
  };
  int Answer(const MessageBoxRequest& request);

  mutable std::mutex mutex_;
  std::deque<Expectation> expected_;
  std::vector<std::string> shown_;
  std::vector<UINT> shown_types_;
  MessageBoxHandler previous_;
};

}  // namespace castflow::test
