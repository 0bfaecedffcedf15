/*
 * Writes generated raw files, bottle files and configurations. WriteSampleCast works backwards
 * from water to bytes: it models pressure, temperature and salinity for each scan, solves the
 * sensor equations for the frequencies that give them, and sends those through DeckUnitScan and
 * HexText to WriteTextFile. The configuration used for solving is written too, so data and
 * calibration belong together. Raw, bottle and auto-fire files go through File, which gathers
 * write errors until it is closed.
 */
#include "tools/rawgen/raw_files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/equation/seawater.h"
#include "platform/equation/sensors.h"
#include "platform/calendar/time_helpers.h"
#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/rdcon.h"

namespace castflow::rawgen {

namespace {

bool IsDeckUnit(int type) { return type == 8 || type == 135 || type == 254 || type == 780; }

// Owns the stream. Callers write without checking each call and take the result from Close; the
// destructor closes the stream only on paths that did not reach Close, and reports nothing.
class File {
 public:
  // Binary mode keeps line ends as given, which matters because some files here use CR LF and
  // others a bare LF.
  File(const std::string& path, std::string* error) : file_(std::fopen(path.c_str(), "wb")), error_(error) {
    if (file_ == nullptr && error != nullptr) *error = "cannot create " + path;
  }
  ~File() {
    if (file_ != nullptr) std::fclose(file_);
  }
  bool ok() const { return file_ != nullptr; }
  void Write(const void* data, std::size_t n) {
    if (file_ != nullptr && std::fwrite(data, 1, n, file_) != n) failed_ = true;
  }
  void Line(const std::string& text) {
    Write(text.data(), text.size());
    Write("\r\n", 2);
  }
  bool Close(const std::string& path) {
    // fclose stands before the failed_ test so that the stream is closed even after a failed
    // write. Its own result counts because buffered data may be written only at that point.
    const bool ok = file_ != nullptr && std::fclose(file_) == 0 && !failed_;
    // Cleared so that the destructor does not close the stream again.
    file_ = nullptr;
    if (!ok && error_ != nullptr) *error_ = "cannot write " + path;
    return ok;
  }

 private:
  std::FILE* file_;
  std::string* error_;
  bool failed_ = false;
};

// The frequency in [low, high] at which f(frequency) reaches target (f monotonic).
template <class F>
double Solve(F f, double target, double low, double high) {
  // Comparing the two ends lets one loop serve rising and falling functions. Eighty halvings take
  // a span of 18500 Hz below the spacing of doubles there. A target outside the range yields the
  // nearer end, with no error.
  const bool rising = f(high) > f(low);
  for (int i = 0; i < 80; ++i) {
    const double mid = 0.5 * (low + high);
    // On a rising function a value below the target means the answer lies above mid; on a falling
    // one it lies below, hence the comparison with rising.
    if ((f(mid) < target) == rising) low = mid;
    else high = mid;
  }
  return 0.5 * (low + high);
}

std::string TwoDigits(int v) {
  return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10);
}
const char* MonthName(int month) {
  static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Month 1 gives index 0 and month 12 gives 11; the remainder also keeps 0 and 13 inside the
  // table, as Dec and Jan.
  return kNames[(month + 11) % 12];
}
std::string HexByte(long value) {
  static const char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
  File file(path, error);
  if (!file.ok()) return false;
  file.Write(text.data(), text.size());
  return file.Close(path);
}

// 0 V gives 4095, 2.5 V gives 2048 and 5 V gives 0. Voltages outside that range are held at its
// ends, since packing to 12 bits would otherwise wrap them to an unrelated value.
int VoltWord(double volts) {  // deck unit 8: V = 5 (1 - w / 4095)
  const long w = std::lround(4095.0 * (1.0 - volts / 5.0));
  return static_cast<int>(w < 0 ? 0 : (w > 4095 ? 4095 : w));
}

}  // namespace

