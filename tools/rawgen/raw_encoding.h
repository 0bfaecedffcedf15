// Encoding of known values into raw scan lines of each instrument type, for tests and
// sample data. Written apart from the decoders, from the same byte layouts, so that a
// fault in one shows up against the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace castflow::rawgen {

using Bytes = std::vector<std::uint8_t>;

// Upper-case hexadecimal text of the bytes.
std::string HexText(const Bytes& bytes);

// Appenders of the common fields.
void AppendFrequency(Bytes& out, double hz);          // 3 bytes, Hz * 256 rounded
void Append16(Bytes& out, int value);                 // 2 bytes, most significant first
void Append24(Bytes& out, long value);                // 3 bytes, most significant first
void AppendPacked12(Bytes& out, const std::vector<int>& words);  // two 12-bit words per 3 bytes
// Frequency the 3-byte form stores for hz (what a decoder gives back).
double StoredFrequency(double hz);

// Navigation bytes of a position: latitude and longitude in units of 0.00002 degrees,
// signs in bits 7 and 6 of the last byte, new-position flag in bit 0.
Bytes NavigationBytes(double latitude, double longitude, bool newPosition);

// Scan of a deck unit (8, 135, 254, 780): frequencies, voltage words, pressure sensor
// temperature, status bits, modulo count; padded with zeros to bytesPerScan (the last
// three bytes always hold temperature, status and modulo). Navigation bytes, when given,
// take the 7 bytes before the last three of the longer scan.
Bytes DeckUnitScan(const std::vector<double>& frequencies, const std::vector<int>& voltageWords,
                   int pressureTemperatureWord, int status, int modulo, int bytesPerScan, const Bytes& nav = {});

// Recorder period counts of one channel: a 12-bit time count and a 12-bit cycle count.
Bytes PeriodCounts(int timeCount, int count);

// Moored CTD (136): counts of a temperature and a conductivity frequency.
int MooredTemperatureCount(double hz);                 // (hz - 2100) * 19
int MooredConductivityCount(double hz, bool narrow);   // (hz^2 - B) / A

// Type 137 frames: data, reference (R1) and range (type, R2). statusWord is 15 bits.
// Frames of type 137: a reference frame holds the frame kind `marker` (16 or more) in its
// first byte and R1 in the next three (b1 * 256 + b2 + b3 / 256), in moored and profiling
// files alike; a range frame holds the range type and R2 the same way.
Bytes DataFrame(int count1, int count2, const Bytes& voltBytes, int statusWord, bool extendedStatus,
                const Bytes& nav = {});
Bytes ReferenceFrameInterleaved(double r1, int marker, const Bytes& voltBytes, int statusWord, bool extendedStatus,
                                const Bytes& nav = {});
Bytes RangeFrame(int rangeType, double r2, const Bytes& voltBytes, int statusWord, bool extendedStatus,
                 const Bytes& nav = {});

// Profiling CTD (139): T and C frequencies, then 3-digit words (pressure first); the
// newer firmware (code 279) adds a byte when the words fill whole bytes.
std::string ProfilingLine(double temperatureHz, double conductivityHz, const std::vector<int>& words, bool code279,
                          const Bytes& nav = {});

// Scan of the plain hexadecimal types 2500, 2501 and 2503: temperature as a 24-bit
// count, conductivity as a frequency, strain-gauge pressure as a 24-bit count, the
// pressure sensor's temperature as a 16-bit count (5 V = 65535), then 16-bit voltage
// words; zeros up to bytesPerScan.
Bytes PlainHexScan(long temperatureCount, double conductivityHz, long pressureCount, int pressureTemperatureCount,
                   const std::vector<int>& voltageWords, int bytesPerScan);

// Text record of type 2502 with tags.
std::string TextRecord(double t1, double c1, double s, double latitude, double longitude, int day, int month,
                       int year2, int hh, int mm, int ss);

}  // namespace castflow::rawgen
