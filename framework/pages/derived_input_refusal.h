// The refusal of a first input file from which no derived variable can be computed, as
// the modules offering derived variables (Derive, Bottle Summary) give it.
#pragma once

#include <string>

#include "framework/pages/file_prop_page.h"
#include "platform/quantity/calc_array.h"

class CCTD;

// Why derived variables cannot be computed from an input with these variables ("" when
// they can): no pressure, no temperature, neither conductivity nor salinity, or no
// instrument configuration (`ctd` null).
std::string DerivedInputRefusal(const CCalcArray& variables, const CCTD* ctd);

// Shows `reason` for the file at `path` ("Cannot Select Input File"); on the page's first
// check the input selection is cleared after a notice. FALSE.
BOOL RefuseFirstInput(CFilePropPage& page, const std::string& reason, const std::string& path, BOOL firstCheck);
