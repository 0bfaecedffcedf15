// What the record of finished files says about a list before a run: which files it shows
// done for the setup as it is now, read without the run's locks (the record is always
// replaced whole). Used where a list is checked, so that the checks compare the files
// still to do, not files an earlier run of the same setup has changed already.
#pragma once

#include <string>
#include <vector>

class CCastflow;

namespace castflow {

// Per name of `names` in `dir`: 1 when the record of the module's setup in `outputDir`
// shows it done. All 0 when there is no readable record.
std::vector<char> FilesRecordedDone(CCastflow& module, const std::string& dir, const std::vector<std::string>& names,
                                    const std::string& outputDir);

}  // namespace castflow
