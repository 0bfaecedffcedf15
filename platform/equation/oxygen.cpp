// Gas solubilities and the oxygen sensor equations.
#include "platform/equation/oxygen.h"

#include <cmath>

// Evaluates gas solubilities and turns oxygen sensor signals into ml/l. The solubilities are
// exponentials of fits in temperature and salinity, and a caller passes the result of OxS to
// Oxygen or OxygenTDW as the saturation factor. For the current sensor, OxCur and OxTemp first
// convert the two channel voltages, and the caller supplies the time derivative of the signal. No
// state is kept between calls.
double OxS(double temperature, double salinity) {
  // Garcia & Gordon (1992), coefficients of their ml/l (cm^3/dm^3) fit.
  const double ts = std::log((298.15 - temperature) / (273.15 + temperature));
  const double s = salinity;
  const double a = ((((3.88767 * ts - 0.256847) * ts + 4.94457) * ts + 4.05010) * ts + 3.22014) * ts + 2.00907;
  const double b = ((-8.17083e-3 * ts - 1.03410e-2) * ts - 7.37614e-3) * ts - 6.24523e-3;
  return std::exp(a + s * b - 4.88682e-7 * s * s);
}

double N2_SaturationCalc(double temperature, double salinity) {
  // Weiss (1970), equation 4 with the ml/l coefficients of nitrogen.
  const double tk = (273.15 + temperature) / 100.0;
  // tk is in hundreds of kelvin, so 10 deg C enters as 2.8315.
  const double lnC = -172.4965 + 248.4262 / tk + 143.0738 * std::log(tk) - 21.7120 * tk +
                     salinity * (-0.049781 + 0.025018 * tk - 0.0034861 * tk * tk);
  return std::exp(lnC);
}

double OxCur(const OXY_COEFF& coeff, double volts) { return coeff.currentSlope * volts + coeff.currentOffset; }

double OxTemp(const OXY_COEFF& coeff, double volts) { return coeff.tempSlope * volts + coeff.tempOffset; }

double Oxygen(const OXY_COEFF& coeff, double pressure, double temperature, double current,
              double oxygenTemperature, double oxygenSaturation, double currentSlope) {
  const double signal = coeff.soc * (current + coeff.tau * currentSlope) + coeff.boc;
  // wt blends the two temperatures: with water at 10, membrane at 12 and wt 0.5 the correction
  // uses 11.
  const double membraneTemperature = temperature + coeff.wt * (oxygenTemperature - temperature);
  return signal * oxygenSaturation * std::exp(coeff.tcor * membraneTemperature) * std::exp(coeff.pcor * pressure);
}

double OxygenTDW(const OXY_COEFF& coeff, double pressure, double temperature, double volts,
                 double oxygenSaturation, double voltageSlope) {
  // Unlike boc in Oxygen, voffset is added before the scaling by soc.
  const double signal = coeff.soc * (volts + coeff.voffset + coeff.tau * voltageSlope);
  return signal * oxygenSaturation * std::exp(coeff.tcor * temperature) * std::exp(coeff.pcor * pressure);
}
