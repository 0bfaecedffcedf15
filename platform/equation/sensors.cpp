// Sensor calibration equations.
#include "platform/equation/sensors.h"

#include <algorithm>
#include <cmath>

#include "platform/equation/seawater.h"

using castflow::kBadValue;

namespace {
// Divisor of the logarithm in both SuspSedBeamC and SuspSedSauterMeanDiameter, so the attenuations
// behind the two results refer to the same path.
constexpr double kLisstPath = 0.05;  // metres
}  // namespace

double Temp90(const TEMP_COEFF& coeff, double frequency) {
  // The negated comparisons reject NaN as well as zero and negative values, so the logarithm gets
  // a positive ratio.
  if (!(frequency > 0.0) || !(coeff.f0 > 0.0)) return kBadValue;
  const double x = std::log(coeff.f0 / frequency);
  const double inverse = ((coeff.j * x + coeff.i) * x + coeff.h) * x + coeff.g;
  if (inverse == 0.0) return kBadValue;
  // Slope and offset act on degrees Celsius, after the step down from kelvin. At a frequency equal
  // to f0 the logarithm is 0, so the kelvin value is 1 / g.
  return coeff.slope * (1.0 / inverse - 273.15) + coeff.offset;
}

double Temp68(const TEMP_COEFF& coeff, double frequency, int instrumentType) {
  // For these types a reading of 768000 is a count standing for 3000 Hz.
  const bool count = instrumentType == 2500 || instrumentType == 2501 || instrumentType == 2503;
  const double t90 = Temp90(coeff, count ? frequency / 256.0 : frequency);
  // The bad value passes through unscaled, since multiplying it would turn it into another number.
  // Slope and offset were already applied on the ITS-90 scale.
  return castflow::IsBadValue(t90) ? t90 : t90 * castflow::kIpts68PerIts90;
}

double Conductivity(const COND_COEFF& coeff, double frequency, double temperature, double pressure,
                    int /*instrumentType*/) {
  const double f = frequency / 1000.0;
  const double divisor = 10.0 * (1.0 + coeff.ctcor * temperature + coeff.cpcor * pressure);
  if (divisor == 0.0) return kBadValue;
  // With f * f taken out there is no linear term: for f = 2 this is g + 4h + 8i + 16j.
  const double polynomial = coeff.g + f * f * (coeff.h + f * (coeff.i + f * coeff.j));
  return coeff.slope * (polynomial / divisor) + coeff.offset;
}

double QuartzPressure(const PRESS_QUARTZ_COEFF& coeff, double frequency, double sensorTemperature) {
  if (!(frequency > 0.0)) return kBadValue;
  const double u = sensorTemperature;
  const double period = 1.0e6 / frequency;
  const double c = (coeff.c3 * u + coeff.c2) * u + coeff.c1;
  const double d = coeff.d2 * u + coeff.d1;
  const double t0 = (((coeff.t5 * u + coeff.t4) * u + coeff.t3) * u + coeff.t2) * u + coeff.t1;
  // r is 0 when the period equals t0, which makes psia 0; a longer period gives a positive r.
  const double r = 1.0 - (t0 * t0) / (period * period);
  const double psia = c * r * (1.0 - d * r);
  // 14.7 comes off before the slope, so the slope scales pressure above the atmosphere, while the
  // offset is in decibars. With slope 1 and offset 0, 114.7 psia gives 68.94759.
  return coeff.slope * (psia - 14.7) * castflow::kDecibarsPerPsi + coeff.offset;
}

double StrainGaugePressure(const PRESS_STRAIN_COEFF& coeff, double counts, double sensorTemperature) {
  const double t = sensorTemperature;
  const double x = counts - ((coeff.ptca2 * t + coeff.ptca1) * t + coeff.ptca0);
  const double divisor = (coeff.ptcb2 * t + coeff.ptcb1) * t + coeff.ptcb0;
  // Rescales the zero-corrected counts to the span at 0 deg C, where the divisor equals ptcb0 and
  // n is x.
  const double n = divisor != 0.0 ? x * coeff.ptcb0 / divisor : x;
  const double psi = (coeff.pa2 * n + coeff.pa1) * n + coeff.pa0;
  // Unlike QuartzPressure, no atmosphere is subtracted here.
  return psi * castflow::kDecibarsPerPsi + coeff.offset;
}

double LinearSensor(const LINEAR_COEFF& coeff, double volts) { return coeff.slope * volts + coeff.offset; }

double UserPoly(const POLY_COEFF& coeff, double volts) {
  return ((coeff.a3 * volts + coeff.a2) * volts + coeff.a1) * volts + coeff.a0;
}

double Altimeter(const ALTIMETER_COEFF& coeff, double volts) {
  if (coeff.scale == 0.0) return kBadValue;
  return 300.0 * volts / coeff.scale + coeff.offset;
}

double Transmission(const TRANSMISSOMETER_COEFF& coeff, double volts) { return coeff.m * volts + coeff.b; }

double BeamAttenuation(const TRANSMISSOMETER_COEFF& coeff, double volts) {
  const double transmission = Transmission(coeff, volts);
  if (!(transmission > 0.0) || coeff.pathLength == 0.0) return kBadValue;
  // Transmission is in percent, hence the 100: 80 % over 0.25 m gives 0.2231 / 0.25, about 0.893
  // per metre. Readings above 100 % come out negative.
  return -std::log(transmission / 100.0) / coeff.pathLength;
}

