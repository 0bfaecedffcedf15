// A generated CTD cast as a converted data file (.cnv): the instrument goes down to a
// chosen pressure and comes back up, rolling with the ship's heave; temperature and
// salinity follow a mixed layer over a thermocline and halocline; the scans where heave
// makes the instrument go back up on its way down are marked bad in the flag column.
// The data are made up, never measured: they exist to show and test the processing.
#pragma once

#include <string>

namespace castflow::sample {

struct CastOptions {
  int station = 1;             // varies the profile a little from cast to cast
  double max_pressure = 500.0; // decibars at the turn of the cast
  double scan_rate = 24.0;     // scans per second
  double descent_rate = 0.8;   // m/s on the way down
  double ascent_rate = 1.0;    // m/s on the way up
  double heave = 1.2;          // decibars of heave amplitude
  double latitude = 45.0;      // degrees, for depth
  // Optional parts of a cast, for the loop editing module (all off by default):
  double soak_seconds = 0.0;   // a surface soak at soak_pressure before the descent
  double soak_pressure = 10.0; // decibars
  int bottle_stops = 0;        // stops on the way up, evenly spaced
  double bottle_stop_seconds = 30.0;
  bool clear_flags = false;    // a flag column of 0 only (no reversal marked)
};

// Writes the cast to `path` (through a temporary file in the same folder); false with the
// reason in `error` when the file cannot be written.
bool WriteSampleCast(const std::string& path, const CastOptions& options, std::string* error);

// Columns of the generated file, in order.
inline constexpr const char* kSampleColumns[] = {"scan", "timeS", "prDM", "depSM", "t090C", "c0S/m", "sal00", "flag"};

}  // namespace castflow::sample
