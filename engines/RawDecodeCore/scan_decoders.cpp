/*
 * Turns the bytes of one raw line into the common scan layout. ChooseReader picks the reader kind
 * from the settings, RebuiltScanLength and MinimumScanLength give lengths for that kind, and
 * DecodeLine hands the line to its decoder. Fields at the end of the scan are placed from
 * scan.length, so it must be set before decoding. DecoderState carries the modulo count, the
 * previous time counts and the reference values from line to line, so lines must be decoded in
 * file order.
 */
#include "engines/RawDecodeCore/scan_decoders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace castflow {

namespace {

bool IsRecorderType(int type) { return type == 8 || type == 135 || type == 254 || type == 780; }
int NavBytes(const DecodeSettings& s) { return NavigationInScans(s.navigationMode) ? 7 : 0; }
int MooredExtraChannels(const DecodeSettings& s) { return std::clamp(s.frequencyChannels - 3, 0, 2); }
bool HasThirdFrequency(const DecodeSettings& s) { return s.frequencyChannels >= 4; }
int Word16(const unsigned char* p) { return p[0] * 256 + p[1]; }
double Freq3(const unsigned char* p) { return p[0] * 256.0 + p[1] + p[2] / 256.0; }
// DecodeRecorder and RebuiltScanLength both use this test, so that bytes copied unchanged also
// keep their length.
bool CopiesRecorderBytes(const DecodeSettings& s, ReaderKind kind, int averagedScans) {
  return averagedScans >= 8 || (kind == ReaderKind::kRecorder && s.pressureSensorType == 141);
}
int StatusFrameVoltageBytes(const DecodeSettings& s) {
  // Voltage words come in pairs of 3 bytes: 4 channels take 6 bytes, or 9 with the 3 bytes added
  // for sensors other than 141.
  return 3 * (s.voltageChannels / 2) + (s.pressureSensorType == 141 ? 0 : 3);
}

// Frequency from a period count: count cycles of the sensor in the time since the
// scan before, in ticks of the recorder's clock.
double PeriodFrequency(int count, int timeCount, int& previous, double ticks, double factor) {
  // With an unchanged time count, 100 cycles in 288000 ticks give 100 * 6912000 / 288000 = 2400
  // Hz. The time count is kept for the next scan even when the divisor is not positive and the
  // result is 0.
  const double divisor = timeCount + ticks - previous;
  previous = timeCount;
  return divisor > 0.0 ? count * factor / divisor : 0.0;
}

void CopyNavigation(const unsigned char* nav, const DecodeSettings& s, ScanBuffer& scan) {
  // The offset is length - 10, so a shorter scan would put the position before the start of the
  // buffer.
  if (NavBytes(s) == 0 || scan.length < 10) return;
  std::memcpy(scan.bytes + ScanNavigationOffset(scan), nav, 7);
}

void NextModulo(DecoderState& state, ScanBuffer& scan, int step) {
  // The scan gets the count as it stood before the step. The count wraps at 256: from 250, a step
  // of 10 leads to 4.
  PutScanModulo(scan, state.modulo);
  state.modulo = (state.modulo + step) & 0xff;
}

void DecodeRecorder(ReaderKind kind, const unsigned char* b, int n, const DecodeSettings& s, DecoderState& st,
                    ScanBuffer& scan) {
  // Neither the modulo count nor the previous time counts change on this path.
  if (CopiesRecorderBytes(s, kind, st.averagedScans)) {
    std::memcpy(scan.bytes, b, std::min(n, scan.length));
    return;
  }
  const double t = st.averagedScans * 288000.0;
  // The fast clock has four times the ticks, and its factor 27648000 is four times 6912000, so
  // both clocks give the same frequency scale.
  const double tHigh = st.averagedScans * 1152000.0;
  int* prev = st.prevTimeCount;
  // Each 3-byte group holds a 12-bit time count in its upper half and a 12-bit cycle count in its
  // lower half.
  PutScanFrequency(scan.bytes, PeriodFrequency((b[1] & 15) * 256 + b[2], b[0] * 16 + (b[1] >> 4), prev[0], t, 6912000.0));
  PutScanFrequency(scan.bytes + 3,
                   PeriodFrequency((b[4] & 15) * 256 + b[5], b[3] * 16 + (b[4] >> 4), prev[1], t, 6912000.0));
  double p = 0.0;
  int src = 0, dst = 9;
  if (kind == ReaderKind::kMemoryModule) {
    // Pressure takes 4 bytes here, two 16-bit counts, but 3 in the scan. That is why the remaining
    // bytes are read one place further on than they are written: with 4 channels, from 13 to 12.
    p = PeriodFrequency(Word16(b + 8), Word16(b + 6), prev[2], tHigh, 27648000.0);
    const int channels = std::clamp(s.frequencyChannels, 3, 5);
    for (int c = 3; c < channels; ++c) {
      const unsigned char* q = b + 10 + 3 * (c - 3);
      PutScanFrequency(scan.bytes + 3 * c,
                       PeriodFrequency((q[1] & 15) * 256 + q[2], q[0] * 16 + (q[1] >> 4), prev[c], t, 6912000.0));
    }
    src = 3 * channels + 1;
    dst = 3 * channels;
  } else if (s.electronicsCode == 279) {
    const bool high = !s.standardResolution;
    p = PeriodFrequency(Word16(b + 8), Word16(b + 6), prev[2], high ? tHigh : t, high ? 27648000.0 : 6912000.0);
    src = 10;
  } else {
    p = PeriodFrequency(Word16(b + 7), b[6], prev[2], t, 6912000.0);
    src = 9;
  }
  PutScanFrequency(scan.bytes + 6, p);
  // Limited by both the line and the scan; a negative count means that nothing is left to copy.
  const int count = std::min(n - src, scan.length - dst);
  if (count > 0) std::memcpy(scan.bytes + dst, b + src, count);
}

void DecodeMooredCtd(const unsigned char* b, int n, const DecodeSettings& s, DecoderState& st, ScanBuffer& scan) {
  const int body = n - NavBytes(s);
  PutScanFrequency(scan.bytes, Word16(b) / 19.0 + 2100.0);
  const double count = Word16(b + 2);
  // The square of the frequency is linear in the count. A count of 0 gives 2750 Hz in the narrow
  // range and 2500 Hz otherwise.
  PutScanFrequency(scan.bytes + 3, s.narrowRange ? std::sqrt(count * 244.0 + 7562500.0)
                                                 : std::sqrt(count * 2100.0 + 6250000.0));
  int pos = 4;
  const int sensor = s.pressureSensorType;
  if (sensor == 241 || sensor == 242) {
    double q = Freq3(b + 4);
    // The fourth byte adds steps of 1/65536 Hz, finer than the 1/256 Hz the scan bytes can hold,
    // so the unrounded value is kept in quartzFrequency as well.
    if (s.quartzFourBytes) q += b[7] / 65536.0;
    pos += s.quartzFourBytes ? 4 : 3;
    scan.quartzFrequency = q;
    PutScanFrequency(scan.bytes + 6, q);
  } else if (sensor == 141) {
    const int raw = Word16(b + body - 2);
    bool negative = false;
    int magnitude = raw;
    // Code 810 stores two's complement: FFF6 is -10, so magnitude 10 and negative. Otherwise bit
    // 14 is the sign. Either way the scan holds the low 12 bits in bytes 6 and 7 and the sign in
    // byte 8.
    if (s.electronicsCode == 810) {
      const int value = raw >= 32768 ? raw - 65536 : raw;
      negative = value < 0;
      magnitude = negative ? -value : value;
    } else {
      negative = (raw & 0x4000) != 0;
    }
    Put12BitWord(scan.bytes + 6, 0, magnitude & 4095);
    scan.bytes[8] = negative ? 1 : 0;
  } else {
    PutScanFrequency(scan.bytes + 6, FixedPressureFrequency(s.fixedPressure));
  }
  const int extra = MooredExtraChannels(s);
  for (int i = 0; i < extra; ++i, pos += 3) PutScanFrequency(scan.bytes + 9 + 3 * i, Freq3(b + pos));
  const int packed = PackedWordBytes(s.voltageChannels);
  std::memcpy(scan.bytes + 9 + 3 * extra, b + pos, packed);
  if (sensor == 242) {
    // The factor is 5/4095, so a word of 4095 stands for 5 V.
    const double volts = Word16(b + body - 2) * 0.001221001221001221;
    PutScanPressureTemperatureWord(scan, PressureTemperatureWordFromVolts(volts));
  }
  CopyNavigation(b + body, s, scan);
  NextModulo(st, scan, 1);
}

// Decodes a data frame into a scan and returns true, or takes in a reference frame and returns
// false. The top bit of the status word tells them apart. Reference frames update r1, r2 and the
// range in the state, and later data frames are computed with those values until the next
// reference arrives.
bool DecodeStatusFrame(const unsigned char* b, int n, const DecodeSettings& s, DecoderState& st, ScanBuffer& scan) {
  const int body = n - NavBytes(s);
  // The status is the last two bytes before the position, or is followed by 3 more voltage bytes
  // in the extended layout.
  const int statusAt = s.extendedStatus ? body - 5 : body - 2;
  const int status = ((b[statusAt] & 0x7f) << 8) | b[statusAt + 1];
  if (b[statusAt] & 0x80) {
    if (b[0] >= 16) {
      // b0 is the frame kind; R1 follows in the frequency layout of R2.
      st.r1 = b[3] / 256.0 + b[1] * 256.0 + b[2];
      if (st.interval == 0.5) st.modulo = (st.modulo + 1) & 0xff;  // counts as a scan
    } else {
      if (!s.moored) SetRangeType(b[0] & 15, &st.range);
      st.r2 = b[3] / 256.0 + b[1] * 256.0 + b[2];
      // A zero R2 does not end the wait for a reference.
      if (st.r2 != 0.0) st.waitingForReference = false;
    }
    return false;
  }
  // Data frames before the first usable reference give no scan, but they are counted and step the
  // modulo, so the count of later scans still includes them.
  if (st.waitingForReference) {
    ++st.framesCounted;
    st.modulo = (st.modulo + 1) & 0xff;
    return false;
  }
  const RangeValues& r = st.range;
  const ReferenceTransform transform(st.r1, st.r2);
  PutScanFrequency(scan.bytes, transform.Apply(Word16(b) / r.D + r.C));
  PutScanFrequency(scan.bytes + 3, transform.Apply(std::sqrt(r.A * Word16(b + 2) + r.B)));
  // Voltage bytes: between the counts and the status, and in the extended layout also
  // the 3 after the status.
  unsigned char volts[64] = {};
  // The limit of 61 leaves room in volts for the 3 extended bytes; a short frame can make nv
  // negative, hence the max calls below.
  int nv = std::min(statusAt - 4, 61);
  std::memcpy(volts, b + 4, std::max(nv, 0));
  if (s.extendedStatus) {
    std::memcpy(volts + std::max(nv, 0), b + statusAt + 2, 3);
    nv = std::max(nv, 0) + 3;
  }
  // With r.flag set, bit 14 is the bottle signal and the low 12 bits are the word: 4123 hex gives
  // a bottle and 123 hex. Without it the word is the upper 12 of the 15 status bits.
  const bool bottle = r.flag && (status & 0x4000) != 0;
  const int word = r.flag ? (status & 4095) : (status >> 3);
  if (s.pressureSensorType == 141) {
    Put12BitWord(scan.bytes + 6, 0, word);
    scan.bytes[8] = bottle ? 1 : 0;
    std::memcpy(scan.bytes + 9, volts, std::max(nv, 0));
  } else {
    // Only sensor 141 has a pressure channel in the scan; for the others the voltages follow the
    // two frequencies directly.
    std::memcpy(scan.bytes + 6, volts, std::max(nv, 0));
    PutScanPressureTemperatureWord(scan, PressureTemperatureWordFromStatus(word, s.electronicsCode));
    if (bottle) PutScanStatusBits(scan, 2);
  }
  CopyNavigation(b + body, s, scan);
  NextModulo(st, scan, 1);
  return true;
}

void DecodeProfilingCtd(const unsigned char* b, int n, const DecodeSettings& s, DecoderState& st, ScanBuffer& scan) {
  std::memcpy(scan.bytes, b, 6);
  // Each word is three hexadecimal digits. Two voltage channels make 3 words, 9 digits and 5
  // bytes; the last byte is then only half used, and its lower half is cleared below.
  const int digits = 3 * (1 + s.voltageChannels);
  const int bytes = (digits + 1) / 2;
  std::memcpy(scan.bytes + 6, b + 6, bytes);
  if (digits % 2 != 0) scan.bytes[6 + bytes - 1] &= 0xf0;
  CopyNavigation(b + n - NavBytes(s), s, scan);
  // Steps by the scans averaged into this one, so the modulo counts instrument scans, not recorded
  // ones.
  NextModulo(st, scan, st.averagedScans);
}

void DecodeThermosalinograph(const unsigned char* b, int n, const DecodeSettings& s, DecoderState& st,
                             ScanBuffer& scan) {
  PutScanFrequency(scan.bytes, Word16(b) / 19.0 + 2100.0);
  PutScanFrequency(scan.bytes + 3, std::sqrt(Word16(b + 2) * 2100.0 + 6250000.0));
  PutScanFrequency(scan.bytes + 6, FixedPressureFrequency(s.fixedPressure));
  int pos = 4, slots = 3;
  if (HasThirdFrequency(s)) {
    PutScanFrequency(scan.bytes + 9, Freq3(b + 4));
    pos += 3;
    slots = 4;
  }
  const int packed = PackedWordBytes(s.voltageChannels);
  std::memcpy(scan.bytes + 3 * slots, b + pos, packed);
  pos += packed;
  if (s.surfacePar) {
    // These 3 bytes go just past scan.length, into the spare room at the end of the bytes array,
    // and leave the layout of the scan itself unchanged.
    std::memcpy(scan.bytes + scan.length, b + pos, 3);
    scan.trailingBytes = 3;
  }
  // This line format ends in 7 position bytes whatever the navigation mode, so the offset does not
  // use NavBytes; CopyNavigation ignores them when the mode does not append position.
  CopyNavigation(b + n - 7, s, scan);
  NextModulo(st, scan, 1);
}

}  // namespace

