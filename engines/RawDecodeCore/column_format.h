// The value text of one output column, as GetFormatStr writes it, made fast for the
// columns whose format is a fixed number of decimals: the converter formats every value
// of every scan, and this is most of its work.
#pragma once

namespace castflow::rawdecode {

class ColumnFormat {
 public:
  // Chooses the column's path once: the fixed-decimals fast path when the column's format
  // depends on neither its value nor anything but its calc id and unit.
  void Set(int calcId, int unitId);

  // Writes the text into out (kValueTextCapacity bytes), exactly as GetFormatStr(calcId,
  // unitId, value, out) does, and returns its result.
  int Format(double value, char* out) const;

 private:
  int calcId_ = 0;
  int unitId_ = -1;
  int decimals_ = -1;  // -1: every value through GetFormatStr
};

}  // namespace castflow::rawdecode
