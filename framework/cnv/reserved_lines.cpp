/*
 * Handles header lines whose content is known only after the data: a Reserve function holds the
 * place and returns its position, and the matching Patch function later writes the text there. The
 * caller keeps that position in between. Both steps take their width from the same constant, so a
 * changed width must reach both.
 */
#include "framework/cnv/reserved_lines.h"

#include <cstring>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/header_numbers.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

std::int64_t ReserveNvaluesLine(CnvOutput& out) { return out.ReserveLine(kReservedNvaluesText); }

bool PatchNvaluesLine(CnvOutput& out, std::int64_t position, long rows) {
  // The width is the reserved text's length in bytes, each tab counting as one.
  return out.PatchLine(position, "# nvalues = " + std::to_string(rows), std::strlen(kReservedNvaluesText));
}

std::int64_t ReserveSpanLine(CnvOutput& out) { return out.ReserveLine(kReservedSpanWidth); }

std::string SpanLineText(int index, int calcId, int unitId, double minimum, double maximum) {
  // Untouched spans still hold 1e37 and -1e37, which would otherwise be printed as limits.
  if (maximum < minimum) minimum = maximum = 0.0;
  char low[kValueTextCapacity], high[kValueTextCapacity];
  GetFormatStr(calcId, unitId, minimum, low);
  GetFormatStr(calcId, unitId, maximum, high);
  return "# span " + std::to_string(index) + " =" + low + "," + high;
}

bool PatchSpanLine(CnvOutput& out, std::int64_t position, int index, int calcId, int unitId, double minimum,
                   double maximum) {
  return out.PatchLine(position, SpanLineText(index, calcId, unitId, minimum, maximum), kReservedSpanWidth);
}

std::int64_t ReserveIntervalLine(CnvOutput& out) { return out.ReserveLine(kReservedIntervalWidth); }

bool PatchIntervalLine(CnvOutput& out, std::int64_t position, const std::string& unit, double value) {
  return out.PatchLine(position, "# interval = " + unit + ": " + FormatG(value), kReservedIntervalWidth);
}

}  // namespace castflow