ReaderKind ChooseReader(const DecodeSettings& s, bool hexInput) {
  const int type = s.instrumentType;
  if (IsRecorderType(type)) {
    // The memory module takes precedence over the Memvault header and applies to binary input too.
    if (s.memoryModule) return ReaderKind::kMemoryModule;
    if (hexInput && s.memvault) return ReaderKind::kRecorder;
    return hexInput ? ReaderKind::kNone : ReaderKind::kRealTime;
  }
  switch (type) {
    case 136: return ReaderKind::kMooredCtd;
    case 137: return ReaderKind::kStatusFrames;
    case 139: return ReaderKind::kProfilingCtd;
    case 140: return ReaderKind::kThermosalinograph;
    case 2500: case 2501: case 2503: return ReaderKind::kPlainHex;
    case 2502: return ReaderKind::kTextRecord;
    default: return hexInput ? ReaderKind::kNone : ReaderKind::kRealTime;
  }
}

int RebuiltScanLength(const DecodeSettings& s, ReaderKind kind, int scanLength, int averagedScans) {
  const int nav = NavBytes(s);
  const int packed = PackedWordBytes(s.voltageChannels);
  switch (kind) {
    case ReaderKind::kRealTime:
      return scanLength;
    case ReaderKind::kRecorder:
      if (CopiesRecorderBytes(s, kind, averagedScans)) return scanLength;
      return s.electronicsCode == 279 ? scanLength + 1 : scanLength;
    case ReaderKind::kMemoryModule:
      return CopiesRecorderBytes(s, kind, averagedScans) ? scanLength : scanLength + 1;
    case ReaderKind::kMooredCtd: {
      const int sensor = s.pressureSensorType;
      int pressure = 0;
      // Counts the pressure bytes DecodeMooredCtd reads from the line: for sensor 242 with the
      // long quartz value, 4 of frequency and 2 of temperature voltage make 6.
      if (sensor == 141) pressure = 2;
      else if (sensor == 241) pressure = s.quartzFourBytes ? 4 : 3;
      else if (sensor == 242) pressure = s.quartzFourBytes ? 6 : 5;
      return 4 + 3 * MooredExtraChannels(s) + packed + pressure + nav;
    }
    case ReaderKind::kStatusFrames:
      return 6 + StatusFrameVoltageBytes(s) + nav;
    case ReaderKind::kProfilingCtd: {
      const int words = 1 + s.voltageChannels;
      // The words are rounded up to whole bytes: 3 words are 4.5 bytes and take 5.
      return 6 + (3 * words + 1) / 2 + (s.electronicsCode == 279 && words % 2 == 0 ? 1 : 0) + nav;
    }
    case ReaderKind::kThermosalinograph:
      return 4 + (HasThirdFrequency(s) ? 3 : 0) + packed + (s.surfacePar ? 3 : 0) + 7;
    case ReaderKind::kPlainHex:
      return s.bytesPerScan + (s.moored && s.instrumentType != 2503 ? 2 : 0) +
             (nav && s.instrumentType != 2503 ? 7 : 0);
    default:
      return -1;
  }
}

