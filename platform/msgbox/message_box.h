// Message boxes with the Win32 button sets, icons and default button, free of any toolkit.
//
// Every box of the suite goes through MessageBox. What shows it is a handler: with no
// display the default handler writes "caption: text" to standard error and answers with
// the default button; the user-interface layer installs one that shows a real box on the
// user-interface thread; tests install an answer script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window/window_handle.h"

// Button sets.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
// Icons.
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
// Modality and placement; kept so that callers can pass them, they change nothing here.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace castflow {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = MB_OK;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Installs the handler that shows every box from now on and returns the previous one.
// An empty handler restores the default (standard error, default button).
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The answer a box of this type gives when nobody is there to click: its default button.
int DefaultMessageBoxAnswer(UINT type);

// The buttons of a box of this type, in the order they are shown (IDOK, IDYES, ...).
std::vector<int> MessageBoxButtons(UINT type);

// The default handler: "caption: text" on standard error, then the default button.
int WriteMessageBoxToStandardError(const MessageBoxRequest& request);

}  // namespace castflow

// Shows a box through the installed handler; callable from any thread.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
