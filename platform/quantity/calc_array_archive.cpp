#include "platform/quantity/calc_array_archive.h"

#include <cstdint>

#include "platform/quantity/calc_array_limits.h"

namespace {

using castflow::ArchiveException;

void Store(CArchive& archive, const CCalcArray& array) {
  archive.WriteCount(static_cast<DWORD>(array.GetSize()));
  for (const auto& calc : array) {
    archive << static_cast<std::int32_t>(calc->GetCalcID()) << static_cast<std::int32_t>(calc->GetOrdinal())
            << static_cast<std::int32_t>(calc->GetUnitID()) << calc->GetName();
    archive.WriteCount(static_cast<DWORD>(calc->GetParameterCount()));
    for (double value : calc->GetParameters()) archive << value;
  }
}

void Load(CArchive& archive, CCalcArray& array) {
  const DWORD count = archive.ReadCount();
  if (count > static_cast<DWORD>(castflow::kMaxStoredCalcs)) {
    throw ArchiveException(ArchiveException::genericException, archive.GetFileName(), "calc array too long");
  }
  // Each variable takes at least three ints, an empty string and a count.
  archive.RequireRemaining(count, 15);
  CCalcArray read;
  for (DWORD i = 0; i < count; ++i) {
    std::int32_t calcId = 0, ordinal = 0, unitId = 0;
    std::string name;
    archive >> calcId >> ordinal >> unitId >> name;
    const DWORD parameters = archive.ReadCount();
    std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
    if (!castflow::IsStoredCalcId(calcId) || ordinal < 0 || ordinal > castflow::kMaxStoredOrdinal ||
        parameters != static_cast<DWORD>(calc->GetParameterCount())) {
      throw ArchiveException(ArchiveException::genericException, archive.GetFileName(), "damaged calc object");
    }
    calc->SetOrdinal(ordinal);
    calc->SetUnitID(unitId);
    calc->SetName(std::move(name));
    for (DWORD p = 0; p < parameters; ++p) {
      double value = 0.0;
      archive >> value;
      calc->SetParameter(static_cast<int>(p), value);
    }
    read.Add(std::move(calc));
  }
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
