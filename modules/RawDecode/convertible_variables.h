// Which output variables the raw data converter can compute with an instrument
// configuration: the choice the variable dialog offers, and the check a setup's variables
// must pass whenever the configuration changes.
//
// Kept apart from the dialogs so that the rule can move next to the converter's
// calculator if other modules come to need it.
#pragma once

#include <string>
#include <vector>

class CCTD;

namespace castflow::rawdecode_module {

// True when the converter has what calc id `calcId` of sensor `ordinal` needs with this
// configuration: its sensor (and companion channel), the data the instrument type
// records, or nothing beyond the scan itself.
bool CanConvert(const CCTD& ctd, int calcId, int ordinal);

struct OfferedVariable {
  int calcId;
  int ordinal;
  int unitId;
  std::string text;  // the variable's full name with its unit
};

// Every variable of the variable table that CanConvert accepts, each calc id, ordinal and
// unit once, in the table's order.
std::vector<OfferedVariable> ConvertibleVariables(const CCTD& ctd);

}  // namespace castflow::rawdecode_module
