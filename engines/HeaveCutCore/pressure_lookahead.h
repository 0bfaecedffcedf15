// A second read position in a .cnv file's rows that reads only what the loop editing
// engine looks ahead at: each scan's pressure and whether the scan is usable.
#pragma once

#include <string>
#include <vector>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv_input/cnv_input.h"
#include "framework/cnv/cnv_values.h"

namespace castflow::heavecut {

// What the engine knows of one scan.
struct ScanState {
  double pressure = 0.0;  // decibars
  bool usable = false;    // pressure good, and flag not bad unless bad flags are ignored
};

// The state of a scan from its pressure (as read) and flag values.
ScanState StateOf(double pressure, int pressureUnit, double flag, bool excludeMarkedBad);

class PressureLookahead {
 public:
  // Opens the file at its first row. False when it cannot be opened.
  bool Open(const std::string& path, const CnvHeader& header, int pressureColumn, int flagColumn,
            bool excludeMarkedBad);
  // The next scan's state; false at the end of the rows or at a damaged row.
  bool Next(ScanState* state);

 private:
  CnvInput in_;
  RowValueReader reader_;
  std::vector<double> values_;  // of a row, where the reader puts the two it reads
  const CnvHeader* header_ = nullptr;
  int pressure_ = -1, flag_ = -1;
  bool exclude_ = true;
};

}  // namespace castflow::heavecut
