/*
 * Writes or reads a whole variable list as a count followed by one StoreCalc record per element,
 * with the archive's direction choosing between the two.
 */
#include "platform/quantity/calc_array_archive.h"

#include <cstdint>

#include "platform/quantity/calc_archive.h"
#include "platform/quantity/calc_array_limits.h"

namespace {

using castflow::ArchiveException;

void Store(CArchive& archive, const CCalcArray& array) {
  archive.WriteCount(static_cast<DWORD>(array.GetSize()));
  for (const auto& calc : array) StoreCalc(archive, *calc);
}

void Load(CArchive& archive, CCalcArray& array) {
  const DWORD count = archive.ReadCount();
  if (count > static_cast<DWORD>(castflow::kMaxStoredCalcs)) {
    throw ArchiveException(ArchiveException::genericException, archive.GetFileName(), "calc array too long");
  }
  // Each variable takes at least three ints, an empty string and a count.
  archive.RequireRemaining(count, 15);
  // Elements collect in a local array because LoadCalc can throw midway; the swap is reached only
  // after the last one, and the replaced objects are deleted with the local.
  CCalcArray read;
  for (DWORD i = 0; i < count; ++i) read.Add(LoadCalc(archive, false));
  array.Swap(read);
}

}  // namespace

void Serialize(CArchive& archive, CCalcArray& array) {
  if (archive.IsStoring()) {
    Store(archive, array);
  } else {
    Load(archive, array);
  }
}
