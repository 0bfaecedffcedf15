// A raw data file of any instrument type with the type's sample configuration: known
// frequencies, voltages, status bits and modulo counts, scan after scan, in the layout
// the type's reader expects. For end-to-end conversions and demonstrations.
#pragma once

#include <string>
#include <vector>

namespace castflow::rawgen {

// What one generated scan encodes (as the reader gives it back).
struct EncodedScan {
  std::vector<double> frequencies;  // Hz, in channel order (strain-gauge pressure: none)
  std::vector<int> voltageWords;    // 12-bit words (16-bit for 2500 and 2501)
  int pressureCount = 0;            // strain-gauge pressure word, when there is one
  int status = 0;                   // status bits (bit 0 pump)
  int modulo = 0;
};

// Writes rawPath (hexadecimal text; the text records of 2502) and conPath for the type:
// `scans` scans (data frames for 137, where reference frames come between them). The
// values of each scan go to *encoded when given. False with *error on failure.
bool WriteInstrumentSample(int instrumentType, const std::string& rawPath, const std::string& conPath, int scans,
                           std::vector<EncodedScan>* encoded, std::string* error);

}  // namespace castflow::rawgen
