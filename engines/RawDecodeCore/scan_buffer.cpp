/*
 * Packs and unpacks the fields of a scan: frequencies as 24-bit counts of 1/256 Hz, and 12-bit
 * words, two to every 3 bytes. The setters that work from the end of the scan depend on length, so
 * Clear has to run first. Neighbouring words share a byte, and each setter keeps the half it does
 * not own.
 */
#include "engines/RawDecodeCore/scan_buffer.h"

#include <cmath>
#include <cstring>

namespace castflow {

void ScanBuffer::Clear(int scanLength) {
  std::memset(bytes, 0, sizeof bytes);
  length = scanLength < 0 ? 0 : (scanLength > kMaxScanBytes ? kMaxScanBytes : scanLength);
  trailingBytes = 0;
  hasSystemTime = false;
  systemTime = 0;
  quartzFrequency = 0.0;
  countsMissing = false;
  damaged = false;
}

void PutScanFrequency(unsigned char* p, double frequency) {
  // 2100 Hz becomes 537600, stored as the bytes 8, 52, 0: 8 * 256 + 52 = 2100.
  double x = frequency * 256.0;
  if (!(x > 0.0)) x = 0.0;  // also NaN
  double whole = std::floor(x);
  if (x - whole > 0.5) whole += 1.0;
  if (whole > 16777215.0) whole = 16777215.0;
  const auto n = static_cast<std::uint32_t>(whole);
  p[0] = static_cast<unsigned char>(n >> 16);
  p[1] = static_cast<unsigned char>(n >> 8);
  p[2] = static_cast<unsigned char>(n);
}

int Get12BitWord(const unsigned char* p, int index) {
  // In the bytes AB CD EF, word 0 is ABC and word 1 is DEF.
  const unsigned char* q = p + (index / 2) * 3;
  return index % 2 == 0 ? q[0] * 16 + (q[1] >> 4) : (q[1] & 15) * 256 + q[2];
}

void Put12BitWord(unsigned char* p, int index, int word) {
  unsigned char* q = p + (index / 2) * 3;
  word &= 0xfff;
  if (index % 2 == 0) {
    q[0] = static_cast<unsigned char>(word >> 4);
    q[1] = static_cast<unsigned char>(((word & 15) << 4) | (q[1] & 15));
  } else {
    q[1] = static_cast<unsigned char>((q[1] & 0xf0) | (word >> 8));
    q[2] = static_cast<unsigned char>(word & 0xff);
  }
}

void PutScanPressureTemperatureWord(ScanBuffer& s, int word) {
  if (s.length < 3) return;
  word &= 0xfff;
  s.bytes[s.length - 3] = static_cast<unsigned char>(word >> 4);
  s.bytes[s.length - 2] = static_cast<unsigned char>(((word & 15) << 4) | (s.bytes[s.length - 2] & 15));
}

void PutScanStatusBits(ScanBuffer& s, int bits) {
  if (s.length < 2) return;
  s.bytes[s.length - 2] = static_cast<unsigned char>((s.bytes[s.length - 2] & 0xf0) | (bits & 15));
}

int PressureTemperatureWordFromVolts(double volts) {
  const double t = (volts + 9.7917) * 23.6967 - 273.15;
  // 2.5 V gives about 18.12 degrees and 2249.8, cut to the word 2249.
  const double word = (t + 10.0) * 80.0;
  if (!(word > 0.0)) return 0;
  return word > 4095.0 ? 4095 : static_cast<int>(word);
}

}  // namespace castflow
