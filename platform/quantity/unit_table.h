// Unit ids of the .cnv variables and the texts shown for them.
//
// A unit id only means something together with a calculation id (the oxygen calculation
// uses a few ids of its own), but each id has one display text, shown in brackets after a
// variable's name: "Pressure, Digiquartz [db]".
#pragma once

namespace castflow {

// The unit ids that code converts to or chooses by name.
constexpr int kUnitIts90Celsius = 6;
constexpr int kUnitIpts68Fahrenheit = 8;
constexpr int kUnitIts90Fahrenheit = 9;
constexpr int kUnitOxygenSlope = 12;             // doc/dt
constexpr int kUnitFeet = 13;
constexpr int kUnitFreshWaterFeet = 14;
constexpr int kUnitSaltWaterFeet = 15;
constexpr int kUnitFeetPerSecond = 16;
constexpr int kUnitChenMilleroFeetPerSecond = 17;
constexpr int kUnitDelGrossoFeetPerSecond = 18;
constexpr int kUnitWilsonFeetPerSecond = 19;
constexpr int kUnitFeetPerSecondSquared = 20;
constexpr int kUnitHours = 22;
constexpr int kUnitJulianDays = 27;
constexpr int kUnitSaltWaterMetres = 31;
constexpr int kUnitDelGrossoMetresPerSecond = 34;
constexpr int kUnitWilsonMetresPerSecond = 35;
constexpr int kUnitMilligramsPerLitre = 37;
constexpr int kUnitMinutes = 39;
constexpr int kUnitMilliSiemensPerCentimetre = 41;
constexpr int kUnitPercentSaturation = 47;
constexpr int kUnitPsi = 48;
constexpr int kUnitSeconds = 52;
constexpr int kUnitSigmaTheta = 53;
constexpr int kUnitMicromolesPerKilogram = 61;
constexpr int kUnitMicroSiemensPerCentimetre = 62;

// The display text of a unit id, or an empty text for -1 (no unit) and unknown ids.
const char* UnitText(int unitId);

}  // namespace castflow
