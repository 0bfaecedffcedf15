/*
 * Converts sensor voltages, frequencies and words into physical values by applying the shared
 * calibration functions and then a correction or a combination of two channels. The functions keep
 * no state. The suspended sediment ones all start from SuspSedOpticalTrans and give kBadValue
 * where a logarithm or a division would have no meaning.
 */
#include "engines/RawDecodeCore/converter_equations.h"

#include <algorithm>
#include <cmath>

#include "platform/equation/seawater.h"

namespace castflow::rawdecode {

namespace {
constexpr double kLisstPath = 0.05;  // metres
}

// Rounds to the nearest hundred: 349 gives 3 and 350 gives 4.
double HBBottlesClosed(double frequency) { return frequency > 0.0 ? std::floor(frequency / 100.0 + 0.5) : 0.0; }

double FluorescT(const LINEAR_COEFF& c, double signalVolts, double rangeVolts) {
  // The range voltage is rounded to a power of ten from 0 to 3: 1.6 V gives 2, so the reading is
  // divided by 100.
  const int range = std::clamp(static_cast<int>(std::lround(rangeVolts)), 0, 3);
  return LinearSensor(c, signalVolts) / std::pow(10.0, range);
}

double IowOxygen(const POLY_COEFF& oxygen, const LINEAR_COEFF& temperature, double oxygenVolts,
                 double temperatureVolts) {
  const double t = LinearSensor(temperature, temperatureVolts);
  // Adds 2 percent per degree above 20: the factor is 1.1 at 25.
  return UserPoly(oxygen, oxygenVolts) * (1.0 + 0.02 * (t - 20.0));
}

double IowSndVel(const POLY_COEFF& c, double frequency) { return UserPoly(c, frequency); }

double SLightPar(const PAR_COEFF& c, int word, double degrees) {
  const double volts = word * 5.0 / 4095.0;
  const double level = std::cos(degrees * 3.141592653589793 / 180.0);
  const double par = LightPar(c, volts);
  // The bad value marker must be returned before the division, which would turn it into an
  // ordinary-looking number.
  if (IsBadValue(par) || level == 0.0) return kBadValue;
  return par / level;
}

// Subtracts in volts, so the calibration is applied once, to the difference; ScufaCC calibrates
// each channel first.
double Diffusion(const LINEAR_COEFF& c, double volts1, double volts0) { return LinearSensor(c, volts1 - volts0); }

double ScufaCC(const LINEAR_COEFF& fluorescence, const LINEAR_COEFF& turbidity, double turbidityVolts,
               double fluorescenceVolts) {
  return LinearSensor(fluorescence, fluorescenceVolts) - LinearSensor(turbidity, turbidityVolts);
}

double MethaneConc(const POLY_COEFF& c, const LINEAR_COEFF& temperature, double concentrationVolts,
                   double temperatureVolts) {
  const double t = LinearSensor(temperature, temperatureVolts);
  // Takes off 1 percent per degree above 20: the factor is 0.95 at 25.
  return UserPoly(c, concentrationVolts) * (1.0 - 0.01 * (t - 20.0));
}

double SuspSedOpticalTrans(const LINEAR_COEFF& c, double volts) { return LinearSensor(c, volts); }

double SuspSedBeamC(const LINEAR_COEFF& c, double volts) {
  const double tr = SuspSedOpticalTrans(c, volts);
  // A transmission of 0.5 gives 0.693 / 0.05, about 13.9 per metre.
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
  // A transmission of 1 would make the attenuation 0 and the last division impossible; the negated
  // test also catches NaN.
  if (!(tr > 0.0 && tr < 1.0)) return kBadValue;
  const double attenuation = -std::log(tr) / kLisstPath;  // 1/m
  const double volumeFraction = LinearSensor(volume, volumeVolts) * 1e-6 / tr;
  // With transmission 0.5 and volume reading 100, the fraction is 0.0002 and the attenuation
  // 13.86, giving about 43 um.
  return 1.5 * volumeFraction / (attenuation / 2.0) * 1e6;  // um
}

}  // namespace castflow::rawdecode
