// Sensor calibration equations: raw frequencies, counts and voltages to engineering
// units. Each coefficient record names the coefficients of the published calibration
// form it belongs to; the instrument configuration fills them from a .con file.
//
// Results: temperature in deg C, conductivity in S/m, pressure in decibars. A raw value
// the form cannot take (a frequency of 0 or below, a zero divisor) gives the bad value
// -9.990e-29.
#pragma once

// Frequency temperature sensor, ITS-90 calibration:
// T90 = 1 / (g + h ln(f0/f) + i ln^2(f0/f) + j ln^3(f0/f)) - 273.15, then slope * T90 + offset.
struct TEMP_COEFF {
  double g = 0.0, h = 0.0, i = 0.0, j = 0.0;
  double f0 = 1000.0;  // reference frequency, Hz
  double slope = 1.0, offset = 0.0;
};
// Temperature on the IPTS-68 scale (the ITS-90 result * 1.00024) of the temperature
// channel's reading: a frequency in Hz, except for instrument types 2500, 2501 and 2503,
// whose temperature channel is a 24-bit count of 1/256 Hz (the frequency times 256).
double Temp68(const TEMP_COEFF& coeff, double frequency, int instrumentType = 0);
// The same on the ITS-90 scale.
double Temp90(const TEMP_COEFF& coeff, double frequency);

// Frequency conductivity sensor, f in kHz:
// C = (g + h f^2 + i f^3 + j f^4) / (10 (1 + ctcor t + cpcor p)) S/m, then slope * C + offset.
struct COND_COEFF {
  double g = 0.0, h = 0.0, i = 0.0, j = 0.0;
  double ctcor = 3.25e-6;   // cell thermal expansion, 1/deg C
  double cpcor = -9.57e-8;  // cell compressibility, 1/dbar
  double slope = 1.0, offset = 0.0;
};
// Conductivity (S/m) of a frequency in Hz at temperature (deg C) and pressure (dbar).
double Conductivity(const COND_COEFF& coeff, double frequency, double temperature, double pressure,
                    int instrumentType = 0);

// Quartz resonator pressure sensor. With tau = 1e6 / f (period in microseconds) and U the
// sensor temperature (deg C): C = c1 + c2 U + c3 U^2, D = d1 + d2 U,
// T0 = t1 + t2 U + t3 U^2 + t4 U^3 + t5 U^4, r = 1 - T0^2 / tau^2,
// P = C r (1 - D r) psia; the result is slope * (P - 14.7) * 0.6894759 + offset decibars.
struct PRESS_QUARTZ_COEFF {
  double c1 = 0.0, c2 = 0.0, c3 = 0.0;
  double d1 = 0.0, d2 = 0.0;
  double t1 = 0.0, t2 = 0.0, t3 = 0.0, t4 = 0.0, t5 = 0.0;
  double slope = 1.0, offset = 0.0;
};
double QuartzPressure(const PRESS_QUARTZ_COEFF& coeff, double frequency, double sensorTemperature);

// Strain-gauge pressure sensor from counts, temperature compensated (t in deg C):
// x = counts - (ptca0 + ptca1 t + ptca2 t^2); n = x ptcb0 / (ptcb0 + ptcb1 t + ptcb2 t^2)
// (n = x when that divisor is 0); P = pa0 + pa1 n + pa2 n^2 psi above the atmosphere;
// the result is P * 0.6894759 + offset decibars.
struct PRESS_STRAIN_COEFF {
  double pa0 = 0.0, pa1 = 0.0, pa2 = 0.0;
  double ptca0 = 0.0, ptca1 = 0.0, ptca2 = 0.0;
  double ptcb0 = 0.0, ptcb1 = 0.0, ptcb2 = 0.0;
  double offset = 0.0;
};
double StrainGaugePressure(const PRESS_STRAIN_COEFF& coeff, double counts, double sensorTemperature);

// Linear voltage sensor: slope * V + offset.
struct LINEAR_COEFF {
  double slope = 1.0, offset = 0.0;
};
double LinearSensor(const LINEAR_COEFF& coeff, double volts);

// Polynomial voltage sensor (the user polynomial): a0 + a1 V + a2 V^2 + a3 V^3.
struct POLY_COEFF {
  double a0 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
};
double UserPoly(const POLY_COEFF& coeff, double volts);

// Acoustic altimeter: 300 V / scale + offset metres.
struct ALTIMETER_COEFF {
  double scale = 15.0, offset = 0.0;
};
double Altimeter(const ALTIMETER_COEFF& coeff, double volts);

