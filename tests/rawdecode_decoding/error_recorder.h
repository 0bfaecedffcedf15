// Collects the error texts an engine sends to its page (WM_PROCESS_ERROR) while the
// object lives; the page is assigned to this thread on construction.
#pragma once

#include <string>
#include <vector>

#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"

namespace castflow::test {

class ErrorRecorder : public CMessageWindow {
 public:
  ErrorRecorder() { AssignMsgWnd(this); }
  ~ErrorRecorder() override { AssignMsgWnd(nullptr); }

  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_PROCESS_ERROR) texts.emplace_back(wParam != 0 ? reinterpret_cast<const char*>(wParam) : "");
    return 0;
  }
  void HandlePostedMessage(UINT, WPARAM, LPARAM) override {}

  std::vector<std::string> texts;
};

}  // namespace castflow::test
