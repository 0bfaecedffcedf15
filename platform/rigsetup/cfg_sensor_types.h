// The sensor types of the CFG record (rdcon.h): the calculator's numbering of the sensor
// slots, with the k values that tell apart the channels of the types that have several.
// sensor_kinds.cpp maps them to and from the configuration's sensor kinds.
#pragma once

namespace castflow {

constexpr int kCfgSpare = -1;
constexpr int kCfgTemperature = 0;            // k: 0 primary, 1 secondary
constexpr int kCfgConductivity = 1;           // k: 0 primary, 1 secondary
constexpr int kCfgOxygenCurrent = 3;          // current oxygen sensor 0 (k: channel below)
constexpr int kCfgPh = 4;
constexpr int kCfgTransmissometer = 5;
constexpr int kCfgFluorometer = 6;            // k: channel below
constexpr int kCfgPar = 7;
constexpr int kCfgSurfacePar = 8;
constexpr int kCfgObs = 9;
constexpr int kCfgOrp = 10;
constexpr int kCfgAltimeter = 12;
constexpr int kCfgDiffusion = 38;             // k: the sensor's two channels
constexpr int kCfgNephelometerChelsea = 43;
constexpr int kCfgZaps = 44;
constexpr int kCfgSecondOxygenCurrent = 56;   // current oxygen sensor 1 (k: channel below)
constexpr int kCfgUserPolynomial = 57;        // polynomial 0; 1 and 2 follow it
constexpr int kCfgHaardt = 60;                // k: channel below
constexpr int kCfgIow = 61;                   // k: device below
constexpr int kCfgNaturalFluorometer = 69;
constexpr int kCfgLs6000 = 74;
constexpr int kCfgBottleClosure = 76;
constexpr int kCfgWetLabs = 77;               // k: device below
constexpr int kCfgFgp = 81;
constexpr int kCfgSeaTurbidityMeter = 82;
constexpr int kCfgChelseaMinitracka = 84;
constexpr int kCfgFluorometerSeapoint = 85;
constexpr int kCfgOxygenVoltage = 86;         // membrane voltage oxygen sensor 0
constexpr int kCfgSecondOxygenVoltage = 87;   // membrane voltage oxygen sensor 1
constexpr int kCfgReferenceThermometer = 91;
constexpr int kCfgScufaFluorometer = 93;
constexpr int kCfgScufaTurbidity = 94;
constexpr int kCfgEcoAfl = 96;
constexpr int kCfgMethaneConcentration = 97;
constexpr int kCfgMethaneTemperature = 98;
constexpr int kCfgWetLabsCdom = 99;
constexpr int kCfgSeapointRhodamine = 100;
constexpr int kCfgGtdDissolvedOxygen = 101;
constexpr int kCfgGtdNitrogen = 102;
constexpr int kCfgLisstVolume = 103;
constexpr int kCfgLisstTransmission = 104;
constexpr int kCfgFluorometerCuva = 115;
constexpr int kCfgPressure = 116;
constexpr int kCfgObs3Plus = 118;

// k of the current oxygen sensors' channels.
constexpr int kOxygenCurrentChannel = 0;
constexpr int kOxygenTemperatureChannel = 1;

// k of the fluorometer channels.
constexpr int kSeatechChannel = 0;
constexpr int kChelseaChannel = 2;
constexpr int kTurnerRangeChannel = 3;
constexpr int kTurnerChannel = 4;
constexpr int kTurner10AuChannel = 5;
constexpr int kSecondChelseaChannel = 6;

// k of the Haardt fluorometer's channels.
constexpr int kHaardtChlorophyllChannel = 0;
constexpr int kHaardtPhycoerythrinChannel = 1;
constexpr int kHaardtTurbidityChannel = 2;
constexpr int kHaardtYellowSubstanceChannel = 3;

// k of the devices of the IOW type.
constexpr int kHbBottleCounter = 0;
constexpr int kIowOxygenTemperature = 1;
constexpr int kIowOxygen = 2;
constexpr int kIowSoundVelocity = 3;

// k of the WET Labs devices.
constexpr int kWetLabsAc3 = 0;
constexpr int kWetLabsCStar = 1;
constexpr int kWetStar = 2;
constexpr int kSecondWetStar = 5;

}  // namespace castflow
