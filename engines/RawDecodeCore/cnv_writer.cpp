/*
 * Turns one conversion held in Run into the text of the .cnv and .ros files. WriteHeaders comes
 * first: it copies the instrument lines, describes the columns, remembers where the reserved lines
 * stand and sizes the per-column arrays. WriteScan or SkipScan then runs for each scan in file
 * order, because both advance the scan number that the bottle ranges are matched against.
 * PatchInterval and PatchCounts go back to the remembered positions once the interval, the row
 * counts and the spans are known. Either output pointer may be null, and its part is then left
 * out.
 */
#include "engines/RawDecodeCore/cnv_writer.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "engines/CnvFile/date_text.h"
#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/header_path_line.h"
#include "framework/cnv/reserved_lines.h"
#include "engines/RawDecodeCore/header_text.h"
#include "engines/RawDecodeCore/hex_text.h"
#include "engines/RawDecodeCore/raw_input.h"
#include "engines/RawDecodeCore/sensor_lines.h"
#include "engines/RawDecodeCore/sound_velocity_average.h"
#include "engines/RawDecodeCore/variable_calculator.h"
#include "framework/core/suite_version.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/equation/seawater.h"
#include "platform/calendar/time_helpers.h"
#include "platform/quantity/calc_ids.h"
#include "platform/toolbox/file_search.h"

