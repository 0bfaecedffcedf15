// The variables of a data setup in the tests: one appended by its calc id, ordinal and
// unit, the usual temperature, conductivity and salinity, and the calc ids an array holds.
#pragma once

#include <memory>
#include <vector>

#include "platform/quantity/calc.h"
#include "platform/quantity/calc_array.h"

namespace castflow::test {

// Appends one variable to `array`.
inline void AddVariable(CCalcArray& array, int calcId, int ordinal, int unitId) {
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unitId);
  array.Add(std::move(calc));
}

// Temperature (t090C), conductivity (c0S/m) and salinity of the first sensor pair.
inline void AddTemperatureConductivitySalinity(CCalcArray& array) {
  AddVariable(array, 81, 0, 6);
  AddVariable(array, 12, 0, 4);
  AddVariable(array, 70, 0, 1);
}

// The calc ids of `array`, in order.
inline std::vector<int> CalcIds(const CCalcArray& array) {
  std::vector<int> ids;
  for (const auto& calc : array) ids.push_back(calc->GetCalcID());
  return ids;
}

}  // namespace castflow::test
