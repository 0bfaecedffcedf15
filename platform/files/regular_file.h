// Opening a file that a run reads whole (a setup file, a batch file): only a regular file
// is opened. A FIFO or a device is refused at once, as it would block the run until
// another process writes to it, or never end.
#pragma once

#include <string>

namespace castflow {

// A descriptor open for reading (close-on-exec, blocking), or -1 with `error` set to the
// system's reason, or to "Not a regular file".
int OpenRegularFile(const char* path, std::string* error);

}  // namespace castflow
