// Reading .con files. The text is first split into sections of key/value lines, then
// interpreted; any fault ends the read with the line to blame, and the caller gets
// either the whole configuration or nothing.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_settings_table.h"

namespace castflow {
namespace {

// Exactly 1048576 bytes still pass. ReadConFile stops collecting once it is over this limit, and
// SplitSections does the refusing.
constexpr std::size_t kMaxFileSize = 1 << 20;

// Thrown by Fail and caught in ParseConText. It does not derive from std::exception, so a handler
// for that type would not stop it.
struct ConFault {
  int line;  // 0: the file as a whole
  std::string reason;
};

[[noreturn]] void Fail(int line, std::string reason) { throw ConFault{line, std::move(reason)}; }

struct Entry {
  std::string key;
  std::string value;
  int line;
  // Set by Require and read by RefuseUnused; Find leaves it alone.
  bool used = false;
};

struct Section {
  std::string name;  // "instrument", "sensor 3"
  int line;
  std::vector<Entry> entries;

  // The pointer refers into entries, so a later push_back may leave it dangling.
  Entry* Find(std::string_view key) {
    for (Entry& e : entries) {
      if (e.key == key) return &e;
    }
    return nullptr;
  }
  // A missing key has no line of its own, so the section's header line takes the blame. Marking
  // the entry here is what lets RefuseUnused tell known keys from unknown ones.
  Entry& Require(std::string_view key) {
    Entry* e = Find(key);
    if (e == nullptr) Fail(line, "[" + name + "] lacks '" + std::string(key) + "'");
    e->used = true;
    return *e;
  }
  // Call this only after every expected key has gone through Require, or valid keys are reported
  // as unknown.
  void RefuseUnused() const {
    for (const Entry& e : entries) {
      if (!e.used) Fail(e.line, "unknown key '" + e.key + "' in [" + name + "]");
    }
  }
};

// Strips blanks and tabs only, and returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// from_chars skips no blanks and accepts no leading '+'. It stops at the first foreign character,
// so "12x" is caught by the end test and a number too big for int by ec.
int IntValue(const Entry& e) {
  int value = 0;
  const char* end = e.value.data() + e.value.size();
  auto result = std::from_chars(e.value.data(), end, value);
  if (e.value.empty() || result.ec != std::errc() || result.ptr != end) {
    Fail(e.line, "'" + e.key + "' must be a whole number, not '" + e.value + "'");
  }
  return value;
}

// Compares the text itself, so "01" is refused although it is a whole number.
int FlagValue(const Entry& e) {
  if (e.value != "0" && e.value != "1") Fail(e.line, "'" + e.key + "' must be 0 or 1, not '" + e.value + "'");
  return e.value == "1" ? 1 : 0;
}

// The general format takes both 0.000004 and 4e-06, whatever the locale. from_chars also accepts
// "inf" and "nan", which is why isfinite is tested.
double DoubleValue(const Entry& e) {
  double value = 0.0;
  const char* end = e.value.data() + e.value.size();
  auto result = std::from_chars(e.value.data(), end, value, std::chars_format::general);
  if (e.value.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    Fail(e.line, "'" + e.key + "' must be a number, not '" + e.value + "'");
  }
  return value;
}

// Splits the text into sections; checks the layout but not the values.
std::vector<Section> SplitSections(std::string_view text) {
  if (text.size() > kMaxFileSize) Fail(0, "the file is too large to be an instrument configuration");
  std::vector<Section> sections;
  bool ended = false;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = text.find('\n', pos);
    if (next == std::string_view::npos) next = text.size();
    std::string_view raw = text.substr(pos, next - pos);
    // For a last line without a newline this steps one past the end, which still ends the loop.
    pos = next + 1;
    ++lineNumber;
    // Trim does not remove '\r', so files with Windows line ends would otherwise fail at the
    // closing ']' or carry it in their values.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find('\0') != std::string_view::npos) Fail(lineNumber, "this is not a line of text");
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    // Tested after blank and comment lines are skipped, so those may still follow [end].
    if (ended) Fail(lineNumber, "text after the [end] line");
    if (line.front() == '[') {
      if (line.back() != ']') Fail(lineNumber, "a section line must end with ']'");
      // A lone "[" has already failed the ']' test, so the line has at least two characters and
      // size() - 2 cannot wrap around.
      const std::string name(Trim(line.substr(1, line.size() - 2)));
      if (sections.empty() && name != "instrument") {
        Fail(lineNumber, "not a Castflow instrument configuration file (it must begin with [instrument])");
      }
      if (name == "instrument") {
        if (!sections.empty()) Fail(lineNumber, "[instrument] may appear only once, at the start");
      } else if (name == "end") {
        ended = true;
        continue;
      } else if (name.rfind("sensor ", 0) == 0) {
        // The list already holds [instrument], so with size 1 the next header must be "sensor 0".
        // Gaps, repeats and forms such as "sensor 00" are refused.
        const std::string expected = "sensor " + std::to_string(sections.size() - 1);
        if (name != expected) Fail(lineNumber, "expected [" + expected + "], found [" + name + "]");
      } else {
        Fail(lineNumber, "unknown section [" + name + "]");
      }
      sections.push_back(Section{name, lineNumber, {}});
      continue;
    }
    if (sections.empty()) {
      Fail(lineNumber, "not a Castflow instrument configuration file (it must begin with [instrument])");
    }
    // Only the first '=' separates, so a value may contain more of them. It may also be empty, as
    // in "serial_number =".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      Fail(lineNumber, "expected 'key = value', found '" + std::string(line) + "'");
    }
    const std::string key(Trim(line.substr(0, equals)));
    if (key.empty()) Fail(lineNumber, "a key is missing before '='");
    Section& section = sections.back();
    if (const Entry* old = section.Find(key)) {
      Fail(lineNumber, "'" + key + "' appears twice in [" + section.name + "] (first on line " +
                           std::to_string(old->line) + ")");
    }
    section.entries.push_back(Entry{key, std::string(Trim(line.substr(equals + 1))), lineNumber});
  }
  if (sections.empty()) Fail(0, "not a Castflow instrument configuration file (it is empty)");
  // Without this test, a file cut off between two sections could pass as a shorter one.
  if (!ended) Fail(lineNumber, "the file ends before its [end] line; it is incomplete");
  return sections;
}

