// Which printf format a variable's values are written with, by calculation id, unit id
// and, for a few ids, the value itself. The .cnv writers (GetFormatStr) and the calc
// objects' display formats both follow this one table.
#pragma once

namespace castflow {

struct ValueFormatChoice {
  enum Kind {
    kThroughVFormat,  // `format` printed by VFormat (tiny and oversized values switch form)
    kJulianDays,      // "%11.6f" below 1000, else "%11.5f", printed as it is
    kCount,           // whole numbers "%11.0f", tiny values "%12.3e", printed as they are
  };
  Kind kind = kThroughVFormat;
  const char* format = "%11.4f";
  bool known = true;  // false for a calculation id without a format ("%12.3e" is used)
};

ValueFormatChoice ChooseValueFormat(int calcId, int unitId, double value);

}  // namespace castflow
