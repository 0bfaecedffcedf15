// An input file refused as damaged (cut short, say) while it was being read: the run
// reports it and goes on with its other files, as with a file refused before the run.
#pragma once

namespace castflow {

// Called by the reader that found the damage, on the thread of the run.
void MarkInputDamaged();

// Whether the file just processed on this thread was refused as damaged; clears the mark.
bool TakeInputDamaged();

}  // namespace castflow
