/*
 * Reduces each row of a .cnv file, binary or text, to a pressure in decibars and a usable mark.
 * Open comes before Next, which relies on the header and column numbers kept there; both row forms
 * end in StateOf, so one rule decides usability.
 */
#include "engines/HeaveCutCore/pressure_lookahead.h"

#include <cmath>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/pressure_column.h"
#include "platform/equation/bad_value.h"

namespace castflow::heavecut {

ScanState StateOf(double pressure, int pressureUnit, double flag, bool excludeMarkedBad) {
  ScanState s;
  s.pressure = PressureInDecibars(pressure, pressureUnit);
  // Tests the pressure as read, since unit conversion could alter the bad value.
  s.usable = std::isfinite(pressure) && !IsBadValue(pressure) && !(excludeMarkedBad && IsBadValue(flag));
  return s;
}

bool PressureLookahead::Open(const std::string& path, const CnvHeader& header, int pressureColumn, int flagColumn,
                             bool excludeMarkedBad) {
  // Only the address is kept, so the header must outlive the calls to Next.
  header_ = &header;
  pressure_ = pressureColumn;
  flag_ = flagColumn;
  exclude_ = excludeMarkedBad;
  // One place per column, because Next indexes it by column number.
  values_.assign(static_cast<std::size_t>(header.nquan > 0 ? header.nquan : 0), 0.0);
  return in_.Open(path) && in_.Seek(header.data_start);
}

bool PressureLookahead::Next(ScanState* state) {
  const int n = header_->nquan;
  double pressure = 0.0, flag = 0.0;
  if (header_->binary) {
    // Takes the whole record, so the next call starts on a row boundary.
    const char* record = in_.ReadBytes(static_cast<std::size_t>(n) * kBinaryValueBytes);
    if (record == nullptr) return false;
    pressure = DecodeBinaryValue(record + pressure_ * kBinaryValueBytes, header_->variables[pressure_].calcId);
    flag = DecodeBinaryValue(record + flag_ * kBinaryValueBytes, header_->variables[flag_].calcId);
  } else {
    std::string_view row;
    const LineStatus status = in_.ReadLine(row, kMaxRowLength);
    if (status == LineStatus::kEnd || status == LineStatus::kTooLong) return false;
    const int columns[] = {pressure_, flag_};
    // Every false return leaves *state untouched.
    if (!reader_.ReadColumns(row, n, columns, 2, values_.data())) return false;
    pressure = values_[static_cast<std::size_t>(pressure_)];
    flag = values_[static_cast<std::size_t>(flag_)];
  }
  *state = StateOf(pressure, header_->variables[pressure_].units, flag, exclude_);
  return true;
}

}  // namespace castflow::heavecut
