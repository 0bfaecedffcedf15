// Adiabatic levelling (Bray & Fofonoff 1981; Millard, Owens & Fofonoff 1990): every scan
// of a pressure window is brought adiabatically to the window's mean pressure p, its
// specific volume y = 1 / rho(S, theta(S, T, P, p), p) taken there, and the buoyancy
// frequency follows from the least-squares slope beta of y on the scans' pressures:
//
//   N^2 = -1e-4 g^2 beta / ybar^2   [rad^2/s^2, pressure in decibars]
//
// To level each scan once, its levelled volume is kept as the parabola through its exact
// values at P - h, P and P + h (h half the window); a window then needs only running sums
// of the parabola coefficients times powers of pressure.
#pragma once

namespace castflow::stability {

// The specific volume (m^3/kg) of water (S, T IPTS-68 deg C, P decibars) levelled to the
// reference pressure.
double LevelledVolume(double salinity, double temperature, double pressure, double reference);

// One scan's levelled volume as a parabola: y(p) = a + b (p - P) + c (p - P)^2.
struct LevelledScan {
  double pressure;
  double a, b, c;
};
LevelledScan LevelScan(double salinity, double temperature, double pressure, double halfWindow);

// Running sums of a window of levelled scans. Pressures and volumes are summed relative to
// reference values, set when the sums start again, so that adding and removing scans
// keeps the rounding small.
class WindowSums {
 public:
  // Empties the sums; later scans are summed relative to this pressure and volume.
  void Restart(double pressure, double volume);
  void Add(const LevelledScan& scan) { Accumulate(scan, 1.0); }
  void Remove(const LevelledScan& scan) { Accumulate(scan, -1.0); }
  int Count() const { return count_; }
  // The slope beta (m^3/kg per decibar) and the mean ybar of the volumes levelled to the
  // window's mean pressure; false with fewer than two scans or only one pressure.
  bool Slope(double* beta, double* mean) const;

 private:
  void Accumulate(const LevelledScan& scan, double sign);

  double p0_ = 0.0, v0_ = 0.0;
  int count_ = 0;
  // Sums of 1, x, x^2, A, B, C, xA, xB, xC with x = P - p0 and the scan's volume at the
  // window mean m (x relative too) y - v0 = A + B m + C m^2.
  double n_ = 0.0, sx_ = 0.0, sxx_ = 0.0;
  double sa_ = 0.0, sb_ = 0.0, sc_ = 0.0, sxa_ = 0.0, sxb_ = 0.0, sxc_ = 0.0;
};

// Inline: it runs a few times per scan, with sign a constant +1 or -1 at each call.
inline void WindowSums::Accumulate(const LevelledScan& scan, double sign) {
  // y(m) - v0 = (a - v0) + b (m - x) + c (m - x)^2 = A + B m + C m^2 with
  // A = a - v0 - b x + c x^2, B = b - 2 c x, C = c.
  const double x = scan.pressure - p0_;
  const double A = (scan.a - v0_) - scan.b * x + scan.c * x * x;
  const double B = scan.b - 2.0 * scan.c * x;
  const double C = scan.c;
  count_ += sign > 0 ? 1 : -1;
  n_ += sign;
  sx_ += sign * x;
  sxx_ += sign * x * x;
  sa_ += sign * A;
  sb_ += sign * B;
  sc_ += sign * C;
  sxa_ += sign * x * A;
  sxb_ += sign * x * B;
  sxc_ += sign * x * C;
}

// N^2 in rad^2/s^2 from the window's slope and mean volume.
inline double BuoyancyFrequencySquared(double gravity, double beta, double mean) {
  return -1e-4 * gravity * gravity * beta / (mean * mean);
}

}  // namespace castflow::stability
