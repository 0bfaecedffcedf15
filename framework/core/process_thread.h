// The thread of one processing run, and the gate at which it can be held.
//
// Threads cannot be suspended or killed safely, so a suspended worker is one that waits
// at the gate before its next message to the page, and a worker that does not end when
// asked is left running on its own until its module object goes away.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace castflow {

class CProcessThread {
 public:
  explicit CProcessThread(std::function<void()> body);
  // Waits for the thread to end: the thread uses its module object, which must outlive it.
  ~CProcessThread();
  CProcessThread(const CProcessThread&) = delete;
  CProcessThread& operator=(const CProcessThread&) = delete;

  // Starts the body on a new thread; the object may be stored before the thread runs.
  void Start();
  bool HasEnded() const;
  // True when the thread ended within `timeout`.
  bool WaitForEnd(std::chrono::milliseconds timeout);
  // Waits for the end and releases the thread's resources.
  void Join();

  // The gate: while closed the worker waits in PassGate.
  void CloseGate();
  void OpenGate();
  void PassGate();
  // On a worker: passes the gate of the thread it runs on; elsewhere does nothing.
  static void PassCurrentGate();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;
  bool gate_closed_ = false;
  std::function<void()> body_;
  std::thread thread_;
};

}  // namespace castflow
