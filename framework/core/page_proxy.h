// The window that the worker and the engines of a run talk to. It passes every message on
// to the File Setup page while the page is attached, and swallows them once it has been
// detached, so that a worker outliving its sheet (one that would not stop) never reaches
// a page that no longer exists. It lives as long as the module object.
#pragma once

#include <condition_variable>
#include <mutex>

#include "framework/core/file_page_link.h"
#include "platform/window/window_handle.h"

namespace castflow {

class CPageProxy : public CMessageWindow {
 public:
  // User-interface thread: messages go to this page from now on.
  void Attach(IFilePageLink* page);
  // User-interface thread: no message reaches the page after this returns. Messages the
  // worker is sending right now are handled first (the page's pump lets them through).
  void Detach();
  IFilePageLink* GetPage();

  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandlePostedMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Worker: runs ask(page window) while the page cannot be detached, for the questions
  // the worker shows with the page as owner; `whenDetached` without a page.
  template <class Ask>
  int AskWithPage(Ask ask, int whenDetached) {
    HWND window = Enter();
    if (window == nullptr) return whenDetached;
    struct Leaving {
      CPageProxy* proxy;
      ~Leaving() { proxy->Leave(); }
    } leaving{this};
    return ask(window);
  }

 private:
  HWND Enter();  // the page window with one more message in flight, or null when detached
  void Leave();

  std::mutex mutex_;
  std::condition_variable idle_;
  IFilePageLink* page_ = nullptr;
  int inFlight_ = 0;
};

}  // namespace castflow
