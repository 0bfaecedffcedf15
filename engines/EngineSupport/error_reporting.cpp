// Error routing of the engines and the message table.
#include "engines/EngineSupport/error_reporting.h"

#include <string>

#include "platform/msgbox/message_box.h"
#include "platform/window/engine_messages.h"

namespace {

thread_local HWND assignedWindow = nullptr;

struct MessageText {
  int number;
  const char* text;
};

// Labels of a Julian-day column converted to clock or calendar text; each is as wide as
// the value texts it heads.
constexpr MessageText kMessages[] = {
    {0, "hh:mm:ss.ss"},
    {218, "mmm dd yyyy hh:mm:ss"},
    {497, "hh:mm:ss"},
    {928, "dd mmm yyyy hh:mm:ss"},
};

}  // namespace

void AssignMsgWnd(HWND window) { assignedWindow = window; }

HWND castflow::AssignedMsgWnd() { return assignedWindow; }

void DisplayErrorText(const char* text, const char* name) {
  std::string message = text != nullptr ? text : "";
  if (name != nullptr) message += name;
  if (assignedWindow != nullptr) {
    SendMessage(assignedWindow, WM_PROCESS_ERROR, reinterpret_cast<WPARAM>(message.c_str()), 0);
    return;
  }
  MessageBox(nullptr, message.c_str(), "Application Error", MB_OK | MB_ICONWARNING);
}

const char* GetMessageA(int number) {
  for (const MessageText& message : kMessages) {
    if (message.number == number) return message.text;
  }
  return "";
}
