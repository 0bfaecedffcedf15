/*
 * Builds a synthetic raw data file for one instrument type, with a matching configuration file and
 * a record of the values encoded in it. The sample configuration comes first, because the header
 * fields, channel counts and record length are derived from it. Each pass of the scan loop fills
 * one EncodedScan and formats the same values as text in the layout chosen by the switch. Lines
 * and records collect in memory, and the raw file is written once after the loop.
 */
#include "tools/rawgen/instrument_samples.h"

#include <cmath>
#include <memory>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/rdcon.h"
#include "tools/rawgen/raw_encoding.h"
#include "tools/rawgen/raw_files.h"

namespace castflow::rawgen {

namespace {

// Temperature and conductivity that change from scan to scan like a slow profile.
double TemperatureHz(int i) { return 3500.0 + 1000.0 * std::exp(-i / 400.0); }
double ConductivityHz(int i) { return 5000.0 + 500.0 * std::exp(-i / 400.0); }
// The modulo keeps the word within 12 bits: channel 0 starts at 400 and wraps to 0 at scan 528.
int Volt12(int i, int channel) { return (400 + 300 * channel + 7 * i) % 4096; }

}  // namespace

bool WriteInstrumentSample(int type, const std::string& rawPath, const std::string& conPath, int scans,
                           std::vector<EncodedScan>* encoded, std::string* error) {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(type);
  if (!ctd) {
    if (error != nullptr) *error = "unknown instrument type " + std::to_string(type);
    return false;
  }
  if (!WriteConFile(conPath, *ctd, error)) return false;
  CFG cfg;
  COEFF coeff;
  GetCalcData(*ctd, &coeff, &cfg);
  HeaderFields fields;
  fields.temperatureSerial = cfg.temperatureSerialNumber;
  fields.conductivitySerial = cfg.conductivitySerialNumber;
  fields.bytesPerScan = cfg.bytesPerScan;
  fields.voltageWords = cfg.voltageChannels / 2;
  fields.samples = scans;
  // At least 1, so the modulo step taken from it below cannot be 0.
  fields.averaged = cfg.averagedScans > 0 ? cfg.averagedScans : 1;
  const int vc = cfg.voltageChannels;
  std::vector<std::string> lines;
  std::vector<EncodedScan> values;
  // For these types the modulo count advances by the scans averaged into each record: with 4
  // averaged, record 64 gives 256, which wraps to 0.
  const int step = (type == 139 || type == 2500 || type == 2501 || type == 2503) ? fields.averaged : 1;
  for (int i = 0; i < scans; ++i) {
    EncodedScan e;
    e.modulo = (i * step) & 0xff;
    e.status = i % 7 == 0 ? 0 : 1;
    for (int v = 0; v < vc; ++v) e.voltageWords.push_back(Volt12(i, v));
    const double t = StoredFrequency(TemperatureHz(i)), c = StoredFrequency(ConductivityHz(i));
    switch (type) {
      case 8: case 135: case 254: case 780: {
        for (int ch = 0; ch < cfg.frequencyChannels; ++ch)
          e.frequencies.push_back(ch == 2 ? StoredFrequency(33000.0 + i) : ch % 2 == 0 ? t : c);
        lines.push_back(HexText(DeckUnitScan(e.frequencies, e.voltageWords, 2400, e.status, e.modulo, cfg.bytesPerScan)));
        break;
      }
      case 136: case 140: {
        const int tCount = 15000 + i % 1000, cCount = 9000 + i % 500;
        // Worked back from the raw counts, replacing t and c: counts 15000 and 9000 give about
        // 2889.47 and 5014.98 Hz.
        e.frequencies = {tCount / 19.0 + 2100.0, std::sqrt(cCount * 2100.0 + 6250000.0)};
        Bytes b;
        Append16(b, tCount);
        Append16(b, cCount);
        AppendPacked12(b, e.voltageWords);
        if (type == 136 && cfg.pressureSensorType == 141) {
          e.pressureCount = 1000 + i % 3000;
          Append16(b, e.pressureCount);
        }
        if (type == 140) {
          const Bytes nav = NavigationBytes(54.0 + i * 1e-4, 10.0, i % 10 == 0);
          b.insert(b.end(), nav.begin(), nav.end());
        }
        e.status = 0;
        e.modulo = i & 0xff;
        lines.push_back(HexText(b));
        break;
      }
      case 137: {
        // A reference and a range frame before every third data frame.
        const Bytes volts(3 * (vc / 2) + (cfg.pressureSensorType == 141 ? 0 : 3), 0x42);
        if (i % 3 == 0) {
          lines.push_back(HexText(ReferenceFrameInterleaved(5000.0 + i * 0.01, 0x20, volts, 0, false)));
          lines.push_back(HexText(RangeFrame(5, 3000.0 + i * 0.01, volts, 0, false)));
        }
        e.pressureCount = 500 + i % 2000;
        // The frames carry constant filler bytes for the voltages, so the generated words must not
        // be recorded as encoded.
        e.voltageWords.clear();
        lines.push_back(HexText(DataFrame(19000 + i % 100, 3000 + i % 50, volts, e.pressureCount, false)));
        break;
      }
      case 139: {
        e.frequencies = {t, c};
        e.pressureCount = 800 + i % 2000;
        std::vector<int> words = {e.pressureCount};
        words.insert(words.end(), e.voltageWords.begin(), e.voltageWords.end());
        lines.push_back(ProfilingLine(t, c, words, cfg.electronicsCode == 279));
        break;
      }
      case 2500: case 2501: case 2503: {
        // Temperature as its 24-bit count (the frequency times 256), conductivity as a
        // frequency, and a strain-gauge pressure as its 24-bit count.
        Bytes b;
        for (int ch = 0; ch < cfg.frequencyChannels; ++ch) {
          if (ch == 2 && cfg.pressureSensorType == 141) {
            e.pressureCount = 1200 + i % 2000;
            Append24(b, e.pressureCount);
            // The count takes this channel's place in the record, so frequencies ends up one entry
            // shorter than the channel count.
            continue;
          }
          e.frequencies.push_back(ch % 2 == 0 ? t : c);
          AppendFrequency(b, e.frequencies.back());
        }
        for (int& w : e.voltageWords) {
          // Changed in place so that the record holds the 16-bit word written: 400 becomes 6400.
          w = (w * 16) & 0xffff;
          Append16(b, w);
        }
        // Pads with zeros, or cuts, to the record length given in the header.
        b.resize(cfg.bytesPerScan, 0);
        lines.push_back(HexText(b));
        break;
      }
      case 2502: {
        e.frequencies.clear();
        e.voltageWords.clear();
        // The last two arguments run like minutes and seconds: scan 125 gives 53 and 5. The first
        // returns to 51 at scan 540 and so never reaches 60.
        lines.push_back(TextRecord(10.0 + i * 0.001, 4.2, 35.0, 54.5, 10.25, 16, 12, 26, 23, 51 + i / 60 % 9, i % 60));
        break;
      }
      default:
        break;
    }
    values.push_back(e);
  }
  // Handed over before the raw file is written, so the caller's vector is replaced even if that
  // write fails.
  if (encoded != nullptr) *encoded = std::move(values);
  return WriteTextFile(rawPath, HeaderLines(type, fields), lines, error);
}

}  // namespace castflow::rawgen
