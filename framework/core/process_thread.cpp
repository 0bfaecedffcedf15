/*
 * Runs one callable on its own thread and can hold that thread at a gate. One mutex guards the
 * ended and gate flags, and one condition variable announces changes of either, so each waiter
 * tests its own flag again.
 */
#include "framework/core/process_thread.h"

namespace castflow {

namespace {
// Null on a thread this class did not start, which is how PassCurrentGate knows to do nothing.
thread_local CProcessThread* t_current = nullptr;
}

CProcessThread::CProcessThread(std::function<void()> body) : body_(std::move(body)) {}

void CProcessThread::Start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] {
    t_current = this;
    body_();
    t_current = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  });
}

void CProcessThread::PassCurrentGate() {
  if (t_current != nullptr) t_current->PassGate();
}

CProcessThread::~CProcessThread() {
  // A worker waiting at a closed gate would never end, and Join would then wait forever.
  OpenGate();
  Join();
}

bool CProcessThread::HasEnded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_;
}

bool CProcessThread::WaitForEnd(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return ended_; });
}

void CProcessThread::Join() {
  // A thread cannot join itself, so a call from the worker returns at once.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void CProcessThread::CloseGate() {
  std::lock_guard<std::mutex> lock(mutex_);
  gate_closed_ = true;
}

void CProcessThread::OpenGate() {
  std::lock_guard<std::mutex> lock(mutex_);
  gate_closed_ = false;
  changed_.notify_all();
}

void CProcessThread::PassGate() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !gate_closed_; });
}

}  // namespace castflow
