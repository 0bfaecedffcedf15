// The facts of a first input file that decide which derived variables a module offers
// (temperatures, conductivities, oxygen signals), read against the instrument
// configuration, and the check of a derived list against a configuration's oxygen
// sensors. Instrument-configuration build only.
#pragma once

#include <string>

#include "framework/pages/derived_setup_check.h"
#include "platform/quantity/calc_array.h"

class CCTD;

// The facts of the input's variables. An oxygen signal whose sensor the configuration
// lacks (oxygen current 36 with oxygen temperature 39, TDW 143 oxygen 38) does not count;
// when any was passed over for that reason, the box "Check Instrument Configuration"
// says so for `fileName`. The interval fact is left as it is.
void ReadDerivedInputFacts(const CCalcArray& variables, const CCTD& ctd, const std::string& fileName,
                           SDerivedInputFacts* facts);

// Whether the configuration has the sensors an oxygen variable (51, 55) of its ordinal
// needs; true for every other variable.
bool HasOxygenSensors(const CCalc& calc, const CCTD& ctd);

// Removes from `array` the oxygen variables the configuration `conName` cannot give. With
// reason 1 (the configuration a sheet starts with) the removal stands: 0, the list shown
// unless `automatic`. Otherwise the user is asked when the warning option is on; No
// restores the list: 0. Nothing removed, or the removal accepted: 1.
int CheckDerivedConfig(CFilePropPage& page, CCalcArray& array, const CCTD& ctd, const std::string& conName, int reason,
                       BOOL automatic);
