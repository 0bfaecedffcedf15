// The wait cursor shown while the pages read files or wait for the worker.
#pragma once

namespace castflow {

// Nests: every SetWaitCursor(true) needs its SetWaitCursor(false).
void ShowWaitCursor(bool on);

// Shows the wait cursor for the life of the object.
class CWaitCursor {
 public:
  CWaitCursor() { ShowWaitCursor(true); }
  ~CWaitCursor() { ShowWaitCursor(false); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace castflow
