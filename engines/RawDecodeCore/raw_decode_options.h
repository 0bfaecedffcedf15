// The converter's options beside its record: the hidden keys of the suite's .ini file
// (section "Raw Decode") and the "rawdecode:" tokens of the extra options text.
#pragma once

#include <string>

namespace castflow::rawdecode {

struct HiddenOptions {
  bool quartzFourBytes = false;   // "TDW 76 digiquartz freq stored in" = "4 bytes"
  bool wrapConductivity = false;  // "TDW 76 wrap conductivity freq" (read, not used)
  bool volts0to10 = false;        // "TDW 6971 plus volt range" = "0-10V"
  bool noSerialCheck = false;     // "disable serial number check" = "yes"
};

// Reads the keys from "CastflowSuite.ini" in the settings directory.
HiddenOptions ReadHiddenOptions();

// The most scans "rawdecode:skip" may skip: as many as the setup's own scans to skip.
constexpr long kMaxSkipOption = 2147483647;

struct ExtraOptions {
  bool hasSkip = false;
  long skip = 0;
  bool skipOutOfRange = false;  // "rawdecode:skip" beyond kMaxSkipOption
  double t0pcor = 0.0;
  double t1pcor = 0.0;
  bool pumpOnly = false;
  bool noMatch = false;
};

// Tokens are searched anywhere in the text, letter case as written; a token whose number
// is missing or unreadable is ignored, a skip beyond kMaxSkipOption is marked.
ExtraOptions ParseExtraOptions(const std::string& text);

}  // namespace castflow::rawdecode