// Room for what the decoder writes: every frequency at its full 3 bytes, the voltages, the
// position and the last three bytes. A moored scan needs 9 bytes for its first three channels,
// though the line may use only 4 for the first two.
int MinimumScanLength(const DecodeSettings& s, ReaderKind kind) {
  const int nav = NavBytes(s);
  const int packed = PackedWordBytes(s.voltageChannels);
  switch (kind) {
    case ReaderKind::kRecorder:
    case ReaderKind::kMemoryModule:
      return 3 * std::clamp(s.frequencyChannels, 3, 5) + 3;
    case ReaderKind::kMooredCtd:
      return 9 + 3 * MooredExtraChannels(s) + packed + nav + 3;
    case ReaderKind::kStatusFrames:
      return 6 + (s.pressureSensorType == 141 ? 3 : 0) + StatusFrameVoltageBytes(s) + nav + 3;
    case ReaderKind::kProfilingCtd:
      return 6 + (3 * (1 + s.voltageChannels) + 1) / 2 + nav + 3;
    case ReaderKind::kThermosalinograph:
      return 3 * (HasThirdFrequency(s) ? 4 : 3) + packed + 7 + 3;
    case ReaderKind::kPlainHex:
      // The plain hexadecimal length uses neither the scan length nor the averaging, so 0 and 1
      // are mere placeholders.
      return RebuiltScanLength(s, kind, 0, 1) + 3;
    default:
      return 3;
  }
}

