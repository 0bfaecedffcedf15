// The bottle lines of the .btl: column heads once, then per bottle its averages,
// standard deviations and, when asked for, minimums and maximums.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engines/BottleTallyCore/bottle_tally_run.h"
#include "engines/BottleTallyCore/bottle_values.h"
#include "framework/cnv/header_numbers.h"
#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"
#include "platform/calendar/time_helpers.h"

namespace castflow::bottletally {

namespace {

constexpr std::size_t kColumnWidth = 11;

// Text that fills the width or exceeds it is returned whole, never cut, so a long name pushes the
// rest of its line to the right.
std::string RightAligned(const std::string& text, std::size_t width = kColumnWidth) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// The format follows the calc id and unit of the variable, so a column's mean, deviation and
// extremes are all formatted alike.
void AppendValue(std::string& line, const VARIABLE& v, double value) {
  char text[kValueTextCapacity];
  GetFormatStr(v.calcId, v.units, value, text);
  line += text;
}

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF.
std::string HeadName(const char* name) {
  std::string text = name;
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return RightAligned(text);
}

// The fixed heads are 22 characters wide, or 33 with serial numbers. LeadingPart and the blanks in
// WriteBottle must keep to the same widths, and derived variables come before averaged columns in
// both places.
void WriteColumnHeads(Run& run) {
  const bool serials = run.serials.Present();
  std::string first = serials ? "    Bottle     Bottle        Date" : "    Bottle        Date";
  std::string second = serials ? "  Position       S/N         Time" : "  Position        Time";
  for (const VARIABLE& v : run.derived) first += HeadName(v.name);
  for (int c : run.chosen) first += HeadName(run.columns[c].name);
  second += Blanks(kColumnWidth * (run.derived.size() + run.chosen.size()));
  run.out->WriteLine(first);
  run.out->WriteLine(second);
}

// Position, serial number and date of the average line, and the time of the standard
// deviation line: from the bottle log's line of this bottle (by its own number, the
// bottles-fired count of its scans), else the bottle's number and the time of its last scan.
void LeadingPart(const Run& run, std::string* lead, std::string* time) {
  // Without serial numbers the lead is 7 + 4 + 11 = 22 characters (position, gap, date as "Jan 05
  // 2020"); with them it is 7 + 3 + 11 + 1 + 11 = 33.
  const bool serials = run.serials.Present();
  auto position_part = [&](long position) {
    return RightAligned(std::to_string(position), 7) +
           (serials ? "   " + RightAligned(run.serials.Of(position)) + " " : std::string("    "));
  };
  LogFiring firing;
  if (run.log.IsOpen() && run.log.FiringOf(run.bottle_number, &firing)) {
    *lead = position_part(firing.position) + firing.month + " " + TwoDigits(firing.day) + " " + firing.year;
    *time = firing.time;
    return;
  }
  std::tm when{};
  // Scan 1 falls on the start time itself, hence the - 1: last scan 241 at an interval of 0.5 adds
  // 240 * 0.5 = 120.
  AddTime(&when, &run.start_time, static_cast<double>(run.last_scan_number - 1) * run.interval);
  *lead = position_part(run.bottle_number) + MonthAbbreviation(when.tm_mon) + " " + TwoDigits(when.tm_mday) + " " +
          std::to_string(when.tm_year + 1900);
  *time = "   " + TwoDigits(when.tm_hour) + ":" + TwoDigits(when.tm_min) + ":" + TwoDigits(when.tm_sec);
}

// A column's average in the equations' units; 0 for a column the input does not have.
double Average(const Run& run, int column, void (*to_equation_unit)(int, double*)) {
  // The test must come first, since -1 would index outside stats. The 0 returned looks like a real
  // average, which is why BottleInputs also carries flags for the secondary sensors.
  if (column < 0) return 0.0;
  double value = run.stats[column].Mean();
  if (to_equation_unit != nullptr) to_equation_unit(run.columns[column].units, &value);
  return value;
}

BottleInputs BottleAverages(const Run& run) {
  const ColumnRoles& r = run.roles;
  BottleInputs in;
  in.instrument_type = run.cfg.instrumentType;
  in.has_secondary_temperature = r.temperature[1] >= 0;
  in.has_secondary_conductivity = r.conductivity[1] >= 0;

  in.P = Average(run, r.pressure, nullptr);
  // The bad value is kept out of the multiplication, which would turn it into a different number
  // that later checks could miss.
  if (r.pressure >= 0 && run.columns[r.pressure].units == 48 && !IsBadValue(in.P)) in.P *= kDecibarsPerPsi;
  const double tp = Average(run, r.temperature[0], GetTempM);
  const double ts = Average(run, r.temperature[1], GetTempM);
  const double cp = Average(run, r.conductivity[0], GetCondSM);
  const double cs = Average(run, r.conductivity[1], GetCondSM);
  // The choice goes by which column exists, not by whether its average is good: a bad primary
  // average is not replaced by the secondary one.
  in.T = r.temperature[0] >= 0 ? tp : ts;
  in.T2 = ts;
  in.C2 = cs;
  // Any conductivity column takes precedence over a salinity column, even if the computed salinity
  // turns out bad.
  if (r.conductivity[0] >= 0 || r.conductivity[1] >= 0) {
    const double c = r.conductivity[0] >= 0 ? cp : cs;
    in.S = IsBadValue(c) || IsBadValue(in.T) || IsBadValue(in.P) ? kBadValue : Salinity(c, in.T, in.P);
  } else {
    in.S = Average(run, r.Salinity(), nullptr);
  }
  return in;
}

double DerivedOf(const Run& run, const VARIABLE& v, const BottleInputs& in) {
  const int index = OxygenBufferIndex(v.calcId, v.ordinal);
  if (index < 0) return DerivedValue(v, in, nullptr, nullptr);
  const OxygenBuffer& buffer = run.oxygen[index];
  OxygenSeries series;
  series.signal = buffer.signal.data();
  series.temperature = v.calcId == 51 ? buffer.temperature.data() : nullptr;
  // A bottle of 36 scans gives 36, one of 2000 gives 1439. The count does not come from the
  // vectors, so the buffers in use must hold at least that many values.
  series.count = static_cast<int>(std::min<long>(run.bottle_scans, kOxygenScans));
  series.interval = run.interval;
  return DerivedValue(v, in, &series, &run.coeff.oxygen[index]);
}

}  // namespace

// The index serves both run.oxygen and coeff.oxygen, so the two must share one order: calc id 55
// with ordinal 1 gives 3. For other ordinals the result is -1, and DerivedOf then passes no
// series.
int OxygenBufferIndex(int calcId, int ordinal) {
  if (ordinal != 0 && ordinal != 1) return -1;
  if (calcId == 51) return ordinal;
  if (calcId == 55) return 2 + ordinal;
  return -1;
}

// An empty bottle returns before the heads are written, so they wait for the first bottle with
// scans. The statistics and oxygen buffers are read throughout and must stay untouched until the
// last line is out.
void WriteBottle(Run& run) {
  if (run.bottle_scans == 0) return;
  if (!run.heads_written) {
    WriteColumnHeads(run);
    run.heads_written = true;
  }
  const BottleInputs in = BottleAverages(run);
  std::string lead, time;
  LeadingPart(run, &lead, &time);
  const bool serials = run.serials.Present();
  const std::size_t derived_blanks = kColumnWidth * run.derived.size();

  std::string line = lead;
  for (const VARIABLE& v : run.derived) AppendValue(line, v, DerivedOf(run, v, in));
  for (int c : run.chosen) AppendValue(line, run.columns[c], run.stats[c].Mean());
  run.out->WriteLine(line + " (avg)");

  // Derived variables have no deviation, so their columns stay blank: with two of them and no
  // serial numbers, 11 + 11 + 22 = 44 characters precede the first value.
  line = Blanks(serials ? 22 : 11) + RightAligned(time) + Blanks(derived_blanks);
  for (int c : run.chosen) AppendValue(line, run.columns[c], run.stats[c].StandardDeviation());
  run.out->WriteLine(line + " (sdev)");

  if (run.min_max) {
    const std::string blank_lead = Blanks((serials ? 33 : 22) + derived_blanks);
    line = blank_lead;
    for (int c : run.chosen) AppendValue(line, run.columns[c], run.stats[c].Minimum());
    run.out->WriteLine(line + " (min)");
    line = blank_lead;
    for (int c : run.chosen) AppendValue(line, run.columns[c], run.stats[c].Maximum());
    run.out->WriteLine(line + " (max)");
  }

  // All input columns are reset, not just the chosen ones, because the equations also draw on
  // columns that are not printed. Zeroing bottle_scans makes a repeated call write nothing.
  for (ColumnStats& s : run.stats) s.Reset();
  run.bottle_scans = 0;
}

}  // namespace castflow::bottletally
