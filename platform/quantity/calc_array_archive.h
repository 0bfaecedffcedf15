// The .psu form of a calc array: a count, then per variable its calculation id, ordinal and
// unit id (32-bit ints), its label (a string) and its parameters (a count and doubles).
#pragma once

#include "platform/archive/archive.h"
#include "platform/quantity/calc_array.h"

// Stores or loads `array`, as the archive's direction says. Loading replaces the array only
// when the whole list was read; damage throws castflow::ArchiveException and leaves the
// array as it was.
void Serialize(CArchive& archive, CCalcArray& array);
