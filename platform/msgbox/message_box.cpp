/*
 * Turns a Win32-style call into a request and passes it to the one handler the whole process
 * shares, or to standard error when none is installed. The button set and the default-button bits
 * of the type together decide the answer taken when nobody can click.
 */
#include "platform/msgbox/message_box.h"

#include "platform/msgbox/answered_box.h"

#include <cstdio>
#include <mutex>

namespace castflow {
namespace {

// Built on first use, so a box shown while other static objects are still being constructed finds
// a ready mutex.
std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

MessageBoxHandler& InstalledHandler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard<std::mutex> lock(HandlerMutex());
  MessageBoxHandler previous = std::move(InstalledHandler());
  InstalledHandler() = std::move(handler);
  return previous;
}

std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int DefaultMessageBoxAnswer(UINT type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  std::size_t index = 0;
  switch (type & MB_DEFMASK) {
    case MB_DEFBUTTON2: index = 1; break;
    case MB_DEFBUTTON3: index = 2; break;
    default: break;
  }
  // A default button beyond the set falls back to the first: MB_YESNO with MB_DEFBUTTON3 asks for
  // index 2 of two buttons and gives IDYES.
  return index < buttons.size() ? buttons[index] : buttons.front();
}

const char* MessageBoxAnswerName(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "none";
  }
}

int WriteAnsweredBox(const MessageBoxRequest& request, int answer) {
  std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
  if (MessageBoxButtons(request.type).size() > 1) std::fprintf(stderr, "Answer taken: %s\n", MessageBoxAnswerName(answer));
  std::fflush(stderr);
  return answer;
}

// The default handler writes its boxes as a program without anyone to ask does.
int WriteMessageBoxToStandardError(const MessageBoxRequest& request) {
  return WriteAnsweredBox(request, DefaultMessageBoxAnswer(request.type));
}

}  // namespace castflow

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  castflow::MessageBoxRequest request{owner, text != nullptr ? text : "", caption != nullptr ? caption : "Error", type};
  castflow::MessageBoxHandler handler;
  {
    // The handler is copied under the lock and called after its release, so it may show another
    // box or install a handler without deadlock, and an open box does not hold up other threads.
    std::lock_guard<std::mutex> lock(castflow::HandlerMutex());
    handler = castflow::InstalledHandler();
  }
  return handler ? handler(request) : castflow::WriteMessageBoxToStandardError(request);
}
