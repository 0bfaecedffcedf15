/*
 * Rebuilds scans from frame lines in which references arrive between the data.
 * RunInterleavedFrames feeds trimmed lines to ProcessLine, which holds data frames until a
 * reference and a range frame are both in, then sends them through Write to the sink; Finish
 * writes what is left. Start must come first, and lines must arrive in file order, because
 * smoothing, interpolation and the modulo count carry over from scan to scan.
 */
#include "engines/RawDecodeCore/interleaved_frames.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engines/RawDecodeCore/hex_text.h"
#include "engines/EngineSupport/error_reporting.h"

namespace castflow {

namespace {
constexpr double kThird = 0.3333333333333333;
}

void InterleavedFrames::Start(const DecodeSettings& settings, int scanLength, double interval, Sink sink) {
  *this = InterleavedFrames{};
  settings_ = settings;
  scanLength_ = scanLength;
  interval_ = interval;
  sink_ = std::move(sink);
  // Type 5 stays in force if the first range frame names a type above 8, which SetRangeType
  // refuses.
  SetRangeType(5, &range_);
}

void InterleavedFrames::Convert(Frame& f) const {
  // Status frames copy values that may already be frequencies; the flag stops a second conversion.
  // With type 5, a pressureValue count of 1700 becomes 1700 / 17 + 1950 = 2050.
  if (f.converted) return;
  f.converted = true;
  f.pressureValue = f.pressureValue / range_.D + range_.C;
  f.conductivityValue = std::sqrt(range_.A * f.conductivityValue + range_.B);
}

bool InterleavedFrames::ProcessLine(std::string_view line) {
  if (line.size() <= 4) return true;
  const bool nav = NavigationInScans(settings_.navigationMode);
  const bool strain = settings_.pressureSensorType == 141;
  const int a = static_cast<int>(line.size());
  // Hex digits left after position and the fixed part, which is 6 bytes with a strain gauge and 9
  // without. A 30-character strain-gauge line without position leaves 18, thus 9 voltage bytes.
  const int b = a - (nav ? 14 : 0) - (strain ? 12 : 18);
  unsigned char bytes[64];
  const int n = (b == 0 || b == 6 || b == 12 || b == 18) ? DecodeHexBytes(line, bytes, sizeof bytes) : -1;
  if (n < 0) {
    DisplayErrorText("Error, scan length does not match .CON file ", std::to_string(a).c_str());
    ++lengthErrors_;
    return true;
  }
  const int body = n - (nav ? 7 : 0);
  const int statusAt = settings_.extendedStatus ? body - 5 : body - 2;
  Frame f;
  // The top bit only marks a status frame and is tested below, so it is masked out of the word.
  f.status = ((bytes[statusAt] << 8) & 0x7fff) | bytes[statusAt + 1];
  // With extended status, the shortest strain-gauge frame has statusAt 1; the lower limit avoids a
  // negative copy length.
  f.voltBytes = std::max(statusAt - 4, 0);
  std::memcpy(f.volts, bytes + 4, f.voltBytes);
  if (settings_.extendedStatus) {
    std::memcpy(f.volts + f.voltBytes, bytes + statusAt + 2, 3);
    f.voltBytes += 3;
  }
  if (nav) std::memcpy(f.nav, bytes + body, 7);

  if ((bytes[statusAt] & 0x80) == 0) {
    f.pressureValue = bytes[0] * 256.0 + bytes[1];
    f.conductivityValue = bytes[2] * 256.0 + bytes[3];
    // Before the first reference pair the range type is not yet known, so the frame keeps its
    // counts until then.
    if (known_) Convert(f);
    lastP_ = f.pressureValue;
    lastC_ = f.conductivityValue;
    lastConverted_ = f.converted;
    sawData_ = true;
    buffer_.push_back(f);
    ++scansRead_;
    return true;
  }
  // Byte 3 is the fraction: 78, 32, 128 give 19968 + 32 + 0.5 = 20000.5.
  const double r = bytes[3] / 256.0 + bytes[1] * 256.0 + bytes[2];
  // A reference or range frame written as a scan carries the values of the data frame
  // before it.
  f.pressureValue = lastP_;
  f.conductivityValue = lastC_;
  f.converted = lastConverted_;
  f.noCounts = !sawData_;
  if (bytes[0] >= 16) {
    reference_ = StatusFrame{f, r, true};
    refSeen_ = sawReference_ = true;
    // At interval 0.5 both status frames count as scans; otherwise the pair counts once, through
    // its range frame.
    if (interval_ == 0.5) ++scansRead_;
  } else {
    SetRangeType(bytes[0] & 15, &range_);
    range_frame_ = StatusFrame{f, r, true};
    rangeSeen_ = true;
    ++scansRead_;
  }
  if (!refSeen_ || !rangeSeen_) return true;

  const double r1 = reference_.r, r2 = range_frame_.r;
  const int count = static_cast<int>(buffer_.size());
  // Steps from the previous reference frame to the new one. Ten buffered frames make 11 at
  // interval 1; at 0.5 the range frame is a scan of its own, making 12.
  const int steps = interval_ > 0.5 ? count + 1 : count + 2;
  // Frames ahead of the first pair have no earlier references, so equal start and end values give
  // them constant ones.
  if (!known_) {
    for (Frame& f : buffer_) Convert(f);
    known_ = true;
    prevR1_ = r1;
    prevR2_ = r2;
  }
  const double dR1 = (r1 - prevR1_) / steps, dR2 = (r2 - prevR2_) / steps;
  double s1 = prevR1_, s2 = prevR2_;
  bool ok = true;
  // The previous pair stands before the buffered frames in the file, so it is written first.
  if (prevReference_.valid) {
    ok = Write(prevReference_.frame, s1, s2, 1);
    if (ok && interval_ == 0.5 && prevRange_.valid) ok = Write(prevRange_.frame, s1 + dR1, s2 + dR2, 2);
    if (interval_ == 0.5) {
      s1 += dR1;
      s2 += dR2;
    }
  }
  for (std::size_t i = 0; ok && i < buffer_.size(); ++i) {
    s1 += dR1;
    s2 += dR2;
    ok = Write(buffer_[i], s1, s2, 3);
  }
  // The new pair is kept back until the next pair or Finish, when the frames after it can follow.
  prevReference_ = reference_;
  prevRange_ = range_frame_;
  prevR1_ = r1;
  prevR2_ = r2;
  buffer_.clear();
  refSeen_ = rangeSeen_ = false;
  return ok;
}

bool InterleavedFrames::Finish() {
  // Without a complete pair nothing can be converted, and the buffered frames are not written.
  if (!known_) return true;
  bool ok = true;
  if (prevReference_.valid) ok = Write(prevReference_.frame, prevR1_, prevR2_, 1);
  if (ok && interval_ == 0.5 && prevRange_.valid) ok = Write(prevRange_.frame, prevR1_, prevR2_, 2);
  for (std::size_t i = 0; ok && i < buffer_.size(); ++i) ok = Write(buffer_[i], prevR1_, prevR2_, 3);
  buffer_.clear();
  return ok;
}

bool InterleavedFrames::Write(const Frame& frame, double r1, double r2, int weight) {
  Frame f = frame;
  Convert(f);
  const ReferenceTransform transform(r1, r2);
  scan_.Clear(scanLength_);
  if (f.noCounts) {
    // Nothing measured yet: no frequencies, and nothing for the next scan to lean on.
    scan_.countsMissing = true;
  } else {
    double t = transform.Apply(f.pressureValue);
    double c = transform.Apply(f.conductivityValue);
    if (prevT_ != 0.0) {
      // Weights 1, 2 and 3 move one third, two thirds and all the way from the previous scan's
      // value. From 3000 towards 3003, weight 1 gives 3001. A prevT_ of 0 means no earlier scan,
      // so the value is taken whole.
      t = prevT_ + (t - prevT_) * weight * kThird;
      c = prevC_ + (c - prevC_) * weight * kThird;
    }
    prevT_ = t;
    prevC_ = c;
    PutScanFrequency(scan_.bytes, t);
    PutScanFrequency(scan_.bytes + 3, c);
  }
  const bool bottle = range_.flag && (f.status & 0x4000) != 0;
  // Without the flag all 15 bits are the pressure word; the shift brings it to 12 bits, 32767
  // becoming 4095.
  const int word = range_.flag ? (f.status & 4095) : (f.status >> 3);
  if (settings_.pressureSensorType == 141) {
    Put12BitWord(scan_.bytes + 6, 0, word);
    scan_.bytes[8] = bottle ? 1 : 0;
    std::memcpy(scan_.bytes + 9, f.volts, f.voltBytes);
  } else {
    std::memcpy(scan_.bytes + 6, f.volts, f.voltBytes);
    PutScanPressureTemperatureWord(scan_, PressureTemperatureWordFromStatus(word, settings_.electronicsCode));
    // No strain-gauge byte to carry it: the bottle-fire bit becomes the scan's bottle
    // confirm status bit, as in the status-frame reader's scans.
    if (bottle) PutScanStatusBits(scan_, 2);
  }
  if (NavigationInScans(settings_.navigationMode) && scan_.length >= 10)
    std::memcpy(scan_.bytes + ScanNavigationOffset(scan_), f.nav, 7);
  PutScanModulo(scan_, modulo_);
  // Wraps from 255 to 0 to fit one byte.
  modulo_ = (modulo_ + 1) & 0xff;
  return sink_ ? sink_(scan_) : true;
}

FrameRunResult RunInterleavedFrames(RawInput& in, long skip, InterleavedFrames& frames, const int* stopFlag) {
  std::string_view line;
  bool first = true;
  for (;;) {
    // A stop returns without Finish, so buffered frames stay unwritten.
    if (stopFlag != nullptr && *stopFlag) return FrameRunResult::kStopped;
    bool tooLong = false;
    if (!in.ReadLine(line, 300, &tooLong)) break;
    line = TrimLineEnd(line);
    if (first) {
      // Short lines before the data do not use up the skip count.
      if (line.size() <= 5) continue;
      first = false;
    }
    if (skip > 0) {  // this line and the next skip - 1 are passed over
      --skip;
      continue;
    }
    // Tested after the skip, so skipped lines may hold anything.
    if (line.empty() || !IsHexDigit(line.front())) break;
    if (!frames.ProcessLine(line)) return FrameRunResult::kRefused;
    if (frames.LengthErrors() > 5) {
      // The file does not fit the configuration: nothing after this point is converted.
      DisplayErrorText("Error, more than 5 scans with unexpcted scan lengths", "");
      return FrameRunResult::kTooManyLengthErrors;
    }
  }
  return frames.Finish() ? FrameRunResult::kEnd : FrameRunResult::kRefused;
}

}  // namespace castflow
