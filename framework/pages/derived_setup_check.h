// Which derived variables (salinity, densities, oxygen, slopes, ...) an input file can
// give, and the data setup check that removes the others from a module's list after a
// new first input file was accepted. Used by the derived-variables and bottle summary
// modules.
#pragma once

#include <functional>

#include "framework/pages/file_prop_page.h"
#include "platform/quantity/calc_array.h"

// What the first input file holds, as far as derived variables care.
struct SDerivedInputFacts {
  BOOL t0 = FALSE, t1 = FALSE;  // primary / secondary temperature
  BOOL c0 = FALSE, c1 = FALSE;  // primary / secondary conductivity
  BOOL timeInSeconds = FALSE;   // the interval unit is "seconds"
  BOOL oxCurrent[2] = {FALSE, FALSE};      // by ordinal, with the configuration's sensor
  BOOL oxTemperature[2] = {FALSE, FALSE};
  BOOL oxVoltage[2] = {FALSE, FALSE};
};

// Whether `calc` can be derived from an input with these facts.
bool CanDeriveFromInput(const CCalc& calc, const SDerivedInputFacts& facts);

// Removes from `array` what cannot be derived and names it to the user. When any was
// removed and the sheet's "Inconsistent &Data Setup Warning" is on, the user is asked;
// No restores the list (and, on the page's first check, clears the input selection):
// 0. Otherwise 1.
int CheckDerivedDataSetup(CFilePropPage& page, CCalcArray& array, const SDerivedInputFacts& facts, BOOL firstCheck);
// The same with a module's own rule of what can be derived.
int CheckDerivedDataSetup(CFilePropPage& page, CCalcArray& array, const std::function<bool(const CCalc&)>& canDerive,
                          BOOL firstCheck);

// The question that lists removed variables, with the caption "Data Setup Has Become
// Inconsistent", asked when the sheet's warning option is on; with it off the list is
// shown and the answer is TRUE.
BOOL AskRemoveInconsistentVariables(CFilePropPage& page, const std::string& list);
