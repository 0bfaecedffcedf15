// Dissolved gas equations: oxygen and nitrogen solubility and the two oxygen sensor
// equations (current sensor and membrane voltage sensor), all in ml/l.
#pragma once

// Coefficients of one oxygen sensor. The instrument configuration holds four sets:
// current-sensor oxygen of ordinal 0 and 1, membrane voltage oxygen of ordinal 0 and 1.
struct OXY_COEFF {
  // Current sensor (Owens & Millard 1985):
  // oxygen = (soc * (current + tau * dcurrent/dt) + boc) * OxS(T, S)
  //          * exp(tcor * (T + wt * (oxygenTemperature - T))) * exp(pcor * P)
  double soc = 0.0;    // slope, ml/l per uA relative to saturation
  double boc = 0.0;    // offset
  double tcor = 0.0;   // temperature correction, 1/deg C
  double pcor = 0.0;   // pressure correction, 1/dbar
  double tau = 0.0;    // sensor lag, seconds
  double wt = 0.0;     // weight of the membrane temperature against the water temperature
  // Current and membrane temperature from the sensor's two voltage channels:
  // current (uA) = currentSlope * V + currentOffset; temperature = tempSlope * V + tempOffset.
  double currentSlope = 0.0;
  double currentOffset = 0.0;
  double tempSlope = 0.0;
  double tempOffset = 0.0;
  // Membrane voltage sensor:
  // oxygen = soc * (V + voffset + tau * dV/dt) * OxS(T, S) * exp(tcor * T) * exp(pcor * P)
  double voffset = 0.0;
  // Window of the time derivative of the sensor signal, seconds.
  double window = 2.0;
};

// Oxygen solubility in ml/l of water in equilibrium with moist air at one atmosphere
// (Garcia & Gordon 1992, fit to the Benson & Krause data). T in deg C, S on PSS-78.
double OxS(double temperature, double salinity);

// Nitrogen solubility in ml/l (Weiss 1970), T in deg C, S on PSS-78.
double N2_SaturationCalc(double temperature, double salinity);

// Sensor current (uA) and membrane temperature (deg C) from their voltages.
double OxCur(const OXY_COEFF& coeff, double volts);
double OxTemp(const OXY_COEFF& coeff, double volts);

// Oxygen (ml/l) of the current sensor; oxygenSaturation is OxS(T, S), currentSlope the
// time derivative of the current (uA/s).
double Oxygen(const OXY_COEFF& coeff, double pressure, double temperature, double current,
              double oxygenTemperature, double oxygenSaturation, double currentSlope);

// Oxygen (ml/l) of the membrane voltage sensor; voltageSlope is dV/dt (V/s).
double OxygenTDW(const OXY_COEFF& coeff, double pressure, double temperature, double volts,
                 double oxygenSaturation, double voltageSlope);
