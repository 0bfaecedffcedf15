// Fixed values of the converted data file (.cnv) and bottle file (.ros) formats.
#pragma once

#include "platform/equation/bad_value.h"

#include <cstddef>

#include "framework/cnv_input/header_line_limit.h"
#include "platform/quantity/calc_ids.h"

namespace castflow {

// Marks a value that could not be computed or was rejected.
constexpr double kBadFlag = -9.990e-29;
// Text of the bad value in the "# bad_flag =" line and in ASCII rows.
constexpr const char* kBadFlagText = " -9.990e-29";
// Width of every value text of an ASCII row.
constexpr int kValueWidth = 11;
// Bytes of one value of a binary row.
constexpr int kBinaryValueBytes = 4;
// The longest ASCII row a reader takes: it bounds the memory one row may take, and holds a
// row of the widest file the engines take (100,000 columns), 11 characters a value, with
// room for rows whose values are longer texts separated by blanks.
constexpr std::size_t kMaxRowLength = std::size_t{4} << 20;

// Blank texts of the reserved header lines, patched once the data are written.
constexpr std::size_t kReservedSpanWidth = 40;
constexpr std::size_t kReservedIntervalWidth = 50;
// The raw data converter reserves its nvalues line as two tabs and 34 blanks.
constexpr const char* kReservedNvaluesText = "\t\t                                  ";

}  // namespace castflow

// Row format codes of GetValues and StoreValues.
constexpr int CNV_TEXT_ROWS = 3;
constexpr int CNV_BINARY_ROWS = 0;
