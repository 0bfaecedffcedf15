// The header lines a writer only knows at the end (row count, column spans, interval):
// written as blanks where they belong, patched in place once the data are written.
#pragma once

#include <cstdint>
#include <string>

#include "framework/cnv/cnv_output.h"

namespace castflow {

// "# nvalues = %ld" over two tabs and 34 blanks.
std::int64_t ReserveNvaluesLine(CnvOutput& out);
bool PatchNvaluesLine(CnvOutput& out, std::int64_t position, long rows);

// "# span %d =%s,%s" over 40 blanks: minimum and maximum of the column in its own value
// format. A column that never received a value (minimum above maximum) spans 0 to 0.
std::int64_t ReserveSpanLine(CnvOutput& out);
bool PatchSpanLine(CnvOutput& out, std::int64_t position, int index, int calcId, int unitId, double minimum,
                   double maximum);
std::string SpanLineText(int index, int calcId, int unitId, double minimum, double maximum);

// "# interval = %s: %g" over 50 blanks.
std::int64_t ReserveIntervalLine(CnvOutput& out);
bool PatchIntervalLine(CnvOutput& out, std::int64_t position, const std::string& unit, double value);

// Starting values of a running minimum and maximum, so that a column that never
// receives a value shows as empty.
constexpr double kSpanStartMinimum = 1e37;
constexpr double kSpanStartMaximum = -1e37;

}  // namespace castflow