namespace castflow::rawdecode {

namespace {

// Both flag texts are 11 characters wide, like the scan number column, so a row stays aligned when
// the flag is appended without a separator.
constexpr const char* kFlagText = "  0.000e+00";
constexpr const char* kBadFlagText = " -9.990e-29";
// Reserved widths of the lines only known at the end.
constexpr std::size_t kPassedOverWidth = 80;
// ReserveLine and PatchLine must get the same width. The longest fixed text for this line, "none,
// no bottle scan range within the data" with its key, takes 68 characters.
constexpr std::size_t kBottleFileWidth = 80;

// Used for lines that are the same in both files. Lines whose text or column count differs are
// written to each output separately.
void Both(Run& run, const std::string& line) {
  if (run.cnv != nullptr) run.cnv->WriteLine(line);
  if (run.ros != nullptr) run.ros->WriteLine(line);
}

// With a merged header, the .HDR file's own name line names the data file.
std::string FileNameLine(const std::string& line) {
  std::string_view value;
  if (!ValueAfterKey(line, "* FileName =", &value)) return line;
  const std::size_t dot = line.rfind('.');
  // The comparison is case-sensitive and needs .HDR as the very end of the line: "* FileName =
  // A.HDR" becomes "* FileName = A.DAT", while "A.hdr" passes unchanged.
  if (dot == std::string::npos || line.compare(dot, std::string::npos, ".HDR") != 0) return line;
  return line.substr(0, dot) + ".DAT";
}

// Every copied line is an instrument line. One that does not begin with '*' (a '#' line of
// a converted file given as the header source, or a stray one in a raw header) would be
// read as an entry of the new file ahead of the converter's own, and the file refused.
std::string InstrumentLine(const std::string& line) {
  // front() needs a non-empty line; CopyInstrumentLines drops empty ones before calling.
  if (line.front() == '*') return line;
  std::string text = "* " + line;
  if (text.size() > kMaxHeaderLine) text.resize(kMaxHeaderLine);
  return text;
}

void CopyInstrumentLines(Run& run, const RawHeader& source) {
  if (source.lines.empty()) return;
  const std::string& first = source.lines.front();
  // The first line decides for the whole header: unless it has one of these two beginnings, no
  // line is copied.
  if (!StartsWithNoCase(first, "* Tidewell") && !StartsWithNoCase(first, "# nquan = ")) return;
  for (const std::string& line : source.lines) {
    if (line.empty()) continue;
    Both(run, InstrumentLine(run.mergeHeader ? FileNameLine(line) : line));
  }
}

void CopyNavigationFile(Run& run) {
  const int mode = run.settings.navigationMode;
  // Other navigation modes add nothing to the header, and a .NAV file that is absent or cannot be
  // opened is passed over without failing the conversion.
  if (mode != kNavAppendScanAndNav && mode != kNavHeaderAndNav) return;
  // The .cnv path with its last three characters replaced by NAV, in any letter case.
  std::string base = run.cnvPath.size() >= 3 ? run.cnvPath.substr(0, run.cnvPath.size() - 3) : run.cnvPath;
  std::optional<std::string> nav = FindCompanionFile(base + "NAV", ".NAV");
  if (!nav) return;
  RawInput in;
  if (!in.Open(*nav)) return;
  std::string_view line;
  bool first = true;
  // Each line gains "* " in front: cut it so that the header line stays within the limit
  // every .cnv reader holds to.
  while (in.ReadLine(line, kMaxHeaderLine - 2)) {
    // The first line of the .NAV file is not copied, and neither are lines left empty once their
    // line end is trimmed.
    if (first) {
      first = false;
      continue;
    }
    const std::string_view text = TrimLineEnd(line);
    if (!text.empty()) Both(run, "* " + std::string(text));
  }
}

void AddToSpan(Run& run, std::size_t column, double value) {
  // A bad value or an infinity would otherwise become the column's minimum or maximum and hide the
  // range of the real data.
  if (IsBadValue(value) || !std::isfinite(value)) return;
  if (value < run.minimum[column]) run.minimum[column] = value;
  if (value > run.maximum[column]) run.maximum[column] = value;
}

// The bytes go out lowest first whatever the machine's own order: 1.0f, bits 3F800000, is written
// as 00 00 80 3F.
void PutFloat(std::string& row, float value) {
  unsigned char bytes[4];
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  row.append(reinterpret_cast<const char*>(bytes), 4);
}

void PutInt(std::string& row, std::int32_t value) {
  // Shifting the unsigned copy keeps the bit pattern of negative numbers: -2 is written as FE FF
  // FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) row.push_back(static_cast<char>(bits >> (8 * i)));
}

}  // namespace

// The order of the steps is the order of the header lines. A merged header that cannot be read
// ends the call before anything is written to either file.
bool WriteHeaders(Run& run) {
  RawHeader merged;
  const RawHeader* source = &run.rawHeader;
  if (run.mergeHeader) {
    if (!ReadRawHeader(run.hdrPath, &merged)) {
      DisplayErrorText("Error, can't open ", run.hdrPath.c_str());
      return false;
    }
    source = &merged;
  }
  CopyInstrumentLines(run, *source);
  CopyNavigationFile(run);

  const int variables = static_cast<int>(run.columns.size()) - 1;  // without the flag
  // The flag counts as a column. With 4 variables the .cnv gets 5, and the .ros gets 7 when both
  // its scan and nbf columns are on.
  if (run.cnv != nullptr) run.cnv->WriteLine("# nquan = " + std::to_string(variables + 1));
  if (run.ros != nullptr)
    run.ros->WriteLine("# nquan = " +
                       std::to_string(variables + 1 + (run.rosScanColumn ? 1 : 0) + (run.rosNbfColumn ? 1 : 0)));
  if (run.cnv != nullptr) run.cnvNvalues = ReserveNvaluesLine(*run.cnv);
  if (run.ros != nullptr) run.rosNvalues = ReserveNvaluesLine(*run.ros);
  Both(run, "# units = specified");

  for (int i = 0; i < variables; ++i) {
    const Column& c = run.columns[static_cast<std::size_t>(i)];
    std::string line = "# name " + std::to_string(i) + " = " + c.variable.name + ": " + c.calc->FullName();
    if (c.variable.calcId == 63)
      line += ", a0 = " + FormatG(c.calc->GetParameter(0)) + ", a1 = " + FormatG(c.calc->GetParameter(1));
    Both(run, line);
  }
  if (run.cnv != nullptr) run.cnv->WriteLine("# name " + std::to_string(variables) + " = flag:" + kFlagText);
  if (run.ros != nullptr) {
    // Numbering goes on from the variables, and a column that is off leaves no gap: after 4
    // variables, scan, nbf and flag are 4, 5 and 6; without scan, nbf is 4 and flag is 5.
    int n = variables;
    if (run.rosScanColumn) run.ros->WriteLine("# name " + std::to_string(n++) + " = scan: scan number");
    if (run.rosNbfColumn) run.ros->WriteLine("# name " + std::to_string(n++) + " = nbf: number of bottles fired");
    run.ros->WriteLine("# name " + std::to_string(n) + " = flag:" + kFlagText);
  }

  if (run.cnv != nullptr) {
    // Position i belongs to column i, flag included, and PatchCounts relies on that, so the list
    // is emptied before it is filled. The .ros has no span lines.
    run.spanPositions.clear();
    for (std::size_t i = 0; i < run.columns.size(); ++i) run.spanPositions.push_back(ReserveSpanLine(*run.cnv));
    run.cnvInterval = ReserveIntervalLine(*run.cnv);
  }
  if (run.ros != nullptr) run.rosInterval = ReserveIntervalLine(*run.ros);

  const StartTime& s = run.start;
  Both(run, "# start_time = " + HeaderDateText(s.month, s.day, FullYear(s.year), s.hour, s.minute, s.second));
  if (run.cnv != nullptr) run.cnv->WriteLine(std::string("# bad_flag =") + kBadFlagText);

  for (const std::string& line : SensorLines(run)) Both(run, line);

  Both(run, "# rawdecode_date = " + LocalNowDateText() + ", " + kSuiteVersion);
  if (!run.start.found && run.start.timeLineMissing)
    Both(run, "# rawdecode_notice = no start time line in the raw header, the default start time is written");
  // The count and the path come from the header actually copied, which is the merged file when
  // there is one.
  if (source->linesBeforeStart > 0) {
    const int n = source->linesBeforeStart;
    const std::string lines = n == 1 ? std::string("line 1") : "lines 1 to " + std::to_string(n);
    Both(run, PathHeaderLine("# rawdecode_notice = " + lines + " of ", {source->path},
                             ", before the instrument's first header line, not read"));
  }
  if (run.cnv != nullptr) {
    run.cnv->WriteLine(PathHeaderLine("# rawdecode_in = ", {run.rawPath, run.conPath}));
    run.cnv->WriteLine("# rawdecode_skipover = " + std::to_string(run.scansToSkip));
    run.cnvPassedOver = run.cnv->ReserveLine(kPassedOverWidth);
    // This line exists only when both files are written; PatchCounts tests the same condition
    // before patching it.
    if (run.ros != nullptr) run.cnvBottleFile = run.cnv->ReserveLine(kBottleFileWidth);
  }
  if (run.ros != nullptr) {
    run.ros->WriteLine(PathHeaderLine("# rawdecode_in = ", {run.rawPath, run.conPath}, " "));
    run.rosPassedOver = run.ros->ReserveLine(kPassedOverWidth);
    switch (run.rangeSource) {
      case 0: run.ros->WriteLine(PathHeaderLine("# rawdecode_bottle_scan_range_source = ", {run.bsrPath})); break;
      case 1: run.ros->WriteLine("# rawdecode_bottle_scan_range_source = AFM file"); break;
      case 2: run.ros->WriteLine("# rawdecode_bottle_scan_range_source = BL file"); break;
      default:
        run.ros->WriteLine("# rawdecode_bottle_scan_range_source = scans marked with bottle confirm bit, " +
                           FormatG(run.rangeOffset) + ", " + FormatG(run.rangeDuration));
        break;
    }
  }
  if (run.cnv != nullptr) run.cnv->WriteLine(run.binary ? "# file_type = binary" : "# file_type = ascii");
  Both(run, "*END*");

  // WriteScan indexes these arrays by column without a check, so they must be sized here first.
  // The start values also let PatchCounts recognise a column that never had a good value.
  run.minimum.assign(run.columns.size(), kSpanStartMinimum);
  run.maximum.assign(run.columns.size(), kSpanStartMaximum);
  run.values.assign(run.columns.size(), 0.0);
  return true;
}

bool PatchInterval(Run& run) {
  bool ok = true;
  // The patch call stands before "&& ok", so the second file is still patched after the first one
  // failed. PatchCounts uses the same form.
  if (run.cnv != nullptr) ok = PatchIntervalLine(*run.cnv, run.cnvInterval, "seconds", run.interval) && ok;
  if (run.ros != nullptr) ok = PatchIntervalLine(*run.ros, run.rosInterval, "seconds", run.interval) && ok;
  return ok;
}

// The range index is left alone; the next WriteScan moves it past the ranges that ended meanwhile.
void SkipScan(Run& run) { ++run.scanNumber; }

// When a column is refused, the call returns before either row is written and before the scan
// number advances, though the range state and the running averages have already moved on.
bool WriteScan(Run& run, double T, double S, double P) {
  // Bottle ranges (sorted by begin): n is the scan's 1-based number in the raw file. A scan
  // belongs to a bottle only when begin <= n <= end; ranges that ended before n (skipped
  // scans, pump-off gaps) are passed, so every bottle keeps its own number.
  const long n = run.scanNumber + 1;
  const std::size_t rangeCount = run.ranges.size();
  while (run.rangeIndex < rangeCount && n > run.ranges[run.rangeIndex].end) ++run.rangeIndex;
  run.insideRange = run.rangeIndex < rangeCount && n >= run.ranges[run.rangeIndex].begin;
  // Ranges already passed count as fired, and so does the current one from its begin scan. With
  // ranges 10-20 and 30-40, scan 15 gives 1, scan 25 still 1 and scan 30 gives 2.
  run.bottlesFired = static_cast<long>(run.rangeIndex) + (run.insideRange ? 1 : 0);
  // Each average moves once per scan, ahead of the columns, so that the column loop finds it up to
  // date.
  for (SoundVelocityAverage& average : run.soundVelocities) UpdateSoundVelocityAverage(run, average, T, S, P);

  const std::size_t variables = run.columns.size() - 1;
  char text[kValueTextCapacity];
  std::string& row = run.row;
  row.clear();
  std::vector<double>& values = run.values;
  for (std::size_t i = 0; i < variables; ++i) {
    const VARIABLE& v = run.columns[i].variable;
    const int average = run.columns[i].average;
    // Calculate is not told the column's index, so the average belonging to this column is handed
    // over through the run. It is null for columns without one, so none is left over from the
    // previous column.
    run.columnAverage = average >= 0 ? &run.soundVelocities[static_cast<std::size_t>(average)] : nullptr;
    const double value = Calculate(T, S, P, v.calcId, v.ordinal, v.units, text, run.columns[i].format);
    if (run.calcError) return false;
    values[i] = value;
    row.append(text);
    // Spans take the unrounded value of every scan written, inside a bottle range or not.
    AddToSpan(run, i, value);
  }
  if (run.ros != nullptr && run.insideRange) {
    // A copy, because the .ros adds its own columns while the .cnv still needs the plain row
    // below.
    std::string line = row;
    if (run.rosScanColumn) {
      char scan[24];
      std::snprintf(scan, sizeof scan, "%11ld", n);
      line += scan;
    }
    if (run.rosNbfColumn) {
      GetFormatStr(8, -1, static_cast<double>(run.bottlesFired), text);
      line += text;
    }
    line += kFlagText;
    run.ros->WriteLine(line);
    ++run.rosRows;
  }
  if (run.cnv != nullptr) {
    if (run.binary) {
      std::string record;
      // Four bytes per column with the flag last, and no line end: 3 variables make a 16-byte
      // record.
      record.reserve(4 * (variables + 1));
      for (std::size_t i = 0; i < variables; ++i) {
        const double value = values[i];
        if (run.columns[i].variable.calcId == kTimeSecondsCalcId) {
          const double whole = std::trunc(value);
          // The time column is stored as whole seconds with the fraction cut, 12.9 as 12.
          // Converting a number outside the 32-bit range, or a NaN, to an integer is undefined in
          // C++, so those become 0; the NaN needs its own test because both comparisons are false
          // for it.
          PutInt(record, whole > 2147483647.0 || whole < -2147483648.0 || !std::isfinite(whole)
                             ? 0
                             : static_cast<std::int32_t>(whole));
        } else {
          PutFloat(record, static_cast<float>(value));
        }
      }
      // The flag is 0 in every record, matching the flag text of the ASCII rows.
      PutFloat(record, 0.0f);
      run.cnv->WriteBytes(record.data(), record.size());
    } else {
      row += kFlagText;
      row += "\r\n";
      run.cnv->Write(row);
    }
    ++run.cnvRows;
  }
  // Counts every scan, also one that went into no file, since the ranges refer to scans of the raw
  // file.
  ++run.scanNumber;
  return true;
}

// Belongs after the last WriteScan, when the counts and spans are final. Every patch is attempted
// even if an earlier one failed; one failure makes the result false.
bool PatchCounts(Run& run) {
  bool ok = true;
  if (run.cnv != nullptr) {
    ok = PatchNvaluesLine(*run.cnv, run.cnvNvalues, run.cnvRows) && ok;
    for (std::size_t i = 0; i < run.columns.size() && i < run.spanPositions.size(); ++i) {
      const VARIABLE& v = run.columns[i].variable;
      const bool flag = i + 1 == run.columns.size();
      double low = flag ? 0.0 : run.minimum[i], high = flag ? 0.0 : run.maximum[i];
      // A column without a single good value still holds the start values; its low end becomes 0,
      // and its high end too when it lies below that.
      if (low == kSpanStartMinimum) low = 0.0;
      if (high < low) high = 0.0;
      ok = PatchSpanLine(*run.cnv, run.spanPositions[i], static_cast<int>(i), v.calcId, v.units, low, high) && ok;
    }
  }
  if (run.ros != nullptr) ok = PatchNvaluesLine(*run.ros, run.rosNvalues, run.rosRows) && ok;
  // Damaged lines: each kept its place as a row of bad values.
  std::string passed = "# rawdecode_passed_over = " + std::to_string(run.passedOverLines) + " lines";
  if (run.passedOverLines > 0) passed += ", first at line " + std::to_string(run.firstPassedOverLine);
  if (run.cnv != nullptr) ok = run.cnv->PatchLine(run.cnvPassedOver, passed, kPassedOverWidth) && ok;
  if (run.ros != nullptr) ok = run.ros->PatchLine(run.rosPassedOver, passed, kPassedOverWidth) && ok;
  if (run.cnv != nullptr && run.ros != nullptr) {
    // Tells apart three outcomes: rows were written, there were no ranges at all, or there were
    // ranges but no written scan fell inside one.
    const std::string bottles =
        run.rosRows > 0 ? "# rawdecode_bottle_file = " + std::to_string(run.rosRows) + " rows"
        : run.ranges.empty() ? std::string("# rawdecode_bottle_file = none, no bottle scan range found")
                             : std::string("# rawdecode_bottle_file = none, no bottle scan range within the data");
    ok = run.cnv->PatchLine(run.cnvBottleFile, bottles, kBottleFileWidth) && ok;
  }
  return ok;
}

}  // namespace castflow::rawdecode