// The format is checked first, so a file of another format is refused for that and not for some
// key it lacks. The type comes next because MakeCTD needs it to create the object that the
// settings are stored in. The "sensors" key is left for Interpret.
std::unique_ptr<CCTD> ReadInstrument(Section& s) {
  if (s.entries.empty() || s.entries.front().key != "format") {
    Fail(s.line, "not a Castflow instrument configuration file (no format line after [instrument])");
  }
  Entry& format = s.Require("format");
  if (format.value != kConFormatName) {
    Fail(format.line, "format '" + format.value + "' is not known; this program reads '" +
                          std::string(kConFormatName) + "'");
  }
  const Entry& typeEntry = s.Require("type");
  const int type = IntValue(typeEntry);
  std::unique_ptr<CCTD> ctd = MakeCTD(type);
  if (!ctd) Fail(typeEntry.line, "instrument type " + std::to_string(type) + " is not known");
  int count = 0;
  const ConSettingKey* keys = ConSettingKeys(&count);
  // Each key in the table is required; a missing setting is an error and does not fall back to a
  // default.
  for (int i = 0; i < count; ++i) {
    const ConSettingKey& k = keys[i];
    const Entry& e = s.Require(k.key);
    switch (k.kind) {
      case ConSettingKey::Int: ctd->Data().*k.intField = IntValue(e); break;
      case ConSettingKey::Flag: ctd->Data().*k.intField = FlagValue(e); break;
      case ConSettingKey::Double: ctd->Data().*k.doubleField = DoubleValue(e); break;
    }
  }
  // Checked before any sensor is read, because this type selects the pressure coefficient set. The
  // Find below cannot return null, since the loop has already required that key.
  const int pressure = ctd->Data().pressureSensorType;
  if (pressure != kPressureStrainGauge && pressure != kPressureQuartz && pressure != kPressureQuartzCompensated &&
      pressure != kPressureNone) {
    Fail(s.Find("pressure_sensor")->line,
         "pressure sensor type " + std::to_string(pressure) + " is not one of 141, 241, 242 and 267");
  }
  // The test guards the cast. For other instruments "moored" stays unused, so RefuseUnused rejects
  // it.
  if (ctd->IsTarrowFamily()) {
    static_cast<CTarrowFamilyCTD&>(*ctd).SetMoored(FlagValue(s.Require("moored")));
  }
  return ctd;
}

