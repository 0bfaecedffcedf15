// What the module object and its worker need of the File Setup page while a sheet is
// open. The page attaches itself to the module object (CCastflow::AttachPage) when it
// initialises and detaches when it goes away (DetachPage); the module object never knows the
// toolkit the page is built with.
#pragma once

#include "platform/window/window_handle.h"

namespace castflow {

class IFilePageLink {
 public:
  // The page window: engines and the worker send their messages here.
  virtual HWND GetPageWindow() = 0;
  // 1 while the sheet runs in batch mode: a failed file then stops the run without asking.
  virtual bool IsBatchRun() = 0;
  // Handles the messages that other threads are sending to the page, without waiting
  // for new ones. The stop routine calls it between its waits so that a worker blocked
  // in SendMessage can go on and notice the stop flag.
  virtual void PumpSentMessages() = 0;
  // Posts WM_CLOSE to the sheet (after a worker that would not end).
  virtual void CloseSheet() = 0;
  // Wait cursor on or off while the module object works on the page's behalf.
  virtual void SetWaitCursor(bool on) = 0;

 protected:
  ~IFilePageLink() = default;
};

}  // namespace castflow
