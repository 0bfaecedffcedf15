/*
 * Reads the text header in front of the raw scans and turns its lines into decode settings, scan
 * timing, a check against the configuration and a start time. ReadRawHeader comes first, as the
 * other functions work on the lines it stores. ParseNavigationLines and ParseHeaderFlags then
 * write the navigation mode, the moored and memvault flags and the like into the DecodeSettings,
 * and the timing and the check read them from there, so they must run later. Messages go out
 * through Report, and some of them do not stop the conversion.
 */
#include "engines/RawDecodeCore/raw_header.h"

#include <chrono>
#include <ctime>
#include <string_view>

#include "engines/RawDecodeCore/header_text.h"
#include "engines/RawDecodeCore/hex_text.h"
#include "engines/RawDecodeCore/raw_input.h"
#include "engines/EngineSupport/engine_helpers.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/calendar/time_helpers.h"

namespace castflow {

namespace {

// For these types the header's scan size and voltage count are checked, and the start time may
// come from the .HDR file.
bool IsRecorderType(int type) { return type == 8 || type == 135 || type == 254 || type == 780; }

std::string Unquoted(std::string_view word) { return std::string(word); }

void Report(const std::string& text, const std::string& name = std::string()) {
  DisplayErrorText(text.c_str(), name.c_str());
}

// "h:m:s" at the start of text (blanks before each number allowed).
bool ReadClock(std::string_view& text, int* h, int* m, int* s) {
  // Works on a copy, so a failed read leaves the caller's text where it was, though h and m may
  // already be set.
  std::string_view t = text;
  if (!ReadInt(t, h) || t.empty() || t.front() != ':') return false;
  t.remove_prefix(1);
  if (!ReadInt(t, m) || t.empty() || t.front() != ':') return false;
  t.remove_prefix(1);
  if (!ReadInt(t, s)) return false;
  text = t;
  return true;
}

// "<weekday> <month> <day> <h:m:s> <year>", the form of upload and NMEA time lines.
bool ReadWeekdayDate(std::string_view text, StartTime* t) {
  // The weekday is skipped unchecked. The month is not checked here either; AcceptTime does that
  // for the whole date.
  NextWord(text);
  const std::string month(NextWord(text));
  int day = 0, h = 0, m = 0, s = 0, year = 0;
  if (!ReadInt(text, &day) || !ReadClock(text, &h, &m, &s) || !ReadInt(text, &year)) return false;
  *t = StartTime{year, MonthFromAbbreviation(month.c_str()), day, h, m, s, true};
  return true;
}

// Accepts a time whose fields are in range, and normalises it (day 0 is the last day of
// the month before). A year outside 1900 to 9999 is no date a cast was made on.
bool AcceptTime(StartTime* t) {
  // Months count from 0, as in struct tm. Day 31 passes for every month, so a date like 31 April
  // reaches MakeTime.
  if (t->month < 0 || t->month > 11 || t->day < 0 || t->day > 31 || t->hour < 0 || t->hour > 23 ||
      t->minute < 0 || t->minute > 59 || t->second < 0 || t->second > 59)
    return false;
  // Two-digit years are widened before the test: 97 becomes 1997 and passes, while 150 stays 150
  // and is refused.
  const int year = FullYear(t->year);
  if (year < 1900 || year > 9999) return false;
  struct tm tm {};
  tm.tm_year = year - 1900;
  tm.tm_mon = t->month;
  tm.tm_mday = t->day;
  tm.tm_hour = t->hour;
  tm.tm_min = t->minute;
  tm.tm_sec = t->second;
  MakeTime(&tm);
  *t = StartTime{tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, true};
  return true;
}

// Supplies the year for cast lines that give only month and day: the year of the clock at the time
// of conversion.
int CurrentYear() {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  struct tm tm {};
  SecondsToTmPlus(static_cast<long long>(now), &tm);
  return tm.tm_year + 1900;
}

// A "* cast" or "* hdr" line holding the date of a recorder's cast.
bool ReadCastDate(std::string_view line, int type, StartTime* t) {
  const bool cast = StartsWith(line, "* cast");
  const bool hdr = StartsWith(line, "* hdr");
  if (!cast && !hdr) return false;
  // These two types write day, month name, year and clock; the others write month/day, with or
  // without a year, and then the clock.
  if (type == 2500 || type == 2501) {
    if (!ContainsText(line, "samples")) return false;
    // The keyword's length plus four: 6 + 4 after "* cast", 5 + 4 after "* hdr". Both skip a field
    // of the same width before the day.
    const std::size_t skip = cast ? 10 : 9;
    if (line.size() <= skip) return false;
    std::string_view rest = line.substr(skip);
    int day = 0, year = 0, h = 0, m = 0, s = 0;
    if (!ReadInt(rest, &day)) return false;
    const std::string month(NextWord(rest));
    if (!ReadInt(rest, &year) || !ReadClock(rest, &h, &m, &s)) return false;
    *t = StartTime{year, MonthFromAbbreviation(month.c_str()), day, h, m, s, true};
    return true;
  }
  const std::size_t slash = line.find('/');
  if (slash == std::string_view::npos || !ContainsText(line, ":") ||
      !(ContainsText(line, "samples") || ContainsText(line, "smpls")))
    return false;
  // The date is located by its first slash, and reading starts two columns before it to take in a
  // two-digit month.
  std::string_view rest = line.substr(slash >= 2 ? slash - 2 : 0);
  int month = 0, day = 0, year = CurrentYear(), h = 0, m = 0, s = 0;
  // A second slash three columns after the first means a year follows: in "10/24/97" the slashes
  // are at 2 and 5. In "10/24 12:00:00" that column is blank, and the current year stays.
  const bool withYear = slash + 3 < line.size() && line[slash + 3] == '/';
  // The line counts months from 1 and StartTime from 0, hence the month - 1 at the end.
  if (!ReadInt(rest, &month) || rest.empty() || rest.front() != '/') return false;
  rest.remove_prefix(1);
  if (!ReadInt(rest, &day)) return false;
  if (withYear) {
    if (rest.empty() || rest.front() != '/') return false;
    rest.remove_prefix(1);
    if (!ReadInt(rest, &year)) return false;
  }
  if (!ReadClock(rest, &h, &m, &s)) return false;
  *t = StartTime{year, month - 1, day, h, m, s, true};
  return true;
}

// The first line with the key decides. found tells a key with an empty value from a key that is
// absent.
std::string FirstWordAfter(const RawHeader& header, std::string_view key, bool* found) {
  for (const std::string& line : header.lines) {
    std::string_view value;
    if (ValueAfterKey(line, key, &value)) {
      *found = true;
      return Unquoted(NextWord(value));
    }
  }
  *found = false;
  return std::string();
}

}  // namespace

namespace {

// The lines a stray line before the instrument's header is looked for in.
constexpr int kStrayLineSearch = 100;

// The file position and 0-based line number of the instrument's first header line ("*
// Tidewell") when other lines come before it within the first lines of the file, before
// any "*END*"; false when the file begins with it or has none there.
bool FindLaterHeaderStart(RawInput& in, std::int64_t* position, int* lineNumber) {
  in.Seek(0);
  std::string_view line;
  for (int n = 0; n < kStrayLineSearch; ++n) {
    const std::int64_t start = in.Tell();
    if (!in.ReadLine(line, kMaxHeaderLine)) return false;
    line = TrimLineEnd(line);
    // Past the end mark the bytes are scan data, where a match would mean nothing.
    if (StartsWith(line, "*END*")) return false;
    if (StartsWithNoCase(line, "* Tidewell")) {
      *position = start;
      *lineNumber = n;
      // A match on the very first line is the ordinary file, so it returns false; position and
      // lineNumber are then both 0.
      return n > 0;
    }
  }
  return false;
}

}  // namespace

// False only when the file can't be opened. A file without a header succeeds with no lines and
// dataOffset at its first data line.
bool ReadRawHeader(const std::string& path, RawHeader* header) {
  *header = RawHeader{};
  header->path = path;
  RawInput in;
  if (!in.Open(path)) return false;
  // A stray line before the instrument's header would hide the whole header: the header
  // is read from its own first line, and the lines before it are named as not read.
  std::int64_t headerStart = 0;
  int linesBefore = 0;
  if (FindLaterHeaderStart(in, &headerStart, &linesBefore)) header->linesBeforeStart = linesBefore;
  // The search has moved the read position by up to kStrayLineSearch lines, so it is set again in
  // either case.
  in.Seek(headerStart);
  std::string_view line;
  for (;;) {
    // Kept because a header without "*END*" is ended by the first data line itself, and dataOffset
    // must point back to where that line starts.
    const std::int64_t start = in.Tell();
    if (!in.ReadLine(line, kMaxHeaderLine)) {
      header->dataOffset = in.Tell();
      break;
    }
    line = TrimLineEnd(line);
    if (StartsWith(line, "*END*")) {
      header->hasEnd = true;
      header->dataOffset = in.Tell();
      break;
    }
    if (!line.empty() && line.front() != '*' && line.front() != '#') {
      header->dataOffset = start;
      break;
    }
    // Blank lines are dropped, so an index into lines is not a line number in the file, and
    // neighbours in lines may have had blanks between them.
    if (!line.empty()) header->lines.emplace_back(line);
  }
  return true;
}

void ParseNavigationLines(const RawHeader& header, DecodeSettings& s) {
  // Set afresh, so no mode from an earlier header remains. Type 140 has the position in each scan
  // whatever the header says, which is why its store line is passed over below.
  s.navigationMode = s.instrumentType == 140 ? kNavAppendScan : 0;
  for (const std::string& text : header.lines) {
    std::string_view value;
    if (ValueAfterKey(text, "* Store Lat/Lon Data =", &value)) {
      if (!s.nmeaAttached || s.instrumentType == 140) continue;
      // The longest text must be tested first: it begins with "Append to Every Scan", which would
      // otherwise match and lose the .NAV part. "yes" counts only as the whole value, and an
      // unknown text leaves the mode as it was.
      if (StartsWithNoCase(value, "Append to Every Scan and Append to .NAV"))
        s.navigationMode = kNavAppendScanAndNav;
      else if (StartsWithNoCase(value, "Add to Header and Append to Every Scan") ||
               StartsWithNoCase(value, "Append to Every Scan") ||
               (value.size() == 3 && StartsWithNoCase(value, "yes")))
        s.navigationMode = kNavAppendScan;
      else if (StartsWithNoCase(value, "Add to Header and Append to .NAV") ||
               StartsWithNoCase(value, "Append to .NAV File When <Ctrl_N> is Pressed"))
        s.navigationMode = kNavHeaderAndNav;
      else if (StartsWithNoCase(value, "Add to Header Only"))
        s.navigationMode = kNavHeaderOnly;
    } else if (ValueAfterKey(text, "* NMEA Latitude =", &value)) {
      GetLatLon(std::string(value).c_str(), &s.latitude);
    } else if (ValueAfterKey(text, "* NMEA Longitude =", &value)) {
      GetLatLon(std::string(value).c_str(), &s.longitude);
    }
  }
}

void ParseHeaderFlags(const RawHeader& header, bool hexInput, DecodeSettings& s) {
  // The configuration gives the starting value, and a "* mode = moored" line can only switch it
  // on. The other flags are reset, so they depend on this header alone.
  s.moored = (s.instrumentType == 2500 || s.instrumentType == 2501) && s.configMoored ? 1 : 0;
  s.narrowRange = 0;
  s.standardResolution = 1;
  s.systemTimeAppended = 0;
  s.memoryModule = 0;
  s.memvault = 0;
  for (const std::string& text : header.lines) {
    const std::string_view line = text;
    if (StartsWithNoCase(line, "* mode = moored")) s.moored = 1;
    else if (StartsWithNoCase(line, "* narrow range cond")) s.narrowRange = 1;
    else if (StartsWithNoCase(line, "* high resolution")) s.standardResolution = 0;
    else if (StartsWith(line, "* Append System Time to Every Scan")) s.systemTimeAppended = 1;
    // The memory lines matter for hex input only, and the first valid Memvault line settles them.
    // The flags above are still looked for in the remaining lines.
    if (!hexInput || s.memvault) continue;
    if (StartsWith(line, "* TDW77Plus")) s.memoryModule = 1;
    const std::size_t at = line.find(" Memvault ");
    if (at != std::string_view::npos) {
      // 10 is the length of " Memvault " with both blanks. The next word must be V and a number:
      // "V1.5" selects electronics code 280, "V2.0" selects 279. Otherwise memvault stays 0 and
      // the configuration's code is kept.
      std::string_view rest = line.substr(at + 10);
      std::string_view word = NextWord(rest);
      double version = 0.0;
      if (!word.empty() && word.front() == 'V') {
        word.remove_prefix(1);
        if (ReadDouble(word, &version)) {
          s.memvault = 1;
          s.electronicsCode = version < 2.0 ? 280 : 279;
        }
      }
    }
  }
}

// Starts from one scan per 1/rate seconds, which the cases below replace by instrument type. Needs
// the moored and memvault flags already set by ParseHeaderFlags.
ScanTiming SetAveragingAndInterval(const RawHeader& header, const DecodeSettings& s) {
  ScanTiming t;
  // A rate of 0 or less becomes 1, since the rate is a divisor here.
  const double rate = s.scanRate > 0.0 ? s.scanRate : 1.0;
  t.scanRate = rate;
  t.interval = 1.0 / rate;
  // A moored recorder's "* hdr" line states its sample interval.
  double hdrInterval = 0.0;
  if (s.moored) {
    for (const std::string& line : header.lines) {
      if (!StartsWith(line, "* hdr")) continue;
      // The first "* hdr" line with either spelling ends the search.
      if (NumberAfter(line, "interval = ", &hdrInterval) || NumberAfter(line, "int = ", &hdrInterval)) break;
    }
  }
  // A header interval below 1 second, or none, gives way to the configuration's interval.
  const double mooredInterval = hdrInterval >= 1.0 ? hdrInterval : s.interval;
  // True means that a number was read, not that it is usable: callers still have to refuse values
  // below 1.
  auto castAverage = [&](int* avg) {
    for (const std::string& line : header.lines)
      if (StartsWith(line, "* cast") && IntAfter(line, "avg =", avg)) return true;
    return false;
  };
  switch (s.instrumentType) {
    case 8: case 135: case 254: case 780:
      if (s.memvault) {
        int avg = 1;
        if (!castAverage(&avg) || avg < 1) avg = 1;
        t.averagedScans = avg;
        t.interval = avg / rate;
      } else {
        // No header line gives the count, so the caller measures it from the data; until then the
        // interval is that of a single scan.
        t.measureAveraging = true;
      }
      break;
    case 136: case 140:
      t.interval = s.interval;
      break;
    case 137:
      t.interval = s.moored ? mooredInterval : 1.0 / rate;
      break;
    case 139: {
      // Three sources in rising order of weight: 8 scans by default, then the real-time interval
      // line, then the average of a "* cast" line.
      t.averagedScans = 8;
      t.interval = 8.0 / rate;
      for (const std::string& line : header.lines) {
        int at = 0;
        double interval = 0.0;
        std::string_view value;
        if (IntAfter(line, "* real time data transmitted at", &at)) t.realTimeTransmittedAt = at;
        if (ValueAfterKey(line, "* Real-Time Sample Interval =", &value) && ReadDouble(value, &interval) &&
            interval > 0.0) {
          t.interval = interval;
          // At 4 scans a second an interval of 2.0 gives 8 scans. The fraction is cut off and the
          // limits are applied before the cast, so a huge value never reaches the int conversion.
          // The interval stays as stated.
          const double averaged = interval * rate;
          t.averagedScans = averaged < 1.0 ? 1 : (averaged > kMaxAveragedScans ? kMaxAveragedScans : static_cast<int>(averaged));
        }
      }
      int avg = 0;
      if (castAverage(&avg) && avg >= 1) {
        t.averagedScans = avg;
        t.interval = avg / rate;
      }
      break;
    }
    case 2500: case 2501: case 2503: {
      if (s.moored) {
        double interval = mooredInterval;
        // Written as a negation so that NaN is caught too. The message does not end the run: 10
        // seconds is used instead.
        if (!(interval > 0.0)) {
          Report("Error, sample interval is 0");
          interval = 10.0;
        }
        t.interval = interval;
        t.scanRate = 1.0 / interval;
      } else {
        // An average of 0 or less is reported and replaced by 1, which keeps the divisions below
        // defined.
        int avg = s.averagedScans;
        if (avg <= 0) {
          Report("Error, number of scans to average is 0");
          avg = 1;
        }
        // With an average of 8, base 4 gives 0.5 scans a second and a 2 second interval; base 16
        // gives 2 scans a second and 0.5 seconds.
        const double base = s.instrumentType == 2503 ? 16.0 : 4.0;
        t.averagedScans = avg;
        t.scanRate = base / avg;
        t.interval = avg / base;
      }
      break;
    }
    default:
      break;
  }
  return t;
}

// False, after a message, means header and configuration disagree and the conversion must not go
// on. Details that either side doesn't state are not compared. Needs navigationMode and
// systemTimeAppended from the two parsing functions.
bool CheckHeaderAgainstConfig(const RawHeader& header, const DecodeSettings& s, bool hexInput) {
  const std::string& rawPath = header.path;
  if (IsRecorderType(s.instrumentType)) {
    const std::string_view first = header.lines.empty() ? std::string_view() : std::string_view(header.lines[0]);
    if (!StartsWith(first, "* Tidewell TDW")) return true;
    // 14 is the length of "* Tidewell TDW"; the model number follows.
    std::string_view rest = first.substr(14);
    int model = 0;
    if (!ReadInt(rest, &model) || (model != 69 && model != 77)) {
      Report("CAPTURO did not generate data in ", rawPath);
      return false;
    }
    bool hasTemp = false, hasCond = false;
    const std::string headerTemp = FirstWordAfter(header, "* Temperature SN =", &hasTemp);
    const std::string headerCond = FirstWordAfter(header, "* Conductivity SN =", &hasCond);
    // The 77's header states no sizes: its scans are those of the configuration.
    bool hasBytes = false;
    // Preset to the configuration's own count, so a header that doesn't state the words passes the
    // comparison further down.
    int headerBytes = 0, headerWords = s.voltageChannels / 2;
    if (model != 77) {
      for (std::size_t i = 0; i < header.lines.size(); ++i) {
        std::string_view value;
        if (!ValueAfterKey(header.lines[i], "* Number of Bytes Per Scan =", &value)) continue;
        // An unreadable size leaves hasBytes false, and the size comparison is then skipped.
        hasBytes = ReadInt(value, &headerBytes);
        // The voltage words are taken only from the stored line right after the byte count.
        if (i + 1 < header.lines.size() &&
            ValueAfterKey(header.lines[i + 1], "* Number of Voltage Words =", &value))
          ReadInt(value, &headerWords);
        break;
      }
    }
    if (s.instrumentType != 135) {
      if (hasTemp && !headerTemp.empty() && !s.temperatureSerial.empty() && headerTemp != s.temperatureSerial) {
        Report("Error, temperature serial numbers do not match:\nheader = '" + headerTemp + "', .CON file = '" +
               s.temperatureSerial + "'");
        return false;
      }
      std::string conSerial = s.conductivitySerial;
      // A trailing w in the configuration's serial is no part of the number, and the header's
      // serial need only begin with the rest: "1234w" matches "1234".
      if (!conSerial.empty() && (conSerial.back() == 'w' || conSerial.back() == 'W')) conSerial.pop_back();
      if (hasCond && !headerCond.empty() && !conSerial.empty() && !StartsWith(headerCond, conSerial)) {
        Report("Error, conductivity serial numbers do not match:\nheader = '" + headerCond + "', .CON file = '" +
               s.conductivitySerial + "'");
        return false;
      }
    }
    if (hasBytes) {
      // For type 8 the header counts 4 bytes of system time that bytesPerScan lacks, while
      // position data adds 7 to the configuration's side. A header of 37 thus becomes 33 and
      // agrees with 26 + 7.
      const int fromHeader = headerBytes - (s.instrumentType == 8 && s.systemTimeAppended ? 4 : 0);
      const int fromCon = s.bytesPerScan + (NavigationInScans(s.navigationMode) ? 7 : 0);
      if (fromHeader != fromCon) {
        Report("Error, number of bytes do not match:\nheader = " + std::to_string(fromHeader) +
               ", .CON file = " + std::to_string(fromCon));
        return false;
      }
    }
    // A word holds two voltage channels, so 8 channels make 4 words.
    if (model != 77 && headerWords != s.voltageChannels / 2) {
      Report("Error, number of voltages do not match:\nheader = " + std::to_string(headerWords) +
             ", .CON file = " + std::to_string(s.voltageChannels / 2));
      return false;
    }
    return true;
  }
  if (!hexInput || s.instrumentType == 2502) return true;
  bool hasTemp = false;
  const std::string headerTemp = FirstWordAfter(header, "* Temperature SN =", &hasTemp);
  // Without a serial there is nothing to compare: the user gets a message, but the conversion goes
  // on.
  if (!hasTemp || headerTemp.empty()) {
    Report("Error, could not find temperature sensor serial number in ", rawPath);
    return true;
  }
  if (!s.temperatureSerial.empty() && headerTemp != s.temperatureSerial) {
    Report("Error, temperature serial numbers do not match:\nheader = '" + headerTemp + "', .CON file = '" +
           s.temperatureSerial + "'");
    return false;
  }
  return true;
}

// Finds the cast's start in the header or the .HDR file. The only failure is a hex file whose
// header lacks "*END*", where one is needed; otherwise time holds an accepted date or the default.
StartTimeStatus ReadStartTime(const RawHeader& header, const DecodeSettings& s, bool hexInput,
                              const std::string& hdrPath, StartTime* time) {
  *time = StartTime{};
  StartTime t;
  bool found = false;
  const std::string_view first = header.lines.empty() ? std::string_view() : std::string_view(header.lines[0]);
  // Files of these three types with a TDW 77 header are searched for cast lines in the second
  // branch; type 135 stays with the upload time.
  const bool tidewell77 = StartsWith(first, "* Tidewell TDW 77") &&
                          (s.instrumentType == 8 || s.instrumentType == 254 || s.instrumentType == 780);
  if (IsRecorderType(s.instrumentType) && !tidewell77) {
    if (!StartsWith(first, "* Tidewell TDW")) {
      // The header lives in the .HDR file; its first line is the upload time.
      RawInput hdr;
      std::string_view line;
      // A missing or unreadable .HDR file is passed over without a message and leaves found false.
      if (hdr.Open(hdrPath) && hdr.ReadLine(line, kMaxHeaderLine)) {
        std::string_view text = TrimLineEnd(line);
        NextWord(text);
        const std::string month(NextWord(text));
        int day = 0, h = 0, m = 0, sec = 0, year = 0;
        if (ReadInt(text, &day) && ReadClock(text, &h, &m, &sec) && ReadInt(text, &year)) {
          t = StartTime{year, MonthFromAbbreviation(month.c_str()), day, h, m, sec, true};
          found = true;
        }
      }
    } else {
      for (const std::string& line : header.lines) {
        std::string_view value;
        if (ValueAfterKey(line, "* System UpLoad Time =", &value)) {
          // The first upload line decides, even if its date can't be read.
          found = ReadWeekdayDate(value, &t);
          break;
        }
      }
    }
  } else {
    if (!hexInput) return StartTimeStatus::kOk;  // binary input: the default
    if (!header.hasEnd) {
      Report("Error, cound not find *END* in the header file");
      return StartTimeStatus::kNoEnd;
    }
    // The sources are tried from the closest to the cast to the farthest: the cast line's own
    // date, the NMEA time, and last the upload time, which tells only when the data were fetched.
    for (const std::string& line : header.lines)
      if ((StartsWith(line, "* cast") || StartsWith(line, "* hdr")) && ReadCastDate(line, s.instrumentType, &t)) {
        found = true;
        break;
      }
    if (!found) {
      for (const std::string& line : header.lines) {
        std::string_view value;
        if (ValueAfterKey(line, "* NMEA UTC (Time) =", &value) && ReadWeekdayDate(value, &t)) {
          found = true;
          break;
        }
      }
    }
    if (!found) {
      for (const std::string& line : header.lines) {
        std::string_view value;
        if (ValueAfterKey(line, "* System UpLoad Time =", &value)) {
          found = ReadWeekdayDate(value, &t);
          break;
        }
      }
    }
  }
  // No time line is not an error: the conversion goes on with the default start time,
  // and the writer notes that in the header.
  const bool missing = !found && hexInput && !(IsRecorderType(s.instrumentType) && !tidewell77);
  // A date that was read but is out of range is dropped, and the default stays. Since found is
  // still true, it does not count as a missing line.
  if (found && AcceptTime(&t)) *time = t;
  // Set only for hex input that went through the second branch; recorder files dated by their
  // upload time never set it.
  time->timeLineMissing = missing;
  return StartTimeStatus::kOk;
}

// Years 0 to 88 fall in the 2000s and 89 to 99 in the 1900s: 88 gives 2088, 89 gives 1989. Others,
// negative ones included, come back unchanged, so AcceptTime must still check the range.
int FullYear(int year) {
  if (year >= 0 && year < 89) return year + 2000;
  if (year >= 0 && year < 100) return year + 1900;
  return year;
}

}  // namespace castflow
