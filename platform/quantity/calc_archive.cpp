/*
 * Writes and reads one variable object as a flat run of fields. LoadCalc must read in exactly the
 * order StoreCalc writes, and it builds the object from the stored id before filling in the rest.
 */
#include "platform/quantity/calc_archive.h"

#include <cstdint>

#include "platform/quantity/calc_array_limits.h"
#include "platform/quantity/calc_xml.h"

void StoreCalc(CArchive& archive, const CCalc& calc) {
  archive << static_cast<std::int32_t>(calc.GetCalcID()) << static_cast<std::int32_t>(calc.GetOrdinal())
          << static_cast<std::int32_t>(calc.GetUnitID()) << calc.GetName();
  archive.WriteCount(static_cast<DWORD>(calc.GetParameterCount()));
  for (double value : calc.GetParameters()) archive << value;
}

std::unique_ptr<CCalc> LoadCalc(CArchive& archive, bool allowNoVariable) {
  using castflow::ArchiveException;
  std::int32_t calcId = 0, ordinal = 0, unitId = 0;
  std::string name;
  archive >> calcId >> ordinal >> unitId >> name;
  const DWORD parameters = archive.ReadCount();
  const bool knownId = castflow::IsStoredCalcId(calcId) || (allowNoVariable && calcId == kNoVariableCalcId);
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  // The count must equal what this kind's constructor set up: SetParameter ignores indexes past
  // the end, so extra values would vanish silently. A depth calc, for instance, loads only with a
  // count of 1.
  if (!knownId || ordinal < 0 || ordinal > castflow::kMaxStoredOrdinal ||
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
  return calc;
}
