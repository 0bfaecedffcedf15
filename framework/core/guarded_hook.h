// A process-wide hook: set by the program or layer that installs it, read by worker and
// user-interface threads. A reader gets a copy, so that it never runs the hook under the lock.
#pragma once

#include <mutex>
#include <utility>

namespace castflow {

template <class THook>
class GuardedHook {
 public:
  // Installs `hook` and returns the one it replaces.
  THook Set(THook hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    THook previous = std::move(hook_);
    hook_ = std::move(hook);
    return previous;
  }

  THook Get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return hook_;
  }

 private:
  mutable std::mutex mutex_;
  THook hook_;
};

}  // namespace castflow