double WETBeamAttn(const BEAM_COEFF& coeff, double volts) {
  const double span = coeff.vref - coeff.vdark;
  if (span == 0.0 || coeff.pathLength == 0.0) return kBadValue;
  // 0 at the dark voltage and 1 at the reference, where the attenuation is 0.
  const double fraction = (volts - coeff.vdark) / span;
  if (!(fraction > 0.0)) return kBadValue;
  return -std::log(fraction) / coeff.pathLength;
}

double LightPar(const PAR_COEFF& coeff, double volts) {
  if (coeff.m == 0.0 || coeff.calibrationConstant == 0.0) return kBadValue;
  return coeff.multiplier * 1.0e9 * std::pow(10.0, (volts - coeff.b) / coeff.m) / coeff.calibrationConstant +
         coeff.offset;
}

double pH(const PH_COEFF& coeff, double volts, double temperature) {
  const double nernst = 1.98416e-4 * (temperature + 273.15) * coeff.slope;
  // Zero when the slope is 0 or the temperature is -273.15. At 25 deg C with slope 1 the step is
  // about 0.0592 V per pH unit.
  if (nernst == 0.0) return kBadValue;
  return 7.0 + (volts - coeff.offset) / nernst;
}

// Rounds to the nearest hundred: 349 Hz counts as 3, 350 Hz as 4. Zero, negative and NaN
// frequencies give 0 rather than the bad value.
double HBBottlesClosed(double frequency) { return frequency > 0.0 ? std::floor(frequency / 100.0 + 0.5) : 0.0; }

double FluorescT(const LINEAR_COEFF& c, double signalVolts, double rangeVolts) {
  // The clamp keeps the gain within 1 to 1000: -0.7 V selects 0, 2.4 V selects 2, and 4.6 V
  // selects 3.
  const int range = std::clamp(static_cast<int>(std::lround(rangeVolts)), 0, 3);
  return LinearSensor(c, signalVolts) / std::pow(10.0, range);
}

double IowOxygen(const POLY_COEFF& oxygen, const LINEAR_COEFF& temperature, double oxygenVolts,
                 double temperatureVolts) {
  const double t = LinearSensor(temperature, temperatureVolts);
  // The factor is 1 at 20 deg C and 1.1 at 25.
  return UserPoly(oxygen, oxygenVolts) * (1.0 + 0.02 * (t - 20.0));
}

double IowSndVel(const POLY_COEFF& c, double frequency) { return UserPoly(c, frequency); }

double SLightPar(const PAR_COEFF& c, int word, double degrees) {
  const double volts = word * 5.0 / 4095.0;
  const double level = std::cos(degrees * 3.141592653589793 / 180.0);
  const double par = LightPar(c, volts);
  // cos(90 deg) is about 6e-17, not 0: a sensor lying on its side has no level to refer to.
  if (castflow::IsBadValue(par) || std::fabs(level) < 1e-9) return kBadValue;
  // A tilt of 60 degrees has level 0.5 and doubles the reading.
  return par / level;
}

// Subtracting before calibrating applies the offset once and cancels a shift common to both
// channels.
double Diffusion(const LINEAR_COEFF& c, double volts1, double volts0) { return LinearSensor(c, volts1 - volts0); }

double ScufaCC(const LINEAR_COEFF& fluorescence, const LINEAR_COEFF& turbidity, double turbidityVolts,
               double fluorescenceVolts) {
  // The voltages arrive turbidity first, the reverse of the coefficient records.
  return LinearSensor(fluorescence, fluorescenceVolts) - LinearSensor(turbidity, turbidityVolts);
}

double MethaneConc(const POLY_COEFF& c, const LINEAR_COEFF& temperature, double concentrationVolts,
                   double temperatureVolts) {
  const double t = LinearSensor(temperature, temperatureVolts);
  return UserPoly(c, concentrationVolts) * (1.0 - 0.01 * (t - 20.0));
}

double SuspSedOpticalTrans(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }

double SuspSedBeamC(const LINEAR_COEFF& c, double volts) {
  // This transmission is a fraction, so unlike BeamAttenuation there is no division by 100.
  const double tr = SuspSedOpticalTrans(c, volts);
  return tr > 0.0 ? -std::log(tr) / kLisstPath : kBadValue;
}

double SuspSedTotalVolConc(const LINEAR_COEFF& volume, const LINEAR_COEFF& transmission, double volumeVolts,
                           double transmissionVolts) {
  const double tr = SuspSedOpticalTrans(transmission, transmissionVolts);
  return tr > 0.0 ? LinearSensor(volume, volumeVolts) / tr : kBadValue;
}

double SuspSedSauterMeanDiameter(const LINEAR_COEFF& volume, const LINEAR_COEFF& transmission, double volumeVolts,
                                 double transmissionVolts) {
  // Sauter diameter = 1.5 * volume concentration / projected area concentration, the
  // area following from the attenuation: c = area / 2 over the path.
  const double tr = SuspSedOpticalTrans(transmission, transmissionVolts);
  // A transmission of 1 would give zero attenuation and a division by zero below; above 1 the
  // diameter would turn negative.
  if (!(tr > 0.0 && tr < 1.0)) return kBadValue;
  const double attenuation = -std::log(tr) / kLisstPath;  // 1/m
  // The 1e-6 turns ul/l into a volume fraction. A reading of 90 at transmission 0.9 gives 1e-4;
  // with attenuation 2.107 the diameter is 1.5e-4 / 1.0536 m, about 142 um.
  const double volumeFraction = LinearSensor(volume, volumeVolts) * 1e-6 / tr;
  return 1.5 * volumeFraction / (attenuation / 2.0) * 1e6;  // um
}
