/*
 * Builds a synthetic cast scan by scan and writes it as one text file, header first. Each scan
 * gets a pressure from its time (soak, descent or way up), then temperature and salinity from that
 * pressure, then conductivity and depth from those. All rows are kept in memory because the
 * header, with the scan count and each column's span, comes before the data. Noise is seeded by
 * the station and drawn in a fixed order, so the same options give the same rows.
 */
#include "tools/sample_cast/sample_cast.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/cnv/reserved_lines.h"
#include "framework/variables/variable_functions.h"
#include "platform/equation/seawater.h"

namespace castflow::sample {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHeavePeriod = 8.0;  // seconds
constexpr int kColumns = 8;

// Entry j describes kSampleColumns[j] and value j of a data row, so the three must keep the same
// order and length.
struct Column {
  const char* long_name;
  int calc_id;
  int unit_id;
};

// Calc and unit ids as the variable table gives them for the short names of kSampleColumns.
const Column kColumnInfo[kColumns] = {
    {"Scan Count", 72, -1},
    {"Time, Elapsed [seconds]", 84, 52},
    {"Pressure, Digiquartz [db]", 65, 3},
    {"Depth [salt water, m]", 17, 31},
    {"Temperature [ITS-90, deg C]", 81, 6},
    {"Conductivity [S/m]", 12, 4},
    {"Salinity, Practical [PSU]", 70, 1},
    {"flag", 20, -1},
};

// A small repeatable noise source (linear congruential), so every run gives the same file.
class Noise {
 public:
  explicit Noise(unsigned seed) : state_(seed * 2654435761u + 1u) {}
  double Next() {  // uniform in [-1, 1)
    // Unsigned arithmetic wraps, which serves as the generator's modulus.
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 0 to 2^24 - 1; dividing by 2^23 gives [0, 2), and subtracting
    // 1 centres it on zero.
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  unsigned state_;
};

// Temperature (ITS-90) and salinity at a pressure: a warm, fresher mixed layer over a
// thermocline, cold and saltier below.
void Profile(double p, int station, double* t90, double* s) {
  // The layer's lower edge lies at 25, 30 or 35 decibars: station 4 gives 4 % 3 = 1, so 30.
  const double mixed = 25.0 + 5.0 * (station % 3);
  // Near 1 well above the edge, 0.5 at it and near 0 well below, so it blends the warm, fresher
  // layer into the deep water.
  const double step = 0.5 * (1.0 - std::tanh((p - mixed) / 12.0));
  *t90 = 3.5 + 2.5 * std::exp(-p / 400.0) + 11.0 * step + 0.2 * (station % 2);
  *s = 34.9 - 0.25 * std::exp(-p / 300.0) - 1.1 * step;
}

// The soak: lowered from the deck to the soak pressure in the first tenth of it, held
// there, and brought back to the top of the cast in its last tenth.
double SoakPressure(double time, double soak, double soakPressure, double top) {
  // With a soak of 100 s the ramp is 10 s: down until 10 s, held until 90 s, then back to the top
  // at 100 s. A soak of 0 would divide by zero here, but then no scan has a negative cast time and
  // this is not called.
  const double ramp = 0.1 * soak;
  if (time < ramp) return soakPressure * time / ramp;
  if (time < soak - ramp) return soakPressure;
  return soakPressure + (top - soakPressure) * (time - (soak - ramp)) / ramp;
}

// The way up, `stops` times held for stop_seconds at evenly spaced pressures.
double UpcastPressure(double t, const CastOptions& o, double top, int stops, double stopSeconds) {
  const double span = o.max_pressure - top;
  double p = o.max_pressure;
  for (int k = 1; k <= stops; ++k) {
    // Dividing by stops + 1 keeps stops off both ends: from 500 to 1 with two stops, they fall at
    // about 333.7 and 167.3.
    const double stopAt = o.max_pressure - span * k / (stops + 1);
    const double reach = (p - stopAt) / o.ascent_rate;
    if (t < reach) return p - o.ascent_rate * t;
    // t is used up leg by leg, so it always counts from the start of the current climb or stop.
    t -= reach;
    if (t < stopSeconds) return stopAt;
    t -= stopSeconds;
    p = stopAt;
  }
  return p - o.ascent_rate * t;
}

std::string ValueText(int column, double value) {
  char text[castflow::kValueTextCapacity];
  GetFormatStr(kColumnInfo[column].calc_id, kColumnInfo[column].unit_id, value, text);
  return text;
}

}  // namespace

bool WriteSampleCast(const std::string& path, const CastOptions& options, std::string* error) {
  // Written as negated comparisons so that NaN is refused too. The limit of 2 keeps the maximum
  // above the top pressure of 1, so both travel times are positive.
  if (!(options.max_pressure > 2.0) || !(options.scan_rate > 0.0) || !(options.descent_rate > 0.0) ||
      !(options.ascent_rate > 0.0)) {
    *error = "the cast needs a maximum pressure above 2 dbar and rates above 0";
    return false;
  }
  const double dt = 1.0 / options.scan_rate;
  const double top = 1.0;
  const double down_seconds = (options.max_pressure - top) / options.descent_rate;
  const double up_seconds = (options.max_pressure - top) / options.ascent_rate;
  const double soak = std::max(0.0, options.soak_seconds);
  const int stops = std::max(0, options.bottle_stops);
  const double stop_seconds = stops > 0 ? std::max(0.0, options.bottle_stop_seconds) : 0.0;
  const double cast_seconds = down_seconds + up_seconds + stops * stop_seconds;
  // With the default options: 499 / 0.8 = 623.75 s down plus 499 s up, times 24, gives 26946
  // scans. A fractional last scan is cut off.
  const long scans = static_cast<long>((soak + cast_seconds) * options.scan_rate);
  Noise noise(static_cast<unsigned>(options.station));

  std::vector<std::vector<double>> rows;
  rows.reserve(static_cast<std::size_t>(scans));
  double deepest = -1e9;
  for (long i = 0; i < scans; ++i) {
    const double time = i * dt;
    const double cast_time = time - soak;  // negative during the soak
    // Also true during the soak, so the reversal test below checks cast_time as well.
    const bool down = cast_time < down_seconds;
    double p = cast_time < 0.0    ? SoakPressure(time, soak, options.soak_pressure, top)
               : down             ? top + options.descent_rate * cast_time
                                  : UpcastPressure(cast_time - down_seconds, options, top, stops, stop_seconds);
    // Heave fades in from the surface so that the cast starts and ends near it.
    const double heave = options.heave * std::min(1.0, p / 10.0) * std::sin(2.0 * kPi * time / kHeavePeriod);
    // The floor is applied after heave and noise, so neither can bring the pressure to the surface
    // or above it.
    p = std::max(0.2, p + heave + 0.005 * noise.Next());
    double t90 = 0.0, s = 0.0;
    Profile(p, options.station, &t90, &s);
    t90 += 0.002 * noise.Next();
    s += 0.001 * noise.Next();
    // The salinity relation works on the older IPTS-68 scale, while the file's column stays in
    // ITS-90. Using the noisy t90 and s keeps the three columns consistent with each other.
    const double c = castflow::ConductivityFromSalinity(s, t90 * castflow::kIpts68PerIts90, p);
    const double depth = Depth(1, p, options.latitude);
    // On the way down, a scan shallower than one before it is a pressure reversal: marked bad.
    const bool reversal = !options.clear_flags && cast_time >= 0.0 && down && p < deepest;
    // Soak scans are left out; otherwise a soak at 10 decibars would mark the start of the descent
    // from 1 as reversals.
    if (cast_time >= 0.0) deepest = std::max(deepest, p);
    rows.push_back({static_cast<double>(i + 1), time, p, depth, t90, c, s, reversal ? castflow::kBadValue : 0.0});
  }

  std::vector<double> minimum(kColumns, castflow::kSpanStartMinimum), maximum(kColumns, castflow::kSpanStartMaximum);
  for (const std::vector<double>& row : rows)
    for (int j = 0; j < kColumns - 1; ++j) {
      minimum[j] = std::min(minimum[j], row[j]);
      maximum[j] = std::max(maximum[j], row[j]);
    }
  // The flag column is skipped above and given a span of 0 to 0, so the bad value never enters it.
  minimum[kColumns - 1] = maximum[kColumns - 1] = 0.0;

  std::string text;
  const std::string name = std::filesystem::path(path).filename().string();
  text += "* Castflow Sample Data File: generated, not measured\r\n";
  text += "* FileName = " + name + "\r\n";
  text += "* System UTC = Dec 16 2026 10:00:00\r\n";
  text += "** Station: S" + std::to_string(options.station) + "\r\n";
  text += "# nquan = " + std::to_string(kColumns) + "\r\n";
  text += "# nvalues = " + std::to_string(scans) + "\r\n";
  text += "# units = specified\r\n";
  for (int j = 0; j < kColumns; ++j)
    text += "# name " + std::to_string(j) + " = " + kSampleColumns[j] + ": " + kColumnInfo[j].long_name + "\r\n";
  for (int j = 0; j < kColumns; ++j)
    text += SpanLineText(j, kColumnInfo[j].calc_id, kColumnInfo[j].unit_id, minimum[j], maximum[j]) + "\r\n";
  char interval[32];
  // Six significant digits: 24 scans per second gives 0.0416667. to_chars adds no terminating
  // null, hence the string built from the end pointer.
  const auto printed = std::to_chars(interval, interval + sizeof interval, dt, std::chars_format::general, 6);
  text += "# interval = seconds: " + std::string(interval, printed.ptr) + "\r\n";
  text += "# start_time = Dec 16 2026 10:00:00 [System UTC, first data scan.]\r\n";
  text += "# bad_flag = -9.990e-29\r\n";
  text += "# file_type = ascii\r\n";
  text += "*END*\r\n";
  for (const std::vector<double>& row : rows) {
    // No separator is added here, so the spacing between columns has to come from the formatted
    // text itself.
    for (int j = 0; j < kColumns; ++j) text += ValueText(j, row[j]);
    text += "\r\n";
  }

  const std::filesystem::path target(path);
  // Writing beside the target and renaming at the end means a failed write leaves an existing
  // target untouched.
  const std::filesystem::path temporary = target.string() + ".part";
  // Binary mode, since the text already carries its own \r\n line ends.
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    *error = path + " cannot be opened for writing";
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing flushes buffered data, so a full disk may show up only here. It runs even after a
  // short write, so the file is closed before it is removed.
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(temporary, ec);
    *error = path + " could not be written";
    return false;
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    *error = path + " could not be written";
    return false;
  }
  return true;
}

}  // namespace castflow::sample
