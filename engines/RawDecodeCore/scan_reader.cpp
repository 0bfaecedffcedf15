/*
 * Turns the lines or binary records of one raw data file into scans, one per call, in a buffer
 * that the next read overwrites. Open picks the reader kind and stores the starting decoder state;
 * a first read seeks to the data and restores that state, and later reads go on from the file
 * position. Hexadecimal lines of the instrument types pass through DecodeLine, while real-time
 * lines and binary records are copied byte for byte. A damaged line normally yields a placeholder
 * scan, so the numbering of later scans holds.
 */
#include "engines/RawDecodeCore/scan_reader.h"

#include <cstring>
#include <utility>
#include <vector>

#include "engines/RawDecodeCore/header_text.h"
#include "engines/RawDecodeCore/hex_text.h"
#include "engines/EngineSupport/error_reporting.h"

namespace castflow {

namespace {
// Low byte first: 10 0E 00 00 gives 0x0E10, which is 3600. The casts come before the shifts
// because a byte promoted to int could overflow at << 24.
std::uint32_t LittleEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
}  // namespace

bool RawScanReader::Open(const std::string& path, const DecodeSettings& settings, const RawHeader& header,
                         bool hexInput, int scanLength, int averagedScans, double interval) {
  Close();
  settings_ = settings;
  header_ = header;
  hex_ = hexInput;
  kind_ = ChooseReader(settings, hexInput);
  scanLength_ = scanLength;
  lengthErrors_ = 0;
  passedOver_ = 0;
  firstPassedOver_ = -1;
  record_.clear();
  state_ = DecoderState{};
  state_.averagedScans = averagedScans > 0 ? averagedScans : 1;
  state_.interval = interval;
  if (kind_ == ReaderKind::kStatusFrames) {
    if (settings.moored) {
      state_.range = MooredRangeValues(settings.narrowRange != 0);
    } else {
      SetRangeType(5, &state_.range);
      state_.waitingForReference = true;
    }
  }
  // Saved only after the range and reference flags are set, so that Rewind brings back these
  // values and not a bare DecoderState.
  initialState_ = state_;
  if (!input_.Open(path)) {
    DisplayErrorText("Error, can't open ", path.c_str());
    return false;
  }
  const bool lineReader = hexInput && kind_ != ReaderKind::kNone && kind_ != ReaderKind::kTextRecord;
  const int minimum = lineReader ? MinimumScanLength(settings, kind_) : 3;
  // Text records are exempt. For the rest the upper bound also protects the copies out of line_,
  // which holds kMaxScanBytes.
  if (kind_ != ReaderKind::kTextRecord && (scanLength < minimum || scanLength > kMaxScanBytes)) {
    DisplayErrorText("Error, scan length does not match .CON file", "");
    input_.Close();
    return false;
  }
  lineBytes_ = RebuiltScanLength(settings, kind_, scanLength, state_.averagedScans);
  scan_.Clear(scanLength);
  return true;
}

void RawScanReader::Close() { input_.Close(); }

// Position and decoder state go back together, since the modulo and the previous period counts
// belong to the place reached in the file. The error counters stay, so a damaged line read again
// is counted again.
void RawScanReader::Rewind(bool afterHeader) {
  input_.Seek(afterHeader ? header_.dataOffset : 0);
  state_ = initialState_;
}

void RawScanReader::PassOver() {
  if (passedOver_++ == 0) firstPassedOver_ = lineStart_;
}

bool RawScanReader::NextDataLine(std::string_view& line, bool* damaged) {
  *damaged = false;
  for (;;) {
    bool tooLong = false;
    lineStart_ = input_.Tell();
    if (!input_.ReadLine(line, kMaxDataLine, &tooLong)) return false;
    // NUL bytes (a hole left in the file) are no line end: such a line is a damaged one,
    // also when nothing but them and blanks would be left after trimming.
    const bool nul = line.size() > 4 && line.find('\0') != std::string_view::npos;
    line = TrimLineEnd(line);
    if (!nul && line.size() <= 4) continue;
    // Comment lines are no data; any other text where a scan belongs is a damaged line.
    if (!nul && (line.front() == '*' || line.front() == '#')) continue;
    if (tooLong) ++lengthErrors_;
    // The NUL test must come first: such a line skipped the length check above and may be empty
    // after trimming, where front() is undefined.
    if (nul || tooLong || !IsHexDigit(line.front())) {
      PassOver();
      *damaged = true;
    }
    return true;
  }
}

int RawScanReader::DamagedScan() {
  scan_.Clear(scanLength_);
  scan_.damaged = true;
  PutScanModulo(scan_, state_.modulo);
  // The readers that count the scans themselves count this one too.
  switch (kind_) {
    case ReaderKind::kProfilingCtd:
    // Steps by the scans averaged and wraps like a byte: 250 with 8 averaged scans becomes 2.
    case ReaderKind::kPlainHex: state_.modulo = (state_.modulo + state_.averagedScans) & 0xff; break;
    case ReaderKind::kMooredCtd:
    case ReaderKind::kThermosalinograph:
    case ReaderKind::kTextRecord: state_.modulo = (state_.modulo + 1) & 0xff; break;
    default: break;
  }
  return 1;
}

int RawScanReader::EndOfData(int closeAtEnd) {
  if (closeAtEnd) input_.Close();
  return 0;
}

int RawScanReader::ReadNextScan(int firstRead, int hexInput, int closeAtEnd, long skip) {
  if (hexInput && !RealTimeHex()) return ReadInstrumentScan(firstRead, hexInput, closeAtEnd, skip);
  if (!input_.IsOpen()) return 0;
  const int timeBytes = settings_.systemTimeAppended ? 4 : 0;
  if (firstRead) {
    const std::string_view first = header_.lines.empty() ? std::string_view() : std::string_view(header_.lines[0]);
    // The first header line decides where data starts: at dataOffset for these two openings,
    // otherwise at byte 0.
    Rewind(StartsWithNoCase(first, "* Tidewell") || StartsWithNoCase(first, "* nquan = "));
    if (skip > 0) {
      if (hexInput) {
        std::string_view line;
        bool damaged = false;
        for (long i = 0; i < skip && NextDataLine(line, &damaged); ++i) {
        }
      } else {
        // Binary records have a fixed size, so skipping is arithmetic: 10 records of 30 bytes plus
        // 4 time bytes move the position by 340.
        input_.Seek(input_.Tell() + static_cast<std::int64_t>(skip) * (scanLength_ + timeBytes));
      }
    }
  }
  if (!hexInput) {
    const unsigned char* record = input_.ReadBytes(static_cast<std::size_t>(scanLength_ + timeBytes));
    if (record == nullptr) {
      if (!input_.AtEnd()) ++lengthErrors_;  // a record cut short at the end of the file
      return EndOfData(closeAtEnd);
    }
    scan_.Clear(scanLength_);
    std::memcpy(scan_.bytes, record, scanLength_);
    if (timeBytes) {
      scan_.hasSystemTime = true;
      scan_.systemTime = LittleEndian32(record + scanLength_);
    }
    return 1;
  }
  std::string_view line;
  bool damaged = false;
  if (NextDataLine(line, &damaged)) {
    if (damaged) return DamagedScan();
    const int n = DecodeHexBytes(line, line_, sizeof line_);
    // The length must match exactly: a 30-byte scan with system time needs 34 decoded bytes.
    if (n != scanLength_ + timeBytes) {
      ++lengthErrors_;
      PassOver();
      return DamagedScan();
    }
    scan_.Clear(scanLength_);
    std::memcpy(scan_.bytes, line_, scanLength_);
    if (timeBytes) {
      scan_.hasSystemTime = true;
      scan_.systemTime = LittleEndian32(line_ + scanLength_);
    }
    return 1;
  }
  return EndOfData(closeAtEnd);
}

int RawScanReader::ReadInstrumentScan(int firstRead, int hexInput, int closeAtEnd, long skip) {
  if (kind_ == ReaderKind::kTextRecord) {
    const int got = ReadTextRecord(firstRead, closeAtEnd, skip);
    if (got && recordDamaged_) return DamagedScan();
    if (got) {
      // The scan of a text record carries only its modulo; the text itself stays in record_ for
      // TextRecord().
      scan_.Clear(scanLength_);
      PutScanModulo(scan_, state_.modulo);
      state_.modulo = (state_.modulo + 1) & 0xff;
    }
    return got;
  }
  if (kind_ == ReaderKind::kNone || !input_.IsOpen()) return 0;
  std::string_view line;
  bool damaged = false;
  if (firstRead) {
    Rewind(true);
    // Skipped lines are not decoded, so state_ still has its starting values at the first scan
    // returned. Damaged lines use up the skip count too.
    for (long i = 0; i < skip && NextDataLine(line, &damaged); ++i) {
    }
  }
  // A status frame is no scan: where the frames of type 137 are read, a damaged line may
  // have been one, so it is passed over without a scan.
  const bool damagedLineIsScan = kind_ != ReaderKind::kStatusFrames;
  while (NextDataLine(line, &damaged)) {
    const int n = damaged ? -1 : DecodeHexBytes(line, line_, sizeof line_);
    if (n != lineBytes_) {
      // NextDataLine has already counted a line it marked damaged; counting here as well would
      // double it.
      if (!damaged) {
        ++lengthErrors_;
        PassOver();
      }
      if (damagedLineIsScan) return DamagedScan();
      continue;
    }
    scan_.Clear(scanLength_);
    // When DecodeLine returns false the loop reads on, but what the line changed in state_ is kept
    // for the next one.
    if (DecodeLine(kind_, line_, n, settings_, state_, scan_)) return 1;
  }
  return EndOfData(closeAtEnd);
}

// Reads from the start of the data through ReadNextScan and tallies modulo steps, then puts back
// position, state and counters. closeAtEnd is 0 because the file must still be open for the Seek.
// The scan buffer is not restored.
int RawScanReader::MeasureScansAveraged(int hexInput) {
  const std::int64_t position = input_.Tell();
  const DecoderState savedState = state_;
  const int savedErrors = lengthErrors_;
  const long savedPassedOver = passedOver_;
  const std::int64_t savedFirst = firstPassedOver_;
  std::vector<std::pair<int, int>> tally;  // difference, count; in order of first appearance
  int previous = 0, differences = 0;
  for (int first = 1; differences < 100 && ReadNextScan(first, hexInput, 0, 0); first = 0) {
    if (scan_.damaged) continue;  // its count could not be read
    const int modulo = ScanModulo(scan_);
    // The mask handles the wrap: 250 followed by 2 gives 8. The first step is taken against 0 and
    // is no true step, so moduli 16, 24, 32, 40 tally 16 once and 8 three times, and 8 wins.
    const int difference = (modulo - previous) & 0xff;
    previous = modulo;
    ++differences;
    auto it = tally.begin();
    while (it != tally.end() && it->first != difference) ++it;
    if (it == tally.end()) tally.emplace_back(difference, 1);
    else ++it->second;
  }
  input_.Seek(position);
  state_ = savedState;
  lengthErrors_ = savedErrors;
  passedOver_ = savedPassedOver;
  firstPassedOver_ = savedFirst;
  int best = 0, bestCount = 0;
  // On a tie the step seen first wins, because only a higher count replaces it.
  for (const auto& [difference, count] : tally)
    if (count > bestCount) {
      best = difference;
      bestCount = count;
    }
  // Zero means that no scan could be tallied or that the modulo mostly stood still, so a default
  // by instrument type is used.
  if (best == 0) return settings_.instrumentType == 139 ? 8 : 1;
  return best;
}

int RawScanReader::ReadTextRecord(int firstRead, int closeAtEnd, long skip) {
  if (!input_.IsOpen()) return 0;
  std::string_view line;
  // A record too long to be one keeps its place as a damaged record.
  auto next = [&]() {
    recordDamaged_ = false;
    for (;;) {
      bool tooLong = false;
      lineStart_ = input_.Tell();
      if (!input_.ReadLine(line, kMaxDataLine, &tooLong)) return false;
      line = TrimLineEnd(line);
      if (line.size() <= 4 || line.front() == '*' || line.front() == '#') continue;
      if (tooLong) {
        ++lengthErrors_;
        PassOver();
        recordDamaged_ = true;
      }
      return true;
    }
  };
  if (firstRead) {
    Rewind(true);
    for (long i = 0; i < skip && next(); ++i) {
    }
  }
  if (next()) {
    // Clearing keeps TextRecord() from returning the record before; the return value is still 1,
    // and recordDamaged_ tells the two cases apart.
    if (recordDamaged_) record_.clear();
    else record_.assign(line);
    return 1;
  }
  return EndOfData(closeAtEnd);
}

// Built on the first call and shared by all callers, so a read by one moves the position for the
// others.
RawScanReader& ActiveScanReader() {
  static RawScanReader reader;
  return reader;
}

}  // namespace castflow