// Transmissometer: transmission (%) = m V + b; beam attenuation (1/m)
// = -ln(transmission / 100) / pathLength (bad for a transmission of 0 or below).
struct TRANSMISSOMETER_COEFF {
  double m = 1.0, b = 0.0;
  double pathLength = 0.25;  // metres
};
double Transmission(const TRANSMISSOMETER_COEFF& coeff, double volts);
double BeamAttenuation(const TRANSMISSOMETER_COEFF& coeff, double volts);

// Beam attenuation from a dark and a clean-water reference voltage:
// -ln((V - vdark) / (vref - vdark)) / pathLength.
struct BEAM_COEFF {
  double vdark = 0.0, vref = 5.0;
  double pathLength = 0.25;  // metres
};
double WETBeamAttn(const BEAM_COEFF& coeff, double volts);

// Logarithmic irradiance (PAR) sensor:
// multiplier * 1e9 * 10^((V - b) / m) / calibrationConstant + offset.
struct PAR_COEFF {
  double m = 1.0, b = 0.0;
  double calibrationConstant = 1.0;
  double multiplier = 1.0;
  double offset = 0.0;
};
double LightPar(const PAR_COEFF& coeff, double volts);

// Glass-electrode pH sensor (Nernst slope 1.98416e-4 * (T + 273.15) volts per pH unit):
// pH = 7 + (V - offset) / (1.98416e-4 * (T + 273.15) * slope); offset is the voltage at pH 7.
struct PH_COEFF {
  double slope = 1.0, offset = 2.5;
};
double pH(const PH_COEFF& coeff, double volts, double temperature);

// Voltage sensors whose calibration is a straight line in the voltage: fluorometers,
// optical backscatter and turbidity meters, redox potential and the like.
inline double FluorescC(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double FluorescChMini(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double FluorescCUVA(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double FluorescS(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double FluorescSP(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double FluorescTAu(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double Haardt(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double SeapointRhoda(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double WetlabCDOM(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double ScufaFL(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double ScufaOBS(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double OpBs(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double OpBs3plus(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double NephChelsea(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double OxRP(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double Zaps(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }
inline double MethaneTemp(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }

// Auxiliary sensors whose calibration combines channels or corrects the calibrated value.

// Bottle counter of the HB rosette: its output frequency steps by 100 Hz per bottle
// closed, from 0 Hz with none.
double HBBottlesClosed(double frequency);

// Turner fluorometer with a range channel: the calibrated signal divided by the gain the
// range voltage selects (about 0, 1, 2 or 3 V for gains 1, 10, 100 and 1000).
double FluorescT(const LINEAR_COEFF& c, double signalVolts, double rangeVolts);

// Oxygen sensor of the IOW probe: polynomial in the sensor voltage, corrected to 20 deg C
// with the membrane temperature (linear in its voltage) at 2 % per degree.
double IowOxygen(const POLY_COEFF& oxygen, const LINEAR_COEFF& temperature, double oxygenVolts,
                 double temperatureVolts);

// Sound velocity of the IOW probe: polynomial in its frequency, m/s.
double IowSndVel(const POLY_COEFF& c, double frequency);

// Surface PAR from the 12-bit word carried after the scan (5 V full scale), through the
// sensor's PAR calibration. degrees (the cpar parameter) is the sensor's tilt from the
// vertical: the reading is referred to a level sensor by cos(degrees).
double SLightPar(const PAR_COEFF& c, int word, double degrees);

// Diffusion sensor: the difference of its two channels, calibrated linearly.
double Diffusion(const LINEAR_COEFF& c, double volts1, double volts0);

// Scufa corrected chlorophyll: the calibrated fluorescence less the calibrated turbidity
// reading, which the optics also see.
double ScufaCC(const LINEAR_COEFF& fluorescence, const LINEAR_COEFF& turbidity, double turbidityVolts,
               double fluorescenceVolts);

// Methane sensor: polynomial in the concentration voltage, compensated linearly for the
// sensor temperature at 1 % per degree from 20 deg C.
double MethaneConc(const POLY_COEFF& c, const LINEAR_COEFF& temperature, double concentrationVolts,
                   double temperatureVolts);

// LISST particle sensor, path 0.05 m: optical transmission (fraction), beam attenuation
// (1/m), total volume concentration corrected for transmission (ul/l) and Sauter mean
// diameter (um) from both.
double SuspSedOpticalTrans(const LINEAR_COEFF& c, double volts);
double SuspSedBeamC(const LINEAR_COEFF& c, double volts);
double SuspSedTotalVolConc(const LINEAR_COEFF& volume, const LINEAR_COEFF& transmission, double volumeVolts,
                           double transmissionVolts);
double SuspSedSauterMeanDiameter(const LINEAR_COEFF& volume, const LINEAR_COEFF& transmission, double volumeVolts,
                                 double transmissionVolts);
