// Unit ids of the .cnv variables and the texts shown for them.
//
// A unit id only means something together with a calculation id (the oxygen calculation
// uses a few ids of its own), but each id has one display text, shown in brackets after a
// variable's name: "Pressure, Digiquartz [db]".
#pragma once

namespace castflow {

// The display text of a unit id, or an empty text for -1 (no unit) and unknown ids.
const char* UnitText(int unitId);

}  // namespace castflow
