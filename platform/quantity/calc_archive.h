// The .psu form of one calc object, the form a calc array stores for each of its items:
// calculation id, ordinal and unit id (32-bit ints), its label (a string) and its
// parameters (a count and doubles).
#pragma once

#include <memory>

#include "platform/archive/archive.h"
#include "platform/quantity/calc.h"

void StoreCalc(CArchive& archive, const CCalc& calc);
// Loads one calc object; damage throws castflow::ArchiveException. With allowNoVariable
// the placeholder id 99 is accepted.
std::unique_ptr<CCalc> LoadCalc(CArchive& archive, bool allowNoVariable);
