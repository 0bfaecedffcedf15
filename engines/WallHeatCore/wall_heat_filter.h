// The thermal mass correction of one conductivity cell, after Lueck (1990), Lueck and
// Picklo (1990) and Morison et al. (1994), J. Atmos. Oceanic Technol. 7 and 11: the
// conductivity error C_T follows the temperature through a one-pole recursive filter,
//
//   C_T(n) = -b * C_T(n-1) + a * gamma(T_n) * (T_n - T_prev),
//   a = 2 alpha tau / (dt + 2 tau),  b = (dt - 2 tau) / (dt + 2 tau),
//
// the papers' a = 4 f_n alpha / beta / (1 + 4 f_n / beta) and b = 1 - 2 a / alpha with
// f_n = 1 / (2 dt) and tau = 1 / beta, written without dividing by alpha or beta, so that
// alpha 0 or tau 0 give no correction instead of 0/0.
#pragma once

namespace castflow::wallheat {

// dC/dT at salinity 35 (PSS-78) in S/m per degree C, as a line through 20 degrees C:
// within 1.6 % from 2.5 to 30 degrees C, 2.24 % high at 0 degrees C.
double ConductivitySlope(double celsius);

class ThermalMassFilter {
 public:
  ThermalMassFilter(double alpha, double tau, double interval);

  // The conductivity error (S/m) at the next scan, from its temperature in degrees C; a
  // bad temperature adds nothing and is not remembered.
  double Next(double celsius, bool bad);

  double a() const { return a_; }
  double b() const { return b_; }

 private:
  double a_;
  double b_;
  double error_ = 0.0;
  double previous_ = 0.0;
  bool have_previous_ = false;
};

}  // namespace castflow::wallheat
