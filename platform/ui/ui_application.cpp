#include "platform/ui/ui_application.h"

#include <QApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ui/qt_message_box.h"

namespace castflow::ui {
namespace {

std::atomic<bool> g_headless_auto_cancel{false};
std::atomic<int> g_headless_sheet_cancels{0};

bool EnvironmentHasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

// A task another thread waits on; it is run exactly once by the user-interface thread.
struct WaitedTask {
  std::function<void()> fn;
  std::mutex mutex;
  std::condition_variable finished_cv;
  bool finished = false;
  std::exception_ptr error;
};

struct WaitedQueue {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<std::shared_ptr<WaitedTask>> tasks;
};

WaitedQueue& Queue() {
  static WaitedQueue queue;
  return queue;
}

void RunTask(const std::shared_ptr<WaitedTask>& task) {
  try {
    task->fn();
  } catch (...) {
    task->error = std::current_exception();
  }
  std::lock_guard<std::mutex> lock(task->mutex);
  task->finished = true;
  task->finished_cv.notify_all();
}

// Runs every waiting task; returns whether any ran.
bool DrainWaitedTasks() {
  bool ran = false;
  for (;;) {
    std::shared_ptr<WaitedTask> task;
    {
      std::lock_guard<std::mutex> lock(Queue().mutex);
      if (Queue().tasks.empty()) return ran;
      task = Queue().tasks.front();
      Queue().tasks.pop_front();
    }
    RunTask(task);
    ran = true;
  }
}

// Qt wants a private runtime directory and warns on standard error when the session has
// none (batch jobs, CI). Give it the one it would fall back to, made private, so that a
// headless program's standard error holds only its own messages.
void ProvideRuntimeDirectory() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const std::string dir = "/tmp/runtime-" + std::to_string(::getuid());
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return;
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return;
  if ((st.st_mode & 0077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return;
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

QtMessageHandler g_previousMessageHandler = nullptr;

// Without a display, standard error carries the program's own messages ("caption: text");
// the offscreen platform's notices about what it cannot do would only bury them.
void DropToolkitNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) {
    const bool platformCategory = context.category != nullptr && std::strncmp(context.category, "qt.", 3) == 0;
    if (platformCategory || message.startsWith(QLatin1String("This plugin does not support"))) return;
  }
  if (g_previousMessageHandler != nullptr) {
    g_previousMessageHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

QApplication* EnsureApplication() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return qobject_cast<QApplication*>(existing);
  if (!EnvironmentHasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  ProvideRuntimeDirectory();
  if (!EnvironmentHasDisplay()) g_previousMessageHandler = qInstallMessageHandler(DropToolkitNotices);
  static int argc = 1;
  static char name[] = "castflow";
  static char* argv[] = {name, nullptr};
  // Kept for the life of the process: module libraries come and go, the application stays.
  auto* app = new QApplication(argc, argv);
  if (HasDisplay()) InstallQtMessageBoxHandler();
  return app;
}

bool HasDisplay() {
  if (!EnvironmentHasDisplay()) return false;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return true;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool IsUiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void SetHeadlessAutoCancel(bool on) { g_headless_auto_cancel = on; }

bool HeadlessAutoCancelActive() { return g_headless_auto_cancel && !HasDisplay(); }

int HeadlessSheetCancelCount() { return g_headless_sheet_cancels; }

void CountHeadlessSheetCancel() { ++g_headless_sheet_cancels; }

void RunOnUiThread(const std::function<void()>& task) {
  if (IsUiThread()) {
    task();
    return;
  }
  auto waited = std::make_shared<WaitedTask>();
  waited->fn = task;
  {
    std::lock_guard<std::mutex> lock(Queue().mutex);
    Queue().tasks.push_back(waited);
  }
  Queue().arrived.notify_all();
  // Wakes the event loop; a pumping user-interface thread is woken by the condition above.
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] { DrainWaitedTasks(); }, Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(waited->mutex);
  waited->finished_cv.wait(lock, [&] { return waited->finished; });
  if (waited->error) std::rethrow_exception(waited->error);
}

void PostToUiThread(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) {
    task();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

bool PumpSentMessages(int milliseconds, const std::function<bool()>& done) {
  using Clock = std::chrono::steady_clock;
  if (!IsUiThread()) {
    // Only the user-interface thread may run these tasks; elsewhere this is a plain wait.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (!(done && done()) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done && done();
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    DrainWaitedTasks();
    if (done && done()) return true;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    // Short slices, so that a `done` that turns true without a task is seen promptly.
    const Clock::time_point slice = std::min(deadline, now + std::chrono::milliseconds(10));
    std::unique_lock<std::mutex> lock(Queue().mutex);
    Queue().arrived.wait_until(lock, slice, [] { return !Queue().tasks.empty(); });
  }
}

}  // namespace castflow::ui
