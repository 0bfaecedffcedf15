#include "apps/stop_signals/stop_request.h"

#include <signal.h>

namespace castflow {
namespace {

volatile sig_atomic_t g_stop_signals = 0;

void OnStopSignal(int) { g_stop_signals = g_stop_signals + 1; }

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait in progress returns, and the flag is looked at
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() { return g_stop_signals != 0; }

int StopSignalCount() { return g_stop_signals; }

void RequestStop() { OnStopSignal(0); }

}  // namespace castflow
