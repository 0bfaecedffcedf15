// Window handles and window messages, free of any toolkit.
//
// Engines and the worker thread talk to the page that started them only through
// SendMessage and PostMessage on an HWND. The user-interface layer gives its windows
// this interface; tests give a recorder. A null HWND swallows every message.
#pragma once

#include <cstdint>

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

class CMessageWindow {
 public:
  virtual ~CMessageWindow() = default;
  // Handled before it returns; from another thread the caller waits for the window's thread.
  virtual LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Queued for the window's thread; returns at once.
  virtual void HandlePostedMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

using HWND = CMessageWindow*;

inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return window != nullptr ? window->HandleSentMessage(message, wParam, lParam) : 0;
}

inline bool PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  if (window == nullptr) return false;
  window->HandlePostedMessage(message, wParam, lParam);
  return true;
}
