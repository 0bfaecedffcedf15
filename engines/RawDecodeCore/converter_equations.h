// Calibration equations of the auxiliary sensors the converter reads that the equation
// library does not carry. Each takes the sensor's coefficient set from the instrument
// configuration (platform/rigsetup/coefficients.h) and its raw channel values.
#pragma once

#include "platform/rigsetup/coefficients.h"

namespace castflow::rawdecode {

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

}  // namespace castflow::rawdecode
