/*
 * Works out which scans belong to the bottles and leaves them in run.ranges as begin and end scan
 * numbers. ReadBottleRanges is the entry: run.rangeSource picks a range file, an .afm file, a
 * bottle log or a status bit in the raw scans, and TrimRanges then orders the list. The .afm route
 * writes a bottle log and reads it back, so ConvertAfmToBottleLog and ReadBottleLog must agree on
 * the line layout. A file that cannot be opened fails the call, while an unreadable line is passed
 * over.
 */
#include "engines/RawDecodeCore/bottle_ranges.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engines/CnvFile/bottle_scan_limit.h"
#include "engines/CnvFile/output_target.h"
#include "framework/cnv/header_numbers.h"
#include "engines/RawDecodeCore/header_text.h"
#include "engines/RawDecodeCore/hex_text.h"
#include "engines/RawDecodeCore/interleaved_frames.h"
#include "engines/RawDecodeCore/raw_input.h"
#include "engines/RawDecodeCore/scan_reader.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/calendar/time_helpers.h"
#include "platform/window/engine_messages.h"

namespace castflow::rawdecode {

namespace {

constexpr std::size_t kMaxLine = 512;

// A line giving a scan beyond kMaxBottleScan or a negative one is a damaged line, passed
// over like an unreadable one.

bool IsScanNumber(long long scan) { return scan >= 0 && scan <= kMaxBottleScan; }
// NaN fails both comparisons, so a value that passes can be cast to an integer.
bool IsScanNumber(double scan) { return scan >= 0.0 && scan <= static_cast<double>(kMaxBottleScan); }

void CantOpen(const std::string& path) { DisplayErrorText("Error, can't open ", path.c_str()); }

// Moves text past the comma on success; on failure the leading blanks are already gone from it.
bool ReadComma(std::string_view& text) {
  text = SkipBlanks(text);
  if (text.empty() || text.front() != ',') return false;
  text.remove_prefix(1);
  return true;
}

// A record line of the .afm: bottle, position, m/d/y, h:m:s, ..., scan number last.
struct AfmRecord {
  int bottle = 0, position = 0, month = 0, day = 0, year = 0, hour = 0, minute = 0;
  double second = 0.0;
  long long scan = 0;
};

// Reads the fields left to right, each reader moving the view on, so the order of the calls is the
// layout of the line. On false, *r may be partly filled. Only the form is checked here; callers
// check the ranges of the month and the scan number.
bool ParseAfmRecord(std::string_view line, AfmRecord* r) {
  std::string_view text = line;
  if (!ReadInt(text, &r->bottle) || !ReadInt(text, &r->position)) return false;
  std::string_view rest = text;
  if (!ReadInt(rest, &r->month) || rest.empty() || rest.front() != '/') return false;
  rest.remove_prefix(1);
  if (!ReadInt(rest, &r->day) || rest.empty() || rest.front() != '/') return false;
  rest.remove_prefix(1);
  if (!ReadInt(rest, &r->year)) return false;
  if (!ReadInt(rest, &r->hour) || rest.empty() || rest.front() != ':') return false;
  rest.remove_prefix(1);
  if (!ReadInt(rest, &r->minute) || rest.empty() || rest.front() != ':') return false;
  rest.remove_prefix(1);
  // The limit of 1e6 keeps the later rounding of the seconds to int within range.
  if (!ReadDouble(rest, &r->second) || !std::isfinite(r->second) || std::fabs(r->second) > 1e6) return false;
  // The scan number is the last blank-separated field.
  std::string_view last, word;
  while (!(word = NextWord(rest)).empty()) last = word;
  // Nothing but blanks may follow the digits, so a last field such as 12:30 is refused rather than
  // read as 12.
  std::string_view number = last;
  return !last.empty() && ReadLong(number, &r->scan) && SkipBlanks(number).empty();
}

}  // namespace

// Cuts toward zero: with an interval of 0.25, 1.0 s gives 4 scans and -0.9 s gives -3 (from -3.6).
// An interval that is zero, negative or NaN, a seconds value that is not finite, or a result
// beyond 1e9 either way gives 0, which means no offset or no duration.
int SecondsToScans(double seconds, double interval) {
  if (!(interval > 0.0) || !std::isfinite(seconds)) return 0;
  const double scans = seconds / interval;
  if (scans > 1e9 || scans < -1e9) return 0;
  return static_cast<int>(scans);
}

// Appends one range per line of the form "begin, end". The ranges come out in file order and may
// overlap until TrimRanges runs. A file without a usable line still returns true.
bool ReadBsrFile(const std::string& path, std::vector<ScanRange>* ranges) {
  RawInput in;
  if (!in.Open(path)) {
    CantOpen(path);
    return false;
  }
  std::string_view line;
  while (in.ReadLine(line, kMaxLine)) {
    long long begin = 0, end = 0;
    std::string_view text = line;
    if (ReadLong(text, &begin) && ReadComma(text) && ReadLong(text, &end) && IsScanNumber(begin) && IsScanNumber(end))
      ranges->push_back({static_cast<long>(begin), static_cast<long>(end)});
  }
  return true;
}

// Takes only the begin scan from each entry; the end is always begin plus durationScans, whatever
// the log says. The caller passes an offset of 0 when the log's begin scans already include it.
bool ReadBottleLog(const std::string& path, int offsetScans, int durationScans, std::vector<ScanRange>* ranges) {
  RawInput in;
  if (!in.Open(path)) {
    CantOpen(path);
    return false;
  }
  std::string_view line;
  if (!in.ReadLine(line, kMaxLine)) return true;  // the file's own path
  while (in.ReadLine(line, kMaxLine)) {
    if (StartsWith(line, "RESET")) continue;
    // " %d, %d, %s %s %s %s %ld": bottle, position, four words of date and time, begin.
    std::string_view text = line;
    int bottle = 0, position = 0;
    if (!ReadInt(text, &bottle) || !ReadComma(text) || !ReadInt(text, &position) || !ReadComma(text)) continue;
    bool words = true;
    // In "3, 1, Jan 05 2001 12:30:10, 500, 620" the comma after the time goes with the fourth
    // word, so the next number is the begin scan, 500.
    for (int i = 0; i < 4 && words; ++i) words = !NextWord(text).empty();
    long long scan = 0;
    if (!words || !ReadLong(text, &scan) || !IsScanNumber(scan)) continue;
    const long begin = static_cast<long>(scan) + offsetScans;
    ranges->push_back({begin, begin + durationScans});
  }
  return true;
}

// Turns each usable .afm record into one bottle log line. Unusable records are dropped without
// failing the conversion, so the log can hold fewer entries than the .afm, or none.
bool ConvertAfmToBottleLog(const Run& run, const std::string& afmPath, const std::string& blPath) {
  RawInput in;
  if (!in.Open(afmPath)) {
    CantOpen(afmPath);
    return false;
  }
  namespace fs = std::filesystem;
  const int type = run.cfg.instrumentType;
  // For these types the scan number comes from the line after the record and replaces the one
  // parsed from the record itself.
  const bool hexScan = type == 2500 || type == 2501 || type == 2503;
  const int off = SecondsToScans(run.rangeOffset, run.interval);
  const int dur = SecondsToScans(run.rangeDuration, run.interval);
  // ReadBottleLog throws the first line away, so this path line must stay or the first bottle
  // would be lost.
  std::string text = blPath + "\n";
  std::string_view line;
  // The header, up to "*END*".
  while (in.ReadLine(line, kMaxLine))
    if (StartsWith(line, "*END*")) break;
  while (in.ReadLine(line, kMaxLine)) {
    AfmRecord r;
    if (TrimLineEnd(line).size() <= 5 || !ParseAfmRecord(line, &r)) continue;
    // Only noted here and acted on after the scan number is worked out, so that a hex type has
    // consumed the record's second line by then. The test also keeps the index given to
    // MonthAbbreviation within 0 to 11.
    const bool damaged = r.month < 1 || r.month > 12;
    long long scan = r.scan;
    if (hexScan) {
      std::string_view next;
      if (!in.ReadLine(next, kMaxLine)) break;
      std::string digits;
      for (char c : next)
        if (IsHexDigit(c)) digits += c;
      unsigned char bytes[3];
      if (digits.size() < 6 || DecodeHexBytes(std::string_view(digits).substr(0, 6), bytes, 3) != 3) continue;
      // Three bytes, highest first: the digits 0001F4 give 0 + 1 * 256 + 244 = 500.
      scan = bytes[0] * 65536LL + bytes[1] * 256LL + bytes[2];
    } else if (type == 139) {
      if (!IsScanNumber(scan)) continue;
      const int at = run.realTimeTransmittedAt;
      // Shifts the scan by the bottle's place: bottle 3 adds 2 when the value is 4, and 8 when it
      // is 8.
      if (at == 4) scan += static_cast<long long>(r.bottle) - 1;
      else if (at == 8) scan += 4LL * r.bottle - 4;
      // Both divisors must be above zero. With scan 102, scanRate 24, averagedScans 2 and a value
      // of 4, the result is 102 * 24 / 2 / 4 = 306.
      if (at > 0 && run.averagedScans > 0) {
        const double corrected = static_cast<double>(scan) * run.scanRate / run.averagedScans / at;
        if (!IsScanNumber(corrected)) continue;
        scan = static_cast<long long>(corrected);
      }
    }
    if (damaged || !IsScanNumber(scan)) continue;
    int year = r.year;
    // Two-digit years split at 80: 80 becomes 2080 and 81 becomes 1981.
    if (year < 100) year += year <= 80 ? 2000 : 1900;
    const int seconds = static_cast<int>(std::lround(r.second));
    char entry[160];
    // Month, day, year and time must stay four blank-separated words, since ReadBottleLog counts
    // them to find the begin scan.
    std::snprintf(entry, sizeof entry, "%d, %d, %s %s %d %s:%s:%s, %lld, %lld\n", r.bottle, r.position,
                  MonthAbbreviation(r.month - 1), TwoDigits(r.day).c_str(), year, TwoDigits(r.hour).c_str(),
                  TwoDigits(r.minute).c_str(), TwoDigits(seconds).c_str(), scan + off, scan + dur);
    text += entry;
  }
  // Written whole through a temporary file beside it, then put in place with the mode
  // every other output gets.
  OutputTarget out;
  // The log is written where neither the raw data, its configuration nor an output of the
  // run lies.
  std::vector<fs::path> companions = {run.rawPath, run.conPath};
  if (run.mergeHeader) companions.push_back(run.hdrPath);
  if (run.cnv != nullptr) companions.push_back(run.cnvPath);
  if (run.ros != nullptr) companions.push_back(run.rosPath);
  if (!out.Open(fs::path(afmPath), fs::path(blPath), OutputKind::kOtherThanInput, run.data->CommitWatch, companions))
    return false;
  // Made for the conversion's own use: in place, it does not show the raw file converted.
  out.SetHelperFile();
  out.file().Write(text);
  if (!out.Commit()) {
    CantOpen(blPath);
    return false;
  }
  return true;
}

// Checks that the scan lines copied into the .afm also occur in the raw file near the place their
// record names. Returns 1 when all copies are found, 0 when one is missing and -1 when a file
// cannot be opened. Records without copies do not count against the match.
int AfmScansMatch(const Run& run, const std::string& afmPath) {
  struct Record {
    long first = 0;                  // first raw data line (0-based) the copies may be
    std::vector<std::string> copies;
    std::vector<bool> found;
  };
  // Brings both sides to one form, so blanks in front, line ends and letter case do not cause a
  // mismatch.
  auto normal = [](std::string_view line) {
    std::string text(TrimLineEnd(SkipBlanks(line)));
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  auto isData = [](std::string_view line) {
    line = TrimLineEnd(line);
    return line.size() > 5 && IsHexDigit(line.front()) &&
           line.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
  };
  std::vector<Record> records;
  {
    RawInput in;
    if (!in.Open(afmPath)) {
      CantOpen(afmPath);
      return -1;
    }
    std::string_view line;
    while (in.ReadLine(line, kMaxLine))
      if (StartsWith(line, "*END*")) break;
    while (in.ReadLine(line, kMaxLine)) {
      AfmRecord r;
      if (ParseAfmRecord(line, &r)) {
        // A damaged scan number (first -1): its copies cannot be found.
        const long averaged = run.cfg.instrumentType == 139 && run.averagedScans > 0 ? run.averagedScans : 1;
        const long first = IsScanNumber(r.scan) ? static_cast<long>(std::max<long long>(r.scan / averaged - 1, 0)) : -1;
        records.push_back(Record{first, {}, {}});
      } else if (!records.empty() && isData(line)) {
        // found[c] answers for copies[c], so the two lists must grow together.
        records.back().copies.push_back(normal(line));
        records.back().found.push_back(false);
      }
    }
  }
  RawInput raw;
  if (!raw.Open(run.rawPath) || !raw.Seek(run.rawHeader.dataOffset)) {
    CantOpen(run.rawPath);
    return -1;
  }
  std::string_view line;
  long index = 0;
  while (raw.ReadLine(line, kMaxLine)) {
    // Other lines are not counted, so index numbers data lines only, as first does.
    if (!isData(line)) continue;
    const std::string text = normal(line);
    for (Record& r : records)
      if (r.first >= 0 && index >= r.first && index <= r.first + 500)
        for (std::size_t c = 0; c < r.copies.size(); ++c)
          if (r.copies[c] == text) r.found[c] = true;
    ++index;
  }
  for (const Record& r : records)
    for (bool found : r.found)
      if (!found) return 0;
  return 1;
}

// Starts a range at each scan where the bit goes from clear to set; a bit that stays set over
// several scans gives one range.
bool ReadConfirmBitRanges(const Run& run, int offsetScans, int durationScans, std::vector<ScanRange>* ranges) {
  long counter = run.scansToSkip;
  bool previous = false;
  int lengthErrors = 0;
  auto take = [&](bool set) {
    if (set && !previous) {
      // Scan numbers count from 1 while counter starts at the skipped scans. With none skipped and
      // no offset, a bit first set in the third scan (counter 2) and a duration of 10 give the
      // range 3 to 13.
      const long begin = counter + offsetScans + 1;
      ranges->push_back({begin, begin + durationScans});
    }
    previous = set;
    // Must advance for every scan, set or not, or later ranges would begin too early.
    ++counter;
  };
  const bool strain = run.cfg.pressureSensorType == 141;
  if (run.interleaved) {
    RawInput in;
    if (!in.Open(run.rawPath) || !in.Seek(run.rawHeader.dataOffset)) {
      CantOpen(run.rawPath);
      return false;
    }
    InterleavedFrames frames;
    frames.Start(run.settings, run.scanLength, run.interval, [&](const ScanBuffer& scan) {
      take((ScanStatusBits(scan) & 2) != 0 || (strain && scan.bytes[8] == 1));
      return true;
    });
    const FrameRunResult result = RunInterleavedFrames(in, run.scansToSkip, frames);
    if (result == FrameRunResult::kTooManyLengthErrors) {
      DisplayErrorText("Too many scan length errors, check Rigset configuration", "");
      return false;
    }
    return true;
  }
  RawScanReader reader;
  if (!reader.Open(run.rawPath, run.settings, run.rawHeader, run.hex, run.scanLength, run.averagedScans,
                   run.interval))
    return false;
  for (int first = 1; reader.ReadNextScan(first, run.hex, 1, run.scansToSkip); first = 0) {
    take((ScanStatusBits(reader.Scan()) & 2) != 0);
    // Unlike the interleaved route, this one ends the reading but returns true, keeping the ranges
    // found so far.
    if (reader.ScanLengthErrors() > 5 && reader.ScanLengthErrors() != lengthErrors) {
      DisplayErrorText("Too many scan length errors, check Rigset configuration", "");
      break;
    }
    lengthErrors = reader.ScanLengthErrors();
  }
  return true;
}

// Sorts the ranges and removes overlaps by shortening the earlier one: 10 to 30 and 20 to 40
// become 10 to 20 and 20 to 40.
void TrimRanges(std::vector<ScanRange>& ranges) {
  // The writer walks the ranges in scan order, whatever order the source gave them in.
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const ScanRange& a, const ScanRange& b) { return a.begin < b.begin; });
  // Written as i + 1 < size because size - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < ranges.size(); ++i)
    if (ranges[i].end > ranges[i + 1].begin) ranges[i].end = ranges[i + 1].begin;
  // A negative duration would put the end before the begin; such a range shrinks to its begin
  // scan.
  for (ScanRange& r : ranges)
    if (r.end < r.begin) r.end = r.begin;
}

