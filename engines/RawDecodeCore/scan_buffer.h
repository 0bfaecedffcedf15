// The scan buffer: one decoded scan in the layout every instrument type is brought to.
//
//   frequency channels, 3 bytes each: Hz = b0 * 256 + b1 + b2 / 256
//   12-bit voltage words after them, two per 3 bytes (16-bit words for 2500 and 2501)
//   7 navigation bytes before the last 3 when position is appended to every scan
//   byte L-3 and the upper half of L-2: the pressure sensor's temperature (12 bits)
//   lower half of L-2: status bits (bit 0 pump on, bit 1 bottle confirm)
//   byte L-1: the modulo count
#pragma once

#include <cstdint>

namespace castflow {

constexpr int kMaxScanBytes = 512;

struct ScanBuffer {
  unsigned char bytes[kMaxScanBytes + 8] = {};
  int length = 0;                  // L
  int trailingBytes = 0;           // bytes kept after the scan (type 140 surface PAR)
  bool hasSystemTime = false;
  std::uint32_t systemTime = 0;    // seconds, when appended to the scan
  double quartzFrequency = 0.0;    // type 136 with the 4-byte quartz option: the exact value
  // Temperature and conductivity channels carry no measurement (a reference frame with no
  // data frame before it): every value computed from them is bad.
  bool countsMissing = false;
  // The raw line of this scan was damaged (cut short, too long, a character that is no
  // hexadecimal digit): the scan keeps its place in the file's numbering, but nothing
  // measured can be read from it.
  bool damaged = false;

  void Clear(int scanLength);
};

// Frequency of the 3 bytes at p.
inline double ScanFrequency(const unsigned char* p) { return p[0] * 256.0 + p[1] + p[2] / 256.0; }
// Stores f * 256 rounded (a fraction above one half rounds up), limited to 0..2^24-1.
void PutScanFrequency(unsigned char* p, double frequency);

// The 12-bit word number `index` of the packed words that start at p.
int Get12BitWord(const unsigned char* p, int index);
void Put12BitWord(unsigned char* p, int index, int word);

// The last three bytes.
inline int ScanPressureTemperatureWord(const ScanBuffer& s) {
  return s.length >= 3 ? s.bytes[s.length - 3] * 16 + (s.bytes[s.length - 2] >> 4) : 0;
}
inline int ScanStatusBits(const ScanBuffer& s) { return s.length >= 2 ? s.bytes[s.length - 2] & 15 : 0; }
inline int ScanModulo(const ScanBuffer& s) { return s.length >= 1 ? s.bytes[s.length - 1] : 0; }
void PutScanPressureTemperatureWord(ScanBuffer& s, int word);
void PutScanStatusBits(ScanBuffer& s, int bits);
inline void PutScanModulo(ScanBuffer& s, int count) {
  if (s.length >= 1) s.bytes[s.length - 1] = static_cast<unsigned char>(count & 0xff);
}

// Offset of the 7 navigation bytes, when they are appended.
inline int ScanNavigationOffset(const ScanBuffer& s) { return s.length - 10; }

// Word of the pressure sensor's temperature from the sensor's output voltage:
// T = (V + 9.7917) * 23.6967 - 273.15, stored as (T + 10) * 80.
int PressureTemperatureWordFromVolts(double volts);

}  // namespace castflow
