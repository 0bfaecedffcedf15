// A fault for tests of killed runs, loaded into a real program with LD_PRELOAD: the
// program kills itself (SIGKILL, which nothing can catch or clean up after; or another
// signal, see below) at the Nth
// rename whose target's file name contains a given text, just after that rename or just
// before it. The product has no hook for this; every rename of the suite's writers goes
// through the C library's rename (std::filesystem::rename included), which this wraps.
//
//   CASTFLOW_TEST_KILL_AFTER_RENAME=".asc:2"    killed once the 2nd rename onto a name
//                                               holding ".asc" has happened
//   CASTFLOW_TEST_KILL_BEFORE_RENAME=".hdr:1"   killed just before the 1st rename onto
//                                               a name holding ".hdr"
//   CASTFLOW_TEST_KILL_AFTER_RENAME=":5"        killed once the 5th rename of any file
//                                               has happened
//   CASTFLOW_TEST_RENAME_SIGNAL=15              another signal than SIGKILL: SIGSTOP holds
//                                               the whole program there until SIGCONT;
//                                               any other (SIGTERM, SIGINT) is sent and the
//                                               renaming thread then waits two seconds, so
//                                               that the program's handler surely acts
//                                               before the run can go further
//
// Only <stdio.h> declares the wrapped functions; it is left out so that these
// definitions need not repeat its exception specifications.
#include <dlfcn.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// One trigger: the text the target's file name must hold and which matching rename fires.
struct Trigger {
  char text[256] = {};
  long nth = 0;  // 0: no trigger
  std::atomic<long> seen{0};
};

Trigger g_after, g_before;
int g_signal = SIGKILL;
std::atomic<bool> g_read{false};

void ReadTrigger(const char* variable, Trigger* trigger) {
  const char* value = std::getenv(variable);
  if (value == nullptr) return;
  const char* colon = std::strrchr(value, ':');
  if (colon == nullptr || static_cast<std::size_t>(colon - value) >= sizeof trigger->text) return;
  std::memcpy(trigger->text, value, static_cast<std::size_t>(colon - value));
  trigger->nth = std::strtol(colon + 1, nullptr, 10);
}

void ReadTriggers() {
  if (g_read.exchange(true)) return;
  ReadTrigger("CASTFLOW_TEST_KILL_AFTER_RENAME", &g_after);
  ReadTrigger("CASTFLOW_TEST_KILL_BEFORE_RENAME", &g_before);
  if (const char* signal = std::getenv("CASTFLOW_TEST_RENAME_SIGNAL")) g_signal = std::atoi(signal);
}

// True when this rename onto `target` is the one the trigger waits for.
bool Fires(Trigger& trigger, const char* target) {
  if (trigger.nth <= 0 || target == nullptr) return false;
  const char* slash = std::strrchr(target, '/');
  const char* name = slash != nullptr ? slash + 1 : target;
  if (std::strstr(name, trigger.text) == nullptr) return false;
  return ++trigger.seen == trigger.nth;
}

void Fire() {
  ::kill(::getpid(), g_signal);
  if (g_signal == SIGKILL) ::_exit(137);  // not reached
  if (g_signal == SIGSTOP) return;         // held until the test sends SIGCONT
  const timespec wait{2, 0};
  ::nanosleep(&wait, nullptr);
}

template <typename Call>
int Wrapped(const char* target, Call call) {
  ReadTriggers();
  if (Fires(g_before, target)) Fire();
  const int result = call();
  if (result == 0 && Fires(g_after, target)) Fire();
  return result;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
  using Function = int (*)(const char*, const char*);
  static const Function next = Next<Function>("rename");
  return Wrapped(to, [&] { return next(from, to); });
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  using Function = int (*)(int, const char*, int, const char*);
  static const Function next = Next<Function>("renameat");
  return Wrapped(to, [&] { return next(fromDir, from, toDir, to); });
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  using Function = int (*)(int, const char*, int, const char*, unsigned int);
  static const Function next = Next<Function>("renameat2");
  if (next == nullptr) {
    errno = ENOSYS;
    return -1;
  }
  return Wrapped(to, [&] { return next(fromDir, from, toDir, to, flags); });
}

}  // extern "C"
