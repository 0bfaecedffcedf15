// Ctrl+C and SIGTERM: the handler only counts the signal; the runner's loop, its wait for a
// shell child and its wait for a module act on the count.
#pragma once

namespace castflow {

// Installs the handler of SIGINT and SIGTERM (without restarting interrupted calls).
void InstallStopSignals();

// True once a stop signal arrived.
bool StopRequested();

// How many stop signals arrived so far (each one may act again on a module still running).
int StopSignalCount();

// Sets the request as a signal would; for the runner's own tests.
void RequestStop();

}  // namespace castflow