std::vector<std::string> HeaderLines(int type, const HeaderFields& f) {
  std::vector<std::string> lines;
  if (IsDeckUnit(type)) {
    lines.push_back("* Tidewell TDW " + std::to_string(f.model) + " Data File:");
    lines.push_back("* FileName = cast.hex");
    lines.push_back("* Temperature SN = " + f.temperatureSerial);
    lines.push_back("* Conductivity SN = " + f.conductivitySerial);
    lines.push_back("* System UpLoad Time = Wed Dec 16 23:51:17 2026");
    // A zero leaves out both lines, whatever voltageWords holds.
    if (f.bytesPerScan > 0) {
      lines.push_back("* Number of Bytes Per Scan = " + std::to_string(f.bytesPerScan));
      lines.push_back("* Number of Voltage Words = " + std::to_string(f.voltageWords));
    }
  } else {
    lines.push_back("* Tidewell TDW " + std::to_string(type) + " V 2.3  SERIAL NO. 0815");
    lines.push_back("* Temperature SN = " + f.temperatureSerial);
    if (type == 2500 || type == 2501)
      lines.push_back("* cast   1 16 Dec 2026 23:51:17 samples 1 to " + std::to_string(f.samples) +
                      ", avg = " + std::to_string(f.averaged));
    else
      lines.push_back("* cast   1 12/16/2026 23:51:17 samples 1 to " + std::to_string(f.samples) +
                      ", avg = " + std::to_string(f.averaged));
  }
  lines.insert(lines.end(), f.extraLines.begin(), f.extraLines.end());
  if (f.end) lines.push_back("*END*");
  return lines;
}

bool WriteTextFile(const std::string& path, const std::vector<std::string>& header, const std::vector<std::string>& lines,
                   std::string* error) {
  File file(path, error);
  if (!file.ok()) return false;
  for (const std::string& line : header) file.Line(line);
  for (const std::string& line : lines) file.Line(line);
  return file.Close(path);
}

bool WriteBinaryFile(const std::string& path, const std::vector<std::string>& header, const std::vector<Bytes>& records,
                     std::string* error) {
  File file(path, error);
  if (!file.ok()) return false;
  for (const std::string& line : header) file.Line(line);
  // Records follow one another with no separator, so a reader has to know their length.
  for (const Bytes& record : records) file.Write(record.data(), record.size());
  return file.Close(path);
}

bool WriteBottleScanRanges(const std::string& path, const std::vector<std::pair<long, long>>& ranges,
                           std::string* error) {
  std::string text;
  for (const auto& [begin, end] : ranges) text += " " + std::to_string(begin) + ", " + std::to_string(end) + "\r\n";
  return WriteText(path, text, error);
}

bool WriteBottleLog(const std::string& path, const std::vector<BottleFiring>& firings, std::string* error) {
  std::string text = path + "\n";
  for (const BottleFiring& f : firings) {
    const std::string date = std::string(MonthName(f.month)) + " " + TwoDigits(f.day) + " " + std::to_string(f.year);
    // Bottle 0 marks a reset: its time of day, position and scans are not written.
    if (f.bottle == 0) {
      text += "RESET " + date + "\n";
      continue;
    }
    const long seconds = std::lround(f.second);
    text += std::to_string(f.bottle) + ", " + std::to_string(f.position) + ", " + date + " " + TwoDigits(f.hour) + ":" +
            TwoDigits(f.minute) + ":" + TwoDigits(static_cast<int>(seconds)) + ", " + std::to_string(f.scan) + ", " +
            std::to_string(f.endScan) + "\n";
  }
  return WriteText(path, text, error);
}

bool WriteCastBottleLog(const std::string& rawPath, int scans, double rate, int firings, std::string* error) {
  const std::size_t slash = rawPath.rfind('/');
  const std::size_t dot = rawPath.rfind('.');
  // A dot starts an extension only after the last slash, so out.d/cast and out.d/cast.hex both
  // give out.d/cast.bl.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string path = (hasExtension ? rawPath.substr(0, dot) : rawPath) + ".bl";
  std::vector<BottleFiring> log;
  for (int k = 1; k <= firings; ++k) {
    BottleFiring f;
    f.bottle = f.position = k;
    // Dividing by firings + 1 keeps the firings off both ends of the cast: 24000 scans and 3
    // firings give 6000, 12000 and 18000. The product is formed in long long because scans * k can
    // exceed an int.
    f.scan = static_cast<long>(static_cast<long long>(scans) * k / (firings + 1));
    f.endScan = f.scan + static_cast<long>(2.0 * rate);
    // The generated raw header's upload time is the start of the cast.
    std::tm start{};
    // tm counts years from 1900 and months from 0; both are shifted here and shifted back after
    // the sum.
    start.tm_year = f.year - 1900;
    start.tm_mon = f.month - 1;
    start.tm_mday = f.day;
    start.tm_hour = f.hour;
    start.tm_min = f.minute;
    start.tm_sec = static_cast<int>(f.second);
    std::tm when{};
    // The date is read back along with the time because a cast can pass midnight: scan 18000 at 24
    // a second is 750 s after 23:51:17, or 00:03:47 on 17 December. rate must be above zero.
    SecondsToTmPlus(TmToSecondsPlus(&start) + std::lround(f.scan / rate), &when);
    f.year = when.tm_year + 1900;
    f.month = when.tm_mon + 1;
    f.day = when.tm_mday;
    f.hour = when.tm_hour;
    f.minute = when.tm_min;
    f.second = when.tm_sec;
    log.push_back(f);
  }
  return WriteBottleLog(path, log, error);
}