// False means that the line gave no scan: a reference frame, a data frame before the first
// reference, or a kind with no decoder. The decoders read at fixed offsets, so n must already
// cover the layout the settings describe.
bool DecodeLine(ReaderKind kind, const unsigned char* line, int n, const DecodeSettings& s, DecoderState& state,
                ScanBuffer& scan) {
  switch (kind) {
    case ReaderKind::kRealTime:
      std::memcpy(scan.bytes, line, std::min(n, scan.length));
      return true;
    case ReaderKind::kRecorder:
    case ReaderKind::kMemoryModule:
      DecodeRecorder(kind, line, n, s, state, scan);
      return true;
    case ReaderKind::kMooredCtd:
      DecodeMooredCtd(line, n, s, state, scan);
      return true;
    case ReaderKind::kStatusFrames:
      return DecodeStatusFrame(line, n, s, state, scan);
    case ReaderKind::kProfilingCtd:
      DecodeProfilingCtd(line, n, s, state, scan);
      return true;
    case ReaderKind::kThermosalinograph:
      DecodeThermosalinograph(line, n, s, state, scan);
      return true;
    case ReaderKind::kPlainHex:
      // The last three bytes are kept free for the modulo count and its neighbours, so scan.length
      // must be at least 3.
      std::memcpy(scan.bytes, line, std::min(n, scan.length - 3));
      NextModulo(state, scan, state.averagedScans);
      return true;
    default:
      return false;
  }
}

double FixedPressureFrequency(double decibars) {
  // Decibars become psi, and 14.7 is added for the atmosphere. A fixed pressure of 0 gives the
  // square root of 2940001, about 1714.6 Hz.
  return std::sqrt((decibars * 1.4503770182540099 + 14.7) * 200000.0 + 1.0);
}

}  // namespace castflow