// Returns false when the source fails or the user does not agree to go on; the list may then hold
// ranges that were not trimmed.
bool ReadBottleRanges(Run& run) {
  run.ranges.clear();
  const int off = SecondsToScans(run.rangeOffset, run.interval);
  const int dur = SecondsToScans(run.rangeDuration, run.interval);
  const int type = run.cfg.instrumentType;
  bool ok = true;
  switch (run.rangeSource) {
    case 0:
      ok = ReadBsrFile(run.bsrPath, &run.ranges);
      break;
    case 1:
      if (type == 137 || type == 139) {
        const int match = AfmScansMatch(run, run.afmPath);
        if (match < 0) return false;
        if (match == 0) {
          const std::string question =
              "Scans do not match in " + run.afmPath + " and " + run.rawPath + "\nContinue processing anyway?";
          // Cleared first so that an earlier answer is not taken for this one. The reply is read
          // as soon as SendMessage returns, so the page must have stored it by then; without an
          // answer slot the run stops.
          if (run.data->answer != nullptr) run.data->answer->store(ANSWER_NONE);
          SendMessage(run.data->page, WM_PROCESS_QUESTION, reinterpret_cast<WPARAM>(question.c_str()), 0);
          if (run.data->answer == nullptr || run.data->answer->load() != ANSWER_YES) return false;
        }
      }
      // For any other instrument type this source yields no ranges and still succeeds.
      if (type == 137 || type == 139 || type == 2500 || type == 2501 || type == 2503) {
        // The log already carries the offset in its begin scans.
        ok = ConvertAfmToBottleLog(run, run.afmPath, run.blPath) && ReadBottleLog(run.blPath, 0, dur, &run.ranges);
      }
      break;
    case 2:
      ok = ReadBottleLog(run.blPath, off, dur, &run.ranges);
      break;
    default:
      ok = ReadConfirmBitRanges(run, off, dur, &run.ranges);
      break;
  }
  if (ok) TrimRanges(run.ranges);
  return ok;
}

}  // namespace castflow::rawdecode
