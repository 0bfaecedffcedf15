/*
 * Holds the fixed table of known instrument types and looks up its rows by type number.
 */
#include "platform/rigsetup/instrument_types.h"

#include <iterator>

namespace castflow {
namespace {

// MakeCTD and Validate refuse a number that has no row here, and the flag decides which class
// MakeCTD builds.
constexpr InstrumentTypeInfo kTypes[] = {
    {8, "6971/6977 plus CTD", false},
    {135, "6971 CTD", false},
    {254, "6977 CTD", false},
    {780, "6977 CTD, 5 V interface", false},
    {136, "76 Tarrow CTD", true},
    {137, "79 Tarrow CTD", true},
    {139, "85 Drifton CTD", false},
    {140, "81 Thermosalinograph", false},
    {2500, "76 Tarrow plus CTD", true},
    {2501, "79 Tarrow plus CTD", true},
    {2502, "185 Thermosalinograph", false},
    {2503, "149 Quickfin CTD", false},
};

}  // namespace

const InstrumentTypeInfo* FindInstrumentType(int type) {
  for (const auto& row : kTypes) {
    // The table lasts as long as the program, so callers may keep the pointer.
    if (row.type == type) return &row;
  }
  return nullptr;
}

const InstrumentTypeInfo* InstrumentTypeTable(int* count) {
  *count = static_cast<int>(std::size(kTypes));
  return kTypes;
}

}  // namespace castflow
