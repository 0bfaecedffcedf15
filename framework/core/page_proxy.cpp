/*
 * Relays messages to the attached page and makes Detach wait for those on their way. Enter counts
 * a message in and Leave counts it out, both under the mutex, which is free during the send
 * itself.
 */
#include "framework/core/page_proxy.h"

#include <chrono>

namespace castflow {

void CPageProxy::Attach(IFilePageLink* page) {
  std::lock_guard<std::mutex> lock(mutex_);
  page_ = page;
}

void CPageProxy::Detach() {
  IFilePageLink* page = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    page = page_;
    // Cleared before the wait, so Enter admits no further messages and the count can fall to zero.
    page_ = nullptr;
  }
  if (page == nullptr) return;
  // Let the messages in flight through; give up after five seconds rather than hang.
  for (int wait = 0; wait < 20; ++wait) {
    // A worker blocked in SendMessage may be waiting for this very thread, so its message must be
    // handled before each wait.
    page->PumpSentMessages();
    std::unique_lock<std::mutex> lock(mutex_);
    if (idle_.wait_for(lock, std::chrono::milliseconds(250), [this] { return inFlight_ == 0; })) return;
  }
}

IFilePageLink* CPageProxy::GetPage() {
  std::lock_guard<std::mutex> lock(mutex_);
  return page_;
}

HWND CPageProxy::Enter() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (page_ == nullptr) return nullptr;
  ++inFlight_;
  return page_->GetPageWindow();
}

void CPageProxy::Leave() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (--inFlight_ == 0) idle_.notify_all();
}

LRESULT CPageProxy::HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = Enter();
  if (window == nullptr) return 0;
  LRESULT result = SendMessage(window, message, wParam, lParam);
  Leave();
  return result;
}

void CPageProxy::HandlePostedMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = Enter();
  if (window == nullptr) return;
  PostMessage(window, message, wParam, lParam);
  Leave();
}

}  // namespace castflow