bool WriteAutoFireFile(const std::string& path, const std::vector<AutoFireRecord>& records, std::string* error) {
  std::string text = "* auto-fire module\n*END*\n";
  for (const AutoFireRecord& r : records) {
    const BottleFiring& f = r.firing;
    // Seconds with one decimal, whatever the process locale: tenths rounded.
    const long tenths = std::lround(f.second * 10.0);
    text += " " + std::to_string(f.bottle) + " " + std::to_string(f.position) + " " + TwoDigits(f.month) + "/" +
            TwoDigits(f.day) + "/" + TwoDigits(f.year % 100) + " " + TwoDigits(f.hour) + ":" + TwoDigits(f.minute) +
            ":" + TwoDigits(static_cast<int>(tenths / 10)) + "." + std::to_string(tenths % 10) + " " +
            std::to_string(f.scan) + "\n";
    // The bytes run from the most significant down: scan 70000 gives 01 11 70. Bits above the 24th
    // are dropped.
    if (r.instrumentScan >= 0)
      text += HexByte(r.instrumentScan >> 16) + " " + HexByte(r.instrumentScan >> 8) + " " + HexByte(r.instrumentScan) +
              "\n";
    for (const std::string& copy : r.copies) text += copy + "\n";
  }
  return WriteText(path, text, error);
}

bool WriteCon(const std::string& path, const CCTD& ctd, std::string* error) { return WriteConFile(path, ctd, error); }

