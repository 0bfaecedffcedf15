// A stop signal that arrives while a module's sheet runs: the module is stopped through
// its own windows, as a user closing them would, so it ends its run cleanly and keeps its
// count of processed files.
#pragma once

namespace castflow {

// Starts watching for stop signals on the user-interface thread (the application object
// must exist). Each new signal closes the module's open windows once.
void WatchStopSignalsDuringModuleRuns();

}  // namespace castflow
