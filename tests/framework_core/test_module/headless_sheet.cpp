/*
 * Runs a module's worker against a message queue and logs the batch and file messages that arrive.
 * The worker's calls add items to the queue under a mutex, and the loop in RunToEnd, on the thread
 * that built the sheet, takes them out and passes them to Handle. A sent item lives on its
 * sender's stack and blocks that thread until it is marked done, while a posted item is on the
 * heap and is deleted after handling. The loop ends when the thread-exit message has been handled
 * or the sheet was closed.
 */
#include "tests/framework_core/test_module/headless_sheet.h"

#include "framework/core/module_object.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/engine_messages.h"

CHeadlessSheet::CHeadlessSheet(CCastflow* module, bool batch, int stopAt, const std::string& logPath)
    : module_(module), batch_(batch), stopAt_(stopAt), uiThread_(std::this_thread::get_id()) {
  if (!logPath.empty()) log_.open(logPath, std::ios::app);
  // The module must know its page before RunToEnd starts the worker, and the destructor detaches
  // it again.
  module_->AttachPage(this);
}

CHeadlessSheet::~CHeadlessSheet() {
  module_->DetachPage();
  // Only posted items belong to the queue. Deleting a sent one would free a local variable of
  // HandleSentMessage.
  for (Item* item : queue_)
    if (!item->sent) delete item;
}

void CHeadlessSheet::Log(const std::string& line) {
  if (log_.is_open()) log_ << line << '\n' << std::flush;
}

bool CHeadlessSheet::RunToEnd() {
  module_->StartProcessThread();
  while (!threadExited_ && !closed_) HandleNext(false, true);
  // The worker is cleaned up only after its exit message was handled. A sheet closed earlier
  // leaves the loop without this call and reports false, even if the batch had completed.
  if (threadExited_) module_->DeleteProcessThread();
  return completed_ && !closed_;
}

LRESULT CHeadlessSheet::HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A message from the sheet's own thread is handled at once, because waiting for the loop on the
  // thread that runs the loop would block forever.
  if (std::this_thread::get_id() == uiThread_) return Handle(message, wParam, lParam);
  Item item{message, wParam, lParam, true};
  std::unique_lock<std::mutex> lock(mutex_);
  queue_.push_back(&item);
  changed_.notify_all();
  // Waiting releases the mutex so that the loop can take the item. The same condition variable
  // also announces new items, hence the test of this item's own flag.
  changed_.wait(lock, [&] { return item.done; });
  return item.result;
}

void CHeadlessSheet::HandlePostedMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(new Item{message, wParam, lParam, false});
  changed_.notify_all();
}

bool CHeadlessSheet::HandleNext(bool sentOnly, bool wait) {
  Item* item = nullptr;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    auto pick = [&] {
      for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        // Posted messages are passed over but keep their place in the queue for a later call that
        // accepts them.
        if (sentOnly && !(*it)->sent) continue;
        item = *it;
        queue_.erase(it);
        return true;
      }
      return false;
    };
    if (wait) {
      // The predicate does the work as well as the test: it returns true only after it has set
      // item and removed it from the queue.
      changed_.wait(lock, pick);
    } else if (!pick()) {
      return false;
    }
  }
  // The mutex is free while the handler runs, so the handler may queue further messages, as the
  // stop request at the start of a file does.
  LRESULT result = Handle(item->message, item->wParam, item->lParam);
  if (!item->sent) {
    delete item;
    return true;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  item->result = result;
  // Once done is set and the lock released, the sender may return and its item is gone, so nothing
  // may touch the item after this block.
  item->done = true;
  changed_.notify_all();
  return true;
}

void CHeadlessSheet::PumpSentMessages() {
  while (HandleNext(true, false)) {
  }
}

void CHeadlessSheet::CloseSheet() {
  Log("close");
  closed_ = true;
}

LRESULT CHeadlessSheet::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(wParam);
  switch (message) {
    case WM_BEGIN_BATCH:
      Log("begin batch " + std::to_string(index));
      completed_ = false;
      break;
    case WM_BEGIN_FILE:
      currentName_ = reinterpret_cast<const char*>(lParam);
      Log("begin file " + std::to_string(index) + " " + currentName_);
      // The user presses Stop Process: the button posts WM_START_STOP.
      if (index == stopAt_) PostMessage(this, WM_START_STOP);
      break;
    case WM_START_STOP:
      // The stop request was posted, so the run may already be over when its turn comes.
      if (module_->IsProcessing()) module_->StopProcessThread();
      break;
    case WM_END_FILE:
      Log("end file " + std::to_string(index) + " " + reinterpret_cast<const char*>(lParam));
      break;
    case WM_STOP_BATCH:
      Log("stop batch " + std::to_string(index));
      break;
    case WM_END_BATCH:
      Log("end batch " + std::to_string(index));
      completed_ = true;
      break;
    case WM_PROCESS_ERROR: {
      std::string text = "Cannot finish processing " + currentName_ + ".";
      if (wParam != 0) text += std::string("\n") + reinterpret_cast<const char*>(wParam);
      MessageBox(this, text.c_str(), "Application Error", MB_OK | MB_ICONWARNING);
      break;
    }
    case WM_PROCESS_QUESTION: {
      int button = MessageBox(this, reinterpret_cast<const char*>(wParam), "Application Question",
                              MB_YESNO | MB_ICONQUESTION);
      // The answer is stored before the handler returns, and so before the worker that asked wakes
      // up and goes on.
      module_->m_Answer = button == IDYES ? ANSWER_YES : ANSWER_NO;
      break;
    }
    case WM_PROGRESS_RANGE:
    case WM_PROGRESS_POS:
      break;
    case WM_THREAD_EXIT:
      Log("thread exit");
      threadExited_ = true;
      break;
    default:
      break;
  }
  return 0;
}