CastWater WaterOfCast(const std::string& rawPath) {
  const std::size_t slash = rawPath.rfind('/');
  std::string name = slash == std::string::npos ? rawPath : rawPath.substr(slash + 1);
  // A name whose only dot comes first, such as .hex, stays whole, so the seed is not taken from
  // empty text.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  std::uint64_t seed = 14695981039346656037ULL;  // FNV-1a of the name
  // unsigned char gives the same seed whether plain char is signed or not.
  for (unsigned char c : name) seed = (seed ^ c) * 1099511628211ULL;
  // One number in [0, 1) per draw (splitmix64).
  auto draw = [&seed] {
    std::uint64_t z = (seed += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    // The top 53 bits divided by 2^53 are exact in a double, so the result stays below 1.
    return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
  };
  CastWater water;
  // Each draw moves the seed on, so the order of these four lines is part of the result: swapping
  // them would change the water of existing names. Warmth spans 14.5 to 17.5 and thermocline depth
  // 90 to 150.
  water.surfaceWarmth = 14.5 + 3.0 * draw();
  water.thermoclineDepth = 90.0 + 60.0 * draw();
  water.salinityShift = -0.1 + 0.2 * draw();
  water.fluorescenceDepth = 40.0 + 40.0 * draw();
  return water;
}


bool WriteSampleCast(const std::string& rawPath, const std::string& conPath, int scans, std::string* error) {
  // The configuration is written before the scans are made, so a failure here leaves the raw file
  // untouched.
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
  if (!ctd || !WriteConFile(conPath, *ctd, error)) return false;
  CFG cfg;
  COEFF coeff;
  GetCalcData(*ctd, &coeff, &cfg);
  const double rate = cfg.scanRate > 0 ? cfg.scanRate : 24.0;
  const CastWater water = WaterOfCast(rawPath);
  // At 24 scans a second this is 2 * 500 * 24 = 24000.
  const int whole = static_cast<int>(2 * 500.0 * rate);  // 1 dbar/s down and up
  const int total = scans > 0 ? scans : whole;
  const double sensorTemperature = 20.0;
  const PRESS_TEMP_COEFF& pt = coeff.pressureTemperature;
  // Inverts temperature = a0 + a1 * word, with 1 standing in for a zero slope to avoid a division
  // by zero. The word is constant because the same 20 degrees goes into QuartzPressure for every
  // scan.
  const int ptWord = static_cast<int>(std::lround((sensorTemperature - pt.a0) / (pt.a1 != 0 ? pt.a1 : 1.0)));

  HeaderFields fields;
  fields.temperatureSerial = cfg.temperatureSerialNumber;
  fields.conductivitySerial = cfg.conductivitySerialNumber;
  fields.bytesPerScan = cfg.bytesPerScan;
  fields.voltageWords = cfg.voltageChannels / 2;
  std::vector<std::string> lines;
  lines.reserve(total);
  for (int i = 0; i < total; ++i) {
    const double t = i / rate;
    const double half = whole / (2.0 * rate);
    // A count beyond the whole cast starts the profile again from the surface.
    const double down = std::fmod(t, 2.0 * half);
    // A triangle in time: with half = 500 s, t = 250 and t = 750 both give 250 dbar. Pressure is
    // held at 0.5 dbar or more near the surface.
    const double p = std::max(0.5, 500.0 * (down < half ? down / half : 2.0 - down / half));
    const double temp90 = 4.0 + water.surfaceWarmth * std::exp(-p / water.thermoclineDepth) + 0.05 * std::sin(p / 7.0);
    // The profile is modelled in ITS-90, while the equations below take and return IPTS-68.
    const double temp68 = temp90 * kIpts68PerIts90;
    const double salinity = 34.6 + water.salinityShift + 0.4 * (1.0 - std::exp(-p / 150.0));
    const double cond = ConductivityFromSalinity(salinity, temp68, p);
    const double tf = Solve([&](double f) { return Temp68(coeff.temperature[0], f); }, temp68, 1500.0, 20000.0);
    // Uses the temperature and pressure that produced cond; with others the frequency would no
    // longer match the modelled salinity.
    const double cf = Solve([&](double f) { return Conductivity(coeff.conductivity[0], f, temp68, p); }, cond,
                            2500.0, 15000.0);
    const double pf = Solve([&](double f) { return QuartzPressure(coeff.quartzPressure, f, sensorTemperature); }, p,
                            25000.0, 40000.0);
    // The second pair sees the same water through its own coefficients, so its frequencies may
    // differ while the values agree.
    const double tf2 = Solve([&](double f) { return Temp68(coeff.temperature[1], f); }, temp68, 1500.0, 20000.0);
    const double cf2 = Solve([&](double f) { return Conductivity(coeff.conductivity[1], f, temp68, p); }, cond,
                             2500.0, 15000.0);
    // A value's position in this list is its place among the packed voltage words, so reordering
    // moves a sensor to another channel.
    const std::vector<int> volts = {
        VoltWord(1.5 - 1.2 * (1.0 - std::exp(-p / 200.0))),  // oxygen current: saturated at the top, less below
        VoltWord(1.0 + 0.08 * temp90),                       // oxygen temperature
        VoltWord(4.3 - 0.2 * std::exp(-p / 40.0)),           // transmissometer
        VoltWord(0.1 + 1.5 * std::exp(-std::pow((p - water.fluorescenceDepth) / 25.0, 2))),  // fluorescence maximum
        VoltWord(3.5 * std::exp(-p / 35.0) + 0.01),          // PAR
        VoltWord(p > 480.0 ? 0.5 + (500.0 - p) / 10.0 : 4.9),  // altimeter near the turn
        VoltWord(2.0 + 0.5 * std::exp(-p / 250.0)),          // membrane oxygen
        0};
    const int status = i >= 48 ? 1 : 0;  // pump on after two seconds
    // The modulo count runs from 0 to 255 and starts again, so scan 256 carries 0.
    lines.push_back(HexText(DeckUnitScan({tf, cf, pf, tf2, cf2}, volts, ptWord, status, i & 0xff, cfg.bytesPerScan)));
  }
  fields.samples = total;
  return WriteTextFile(rawPath, HeaderLines(8, fields), lines, error);
}

}  // namespace castflow::rawgen
