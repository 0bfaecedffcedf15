/*
 * Turns known values and raw counts into the byte and hexadecimal layouts of several instrument
 * types, keeping nothing between calls. The scan and frame builders fill a record front to back
 * with appenders that add fields most significant byte first, so the order of the calls is the
 * layout. Frequencies stored in three bytes share one rounding and clamping step; plain counts
 * that are too wide lose their high bits instead.
 */
#include "tools/rawgen/raw_encoding.h"

#include <cmath>
#include <charconv>

namespace castflow::rawgen {

std::string HexText(const Bytes& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

namespace {
// Rounds to the nearest 1/256 Hz and clamps to 24 bits: 1000.5 Hz gives 256128, or 03 E8 80, a
// negative input gives 0, and 65536 Hz or more gives FF FF FF.
std::uint32_t Scaled(double hz) {
  double x = std::floor(hz * 256.0 + 0.5);
  if (x < 0) x = 0;
  if (x > 16777215.0) x = 16777215.0;
  return static_cast<std::uint32_t>(x);
}
// Bit 15 of the status word is masked off because the top bit of the high byte tells the frame
// kind: set for reference and range frames, clear for data frames.
void AppendStatus(Bytes& out, const Bytes& voltBytes, int statusWord, bool extended, bool statusFrame) {
  const int hi = ((statusWord >> 8) & 0x7f) | (statusFrame ? 0x80 : 0);
  const int lo = statusWord & 0xff;
  // The extended form puts the status before the last three voltage bytes: v0 to v4 become v0 v1
  // hi lo v2 v3 v4. With fewer than three bytes the status goes last, as in the plain form.
  if (extended && voltBytes.size() >= 3) {
    out.insert(out.end(), voltBytes.begin(), voltBytes.end() - 3);
    out.push_back(static_cast<std::uint8_t>(hi));
    out.push_back(static_cast<std::uint8_t>(lo));
    out.insert(out.end(), voltBytes.end() - 3, voltBytes.end());
  } else {
    out.insert(out.end(), voltBytes.begin(), voltBytes.end());
    out.push_back(static_cast<std::uint8_t>(hi));
    out.push_back(static_cast<std::uint8_t>(lo));
  }
}
}  // namespace

void AppendFrequency(Bytes& out, double hz) {
  const std::uint32_t n = Scaled(hz);
  out.push_back(static_cast<std::uint8_t>(n >> 16));
  out.push_back(static_cast<std::uint8_t>(n >> 8));
  out.push_back(static_cast<std::uint8_t>(n));
}

// Uses the same step as AppendFrequency, so a decoded value can be compared with it exactly:
// 1000.001 Hz comes back as 1000.0.
double StoredFrequency(double hz) { return Scaled(hz) / 256.0; }

void Append16(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
  out.push_back(static_cast<std::uint8_t>(value & 0xff));
}

void Append24(Bytes& out, long value) {
  out.push_back(static_cast<std::uint8_t>((value >> 16) & 0xff));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
  out.push_back(static_cast<std::uint8_t>(value & 0xff));
}

void AppendPacked12(Bytes& out, const std::vector<int>& words) {
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const int a = words[i] & 0xfff;
    // An odd count leaves the last word without a partner; it then takes two bytes with a zero low
    // nibble. In hexadecimal, ABC and 123 give AB C1 23, and ABC alone gives AB C0.
    const int b = i + 1 < words.size() ? words[i + 1] & 0xfff : 0;
    out.push_back(static_cast<std::uint8_t>(a >> 4));
    out.push_back(static_cast<std::uint8_t>(((a & 15) << 4) | (b >> 8)));
    if (i + 1 < words.size()) out.push_back(static_cast<std::uint8_t>(b & 0xff));
  }
}

Bytes NavigationBytes(double latitude, double longitude, bool newPosition) {
  // Only the magnitude is stored here; the signs go to the last byte. 45 degrees gives 2250000, or
  // 22 55 10, and 180 degrees gives 9000000, still within 24 bits.
  const auto lat = static_cast<std::uint32_t>(std::lround(std::fabs(latitude) / 0.00002));
  const auto lon = static_cast<std::uint32_t>(std::lround(std::fabs(longitude) / 0.00002));
  Bytes b = {static_cast<std::uint8_t>(lat >> 16), static_cast<std::uint8_t>(lat >> 8), static_cast<std::uint8_t>(lat),
             static_cast<std::uint8_t>(lon >> 16), static_cast<std::uint8_t>(lon >> 8), static_cast<std::uint8_t>(lon)};
  b.push_back(static_cast<std::uint8_t>((latitude < 0 ? 0x80 : 0) | (longitude < 0 ? 0x40 : 0) | (newPosition ? 1 : 0)));
  return b;
}

Bytes DeckUnitScan(const std::vector<double>& frequencies, const std::vector<int>& voltageWords,
                   int pressureTemperatureWord, int status, int modulo, int bytesPerScan, const Bytes& nav) {
  Bytes out;
  for (double f : frequencies) AppendFrequency(out, f);
  AppendPacked12(out, voltageWords);
  // An odd number of voltage words ends two bytes into a group of three; the zero completes the
  // group.
  if (out.size() % 3 == 2) out.push_back(0);
  // bytesPerScan leaves out the navigation bytes, which lengthen the scan, and has to cover at
  // least the three closing bytes.
  const std::size_t length = static_cast<std::size_t>(bytesPerScan) + nav.size();
  // Fields that do not fit are cut at the end so that the closing bytes keep their place. Five
  // frequencies and eight words take 15 + 12 = 27 bytes and, with the last three, just fill a scan
  // of 30.
  if (out.size() + 3 + nav.size() > length) out.resize(length > 3 + nav.size() ? length - 3 - nav.size() : 0);
  out.resize(length - 3 - nav.size(), 0);
  out.insert(out.end(), nav.begin(), nav.end());
  const int w = pressureTemperatureWord & 0xfff;
  out.push_back(static_cast<std::uint8_t>(w >> 4));
  out.push_back(static_cast<std::uint8_t>(((w & 15) << 4) | (status & 15)));
  out.push_back(static_cast<std::uint8_t>(modulo & 0xff));
  return out;
}

// Packs like one pair in AppendPacked12: hexadecimal 123 and 456 give 12 34 56. Counts wrap at
// 4096.
Bytes PeriodCounts(int timeCount, int count) {
  timeCount &= 0xfff;
  count &= 0xfff;
  return {static_cast<std::uint8_t>(timeCount >> 4), static_cast<std::uint8_t>(((timeCount & 15) << 4) | (count >> 8)),
          static_cast<std::uint8_t>(count & 0xff)};
}

// 3100 Hz gives 19000. The count is negative below 2100 Hz and exceeds the 16 bits of a DataFrame
// field above about 5549 Hz.
int MooredTemperatureCount(double hz) { return static_cast<int>(std::lround((hz - 2100.0) * 19.0)); }

int MooredConductivityCount(double hz, bool narrow) {
  // The count is zero at 2750 Hz in the narrow form and at 2500 Hz in the other. The narrow form
  // has finer steps and so fills 16 bits sooner, at about 4853 Hz against 11995 Hz.
  return narrow ? static_cast<int>(std::lround((hz * hz - 7562500.0) / 244.0))
                : static_cast<int>(std::lround((hz * hz - 6250000.0) / 2100.0));
}

// The two counts fill four bytes, as do the first byte and frequency of the other frames, so equal
// voltage and navigation bytes give all three kinds the same length.
Bytes DataFrame(int count1, int count2, const Bytes& voltBytes, int statusWord, bool extendedStatus, const Bytes& nav) {
  Bytes out;
  Append16(out, count1);
  Append16(out, count2);
  AppendStatus(out, voltBytes, statusWord, extendedStatus, false);
  out.insert(out.end(), nav.begin(), nav.end());
  return out;
}

Bytes ReferenceFrameInterleaved(double r1, int marker, const Bytes& voltBytes, int statusWord, bool extendedStatus,
                                const Bytes& nav) {
  const std::uint32_t n = Scaled(r1);
  Bytes out = {static_cast<std::uint8_t>(marker), static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
               static_cast<std::uint8_t>(n)};
  AppendStatus(out, voltBytes, statusWord, extendedStatus, true);
  out.insert(out.end(), nav.begin(), nav.end());
  return out;
}

Bytes RangeFrame(int rangeType, double r2, const Bytes& voltBytes, int statusWord, bool extendedStatus,
                 const Bytes& nav) {
  const std::uint32_t n = Scaled(r2);
  // The mask keeps the first byte below 16, apart from the reference frames' markers of 16 or
  // more.
  Bytes out = {static_cast<std::uint8_t>(rangeType & 15), static_cast<std::uint8_t>(n >> 16),
               static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
  AppendStatus(out, voltBytes, statusWord, extendedStatus, true);
  out.insert(out.end(), nav.begin(), nav.end());
  return out;
}

Bytes PlainHexScan(long temperatureCount, double conductivityHz, long pressureCount, int pressureTemperatureCount,
                   const std::vector<int>& voltageWords, int bytesPerScan) {
  Bytes out;
  Append24(out, temperatureCount);
  AppendFrequency(out, conductivityHz);
  Append24(out, pressureCount);
  Append16(out, pressureTemperatureCount);
  for (int w : voltageWords) Append16(out, w);
  // Only pads: a scan already longer than bytesPerScan stays whole. The fixed fields take 3 + 3 +
  // 3 + 2 = 11 bytes.
  if (static_cast<int>(out.size()) < bytesPerScan) out.resize(static_cast<std::size_t>(bytesPerScan), 0);
  return out;
}

std::string ProfilingLine(double temperatureHz, double conductivityHz, const std::vector<int>& words, bool code279,
                          const Bytes& nav) {
  Bytes head;
  AppendFrequency(head, temperatureHz);
  AppendFrequency(head, conductivityHz);
  std::string text = HexText(head);
  static const char kDigits[] = "0123456789ABCDEF";
  for (int w : words) {
    w &= 0xfff;
    text.push_back(kDigits[w >> 8]);
    text.push_back(kDigits[(w >> 4) & 15]);
    text.push_back(kDigits[w & 15]);
  }
  // An odd word count leaves half a byte, which one zero digit fills for either firmware, so the
  // navigation bytes start on a whole byte. Three words give 12 + 9 = 21 digits, padded to 22;
  // four give 24, or 26 with code279.
  if (text.size() % 2 != 0) text.push_back('0');
  else if (code279) text += "00";
  return text + HexText(nav);
}

namespace {
// Fixed-point text whatever the process locale.
std::string Fixed(double value, int decimals, int width = 0) {
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string out(text, r.ptr);
  while (static_cast<int>(out.size()) < width) out.insert(out.begin(), '0');
  return out;
}
std::string TwoDigits(int v) { return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10); }
// The sign becomes the letter, and zero takes the positive one. -5.125 with N and S gives "5
// 07.5000 S"; the width of 7 keeps two digits before the point in the minutes.
std::string Position(double v, char positive, char negative) {
  const double a = std::fabs(v);
  const int degrees = static_cast<int>(a);
  return std::to_string(degrees) + " " + Fixed((a - degrees) * 60.0, 4, 7) + " " + (v < 0 ? negative : positive);
}
}  // namespace

std::string TextRecord(double t1, double c1, double s, double latitude, double longitude, int day, int month,
                       int year2, int hh, int mm, int ss) {
  return "t1= " + Fixed(t1, 4) + ", c1= " + Fixed(c1, 5) + ", s= " + Fixed(s, 4) + ", lat= " +
         Position(latitude, 'N', 'S') + ", lon= " + Position(longitude, 'E', 'W') + ", hms=" + TwoDigits(hh) +
         TwoDigits(mm) + TwoDigits(ss) + ", dmy=" + TwoDigits(day) + TwoDigits(month) + TwoDigits(year2);
}

}  // namespace castflow::rawgen
