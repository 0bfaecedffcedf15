// The one application object of a program and the thread that runs its windows.
//
// Module libraries are loaded into launcher programs, the batch runner and the menu
// window; whichever needs a window first calls EnsureApplication on the thread that will
// run the windows. Other threads (the worker of a processing run) reach windows only
// through RunOnUiThread, SendMessage and PostMessage.
#pragma once

#include <functional>

class QApplication;

namespace castflow::ui {

// Creates the application object when none exists. With neither DISPLAY nor
// WAYLAND_DISPLAY set (and no platform chosen) Qt's offscreen platform is used.
// Message boxes are shown as real boxes only when there is a display; otherwise the
// standard-error handler stays in place. Returns null only when a non-widget
// application object already exists.
QApplication* EnsureApplication();

// True when windows reach a screen: a display is set and the platform is not offscreen.
bool HasDisplay();

// True on the thread that runs the windows (or when there is no application yet).
bool IsUiThread();

// Programs without a display turn this on: a sheet or dialog left waiting for a user then
// closes as by Cancel, and file dialogs answer Cancel. Tests leave it off and answer
// every window themselves.
void SetHeadlessAutoCancel(bool on);
// On only when switched on and there is no display.
bool HeadlessAutoCancelActive();
// How many sheets were closed as by Cancel because nobody could answer them.
int HeadlessSheetCancelCount();
void CountHeadlessSheetCancel();

// Runs `task` on the user-interface thread and returns when it has run; on that thread
// it runs at once. Exceptions thrown by the task are passed back to the caller. Tasks
// queued this way also run while the user-interface thread waits in PumpSentMessages,
// so a thread blocked here can never deadlock with a waiting user-interface thread.
void RunOnUiThread(const std::function<void()>& task);

// Queues `task` for the user-interface thread and returns at once.
void PostToUiThread(std::function<void()> task);

// On the user-interface thread: for up to `milliseconds`, runs the tasks that other
// threads wait on (their sent messages, boxes and dialogs) and nothing else, returning
// early as soon as `done` answers true. Returns the last answer of `done` (false
// without one). This is how the stop routine lets a worker's sent messages through
// while it waits for the worker to end.
bool PumpSentMessages(int milliseconds, const std::function<bool()>& done = {});

}  // namespace castflow::ui
