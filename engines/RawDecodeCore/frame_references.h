// Reference frequencies and range values of the instruments whose temperature and
// conductivity counts are turned into frequencies with reference frames (type 137).
#pragma once

namespace castflow {

// Values of one range type: conductivity f = sqrt(A * count + B), the first count's
// frequency = count / D + C; flag set: the status word carries a 12-bit pressure word
// with the bottle-fire bit in bit 14.
struct RangeValues {
  double A = 2900.0, B = 6250000.0, C = 1950.0, D = 17.0;
  int flag = 1;
};

// Range types 0 to 8; another type keeps the values unchanged and returns false.
bool SetRangeType(int rangeType, RangeValues* values);
// Values of a moored instrument (narrow-range conductivity: A = 303).
RangeValues MooredRangeValues(bool narrowRange);

// Turns a frequency measured against the instrument's clock into the true frequency,
// from the reference frequencies R1 and R2.
class ReferenceTransform {
 public:
  ReferenceTransform(double r1, double r2);
  double Apply(double frequency) const;

 private:
  double k_ = 1.0, e_ = 0.0;
};

// Pressure sensor temperature word from a 12-bit (or, electronics code 755, 15-bit)
// status word.
int PressureTemperatureWordFromStatus(int word, int electronicsCode);

}  // namespace castflow
