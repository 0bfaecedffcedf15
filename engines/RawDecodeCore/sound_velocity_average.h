// The running average sound velocity (calc id 2): depth over acoustic travel time from
// the surface, stepped through the cast by a time window and a pressure window.
#pragma once

#include "engines/RawDecodeCore/conversion_run.h"

namespace castflow::rawdecode {

// Sets the average up from the column's calc object (minimum pressure, minimum
// salinity, time window in seconds, pressure window in decibars) and its unit id.
void StartSoundVelocityAverage(SoundVelocityAverage& average, const CCalc& calc, int unitId);

// Takes the scan (the run's scan number and interval, temperature, salinity and
// pressure) into one column's average.
void UpdateSoundVelocityAverage(const Run& run, SoundVelocityAverage& average, double T, double S, double P);

}  // namespace castflow::rawdecode
