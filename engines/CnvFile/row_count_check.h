// A .cnv cut short (a copy or a transfer that ended early, a disk that filled): processed
// as whole it would give a wrong result, or fail part way, without saying why. Both checks
// name the record's input file, mark it refused in the record (InputDamaged) so that the
// run goes on with its other files, and return false.
#pragma once

#include "framework/core/module_data.h"

namespace castflow {

class CnvInput;

// True when `rows` reaches `headerCount` (or the header gives no count). Otherwise reports
// the file as damaged with both numbers. The engines that read rows to the end check it
// there.
bool CheckRowCount(long headerCount, long long rows, SModuleData& data);

// True unless the file's last row was cut inside: an ASCII row without its line end, or
// with fewer fields than its `nquan` columns; a binary record shorter than nquan values.
// A last row whose fields are all there but do not read is left to the reader. Reads only the
// file's tail; `in` stands at the first row and is left there. Called before the first row
// is read, so that the cut shows before anything is written.
bool CheckLastRow(CnvInput& in, int nquan, bool binary, SModuleData& data);

}  // namespace castflow
