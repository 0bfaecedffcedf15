// A .cnv with fewer rows than its header's scan count ("# nvalues") was cut short (a copy
// or a transfer that ended early, a disk that filled): processed as whole it would give a
// wrong result without a word. The engines that read rows to the end check it there.
#pragma once

#include <string>

namespace castflow {

// True when `rows` reaches `headerCount` (or the header gives no count). Otherwise reports
// the file as damaged, naming it and both numbers, marks it refused so that the run goes
// on with its other files, and returns false.
bool CheckRowCount(long headerCount, long long rows, const std::string& inputPath);

}  // namespace castflow