CSensor ReadSensor(Section& s, int pressureSensorType) {
  const Entry& typeEntry = s.Require("type");
  SensorKind kind;
  if (!SensorKindFromKey(typeEntry.value, &kind)) {
    Fail(typeEntry.line, "unknown sensor type '" + typeEntry.value + "'");
  }
  const Entry& ordinalEntry = s.Require("ordinal");
  const int ordinal = IntValue(ordinalEntry);
  int cfgType, k;
  // Called only for its verdict on kind and ordinal; cfgType and k are not used afterwards.
  if (!CfgTypeOf(kind, ordinal, &cfgType, &k)) {
    Fail(ordinalEntry.line, "ordinal " + ordinalEntry.value + " is not possible for a " + typeEntry.value + " sensor");
  }
  CSensor sensor(kind, ordinal, pressureSensorType);
  sensor.serialNumber = s.Require("serial_number").value;
  sensor.calibrationDate = s.Require("calibration_date").value;
  // The set that the sensor was constructed with decides which keys are required. Coefficients
  // belonging to another set stay unused and are refused by the caller.
  ForEachCoefficient(sensor.coefficients,
                     [&](std::string_view key, double& value) { value = DoubleValue(s.Require(key)); });
  return sensor;
}

std::unique_ptr<CCTD> Interpret(std::vector<Section>& sections) {
  Section& instrument = sections.front();
  std::unique_ptr<CCTD> ctd = ReadInstrument(instrument);
  const Entry& sensorsEntry = instrument.Require("sensors");
  const int declared = IntValue(sensorsEntry);
  instrument.RefuseUnused();
  const int found = static_cast<int>(sections.size()) - 1;
  if (declared != found) {
    Fail(sensorsEntry.line, "'sensors' says " + std::to_string(declared) + " but the file has " +
                                std::to_string(found) + " [sensor] sections");
  }
  // Section 0 is the instrument, so sensor n sits at n + 1. With a limit of 20, index 21 is the
  // first sensor too many.
  if (found > CCTD::kMaxSensors) Fail(sections[CCTD::kMaxSensors + 1].line, "more than 20 sensors");
  for (int i = 1; i < static_cast<int>(sections.size()); ++i) {
    ctd->Sensors().push_back(ReadSensor(sections[i], ctd->Data().pressureSensorType));
    sections[i].RefuseUnused();
  }
  int slot = -1;
  const std::string reason = ctd->Validate(&slot);
  // Validate reports a sensor slot or leaves -1; slot 3 is section 4. Without a slot the
  // [instrument] line is blamed.
  if (!reason.empty()) Fail(slot >= 0 ? sections[slot + 1].line : instrument.line, reason);
  return ctd;
}

}  // namespace

// Only ConFault becomes an error text; other exceptions, such as std::bad_alloc, pass through. On
// success *error is left untouched.
std::unique_ptr<CCTD> ParseConText(std::string_view text, std::string* error) {
  try {
    std::vector<Section> sections = SplitSections(text);
    return Interpret(sections);
  } catch (const ConFault& fault) {
    if (error) *error = fault.line > 0 ? "line " + std::to_string(fault.line) + ": " + fault.reason : fault.reason;
    return nullptr;
  }
}

std::unique_ptr<CCTD> ReadConFile(const std::string& path, std::string* error) {
  std::error_code ec;
  // The error_code overloads report failure through the result instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = path + (std::filesystem::exists(path, ec) ? " is not a file." : " cannot be found.");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + " cannot be opened.";
    return nullptr;
  }
  std::string text;
  char buffer[65536];
  // The last, short read sets the fail state but still delivers bytes, so gcount must be tested
  // too: 70000 bytes arrive as 65536 and then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileSize) break;
  }
  if (in.bad()) {
    if (error) *error = path + " cannot be read.";
    return nullptr;
  }
  std::string reason;
  std::unique_ptr<CCTD> ctd = ParseConText(text, &reason);
  if (!ctd && error) *error = path + (reason.rfind("line ", 0) == 0 ? ", " : ": ") + reason;
  return ctd;
}

}  // namespace castflow
