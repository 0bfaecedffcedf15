// Writing .con files: every setting and every coefficient, numbers in the shortest form
// that reads back to the same double, independent of the locale.
#include <charconv>
#include <string>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_settings_table.h"
#include "platform/files/file_replacer.h"

namespace castflow {
namespace {

// Without a precision, to_chars gives the shortest text that reads back to the same double. That
// takes at most 24 characters, so the buffer cannot run out.
std::string NumberText(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// An empty value leaves no blank after '='; the reader takes such a line as an empty text.
void Line(std::string& out, const char* key, const std::string& value) {
  out += key;
  out += value.empty() ? " =" : " = ";
  out += value;
  out += '\n';
}

}  // namespace

// The first line is a comment that the reader skips, so the model name has no effect on reading.
// "format" must stay the first key, because ReadInstrument insists on it.
std::string FormatConText(const CCTD& ctd) {
  std::string out;
  out += "# Castflow instrument configuration: ";
  out += ctd.GetModelName();
  out += "\n[instrument]\n";
  Line(out, "format", kConFormatName);
  Line(out, "type", std::to_string(ctd.GetInstrumentType()));
  int count = 0;
  const ConSettingKey* keys = ConSettingKeys(&count);
  for (int i = 0; i < count; ++i) {
    const ConSettingKey& k = keys[i];
    Line(out, k.key, k.kind == ConSettingKey::Double ? NumberText(ctd.Data().*k.doubleField)
                                                     : std::to_string(ctd.Data().*k.intField));
  }
  if (ctd.IsTarrowFamily()) {
    Line(out, "moored", std::to_string(static_cast<const CTarrowFamilyCTD&>(ctd).GetMoored()));
  }
  Line(out, "sensors", std::to_string(ctd.GetSensorCount()));
  for (int i = 0; i < ctd.GetSensorCount(); ++i) {
    const CSensor& s = ctd.GetSensor(i);
    // Numbered from 0 without gaps, as SplitSections expects.
    out += "\n[sensor " + std::to_string(i) + "]\n";
    Line(out, "type", GetSensorKindInfo(s.kind).key);
    Line(out, "ordinal", std::to_string(s.ordinal));
    Line(out, "serial_number", Trimmed(s.serialNumber));
    Line(out, "calibration_date", Trimmed(s.calibrationDate));
    // The key is copied into a string because Line needs a terminated one.
    ForEachCoefficient(s.coefficients, [&](std::string_view key, const double& value) {
      Line(out, std::string(key).c_str(), NumberText(value));
    });
  }
  out += "\n[end]\n";
  return out;
}

// Validation comes before the replacer is touched, so a refused configuration never reaches the
// disk.
bool WriteConFile(const std::string& path, const CCTD& ctd, std::string* error) {
  const std::string reason = ctd.Validate();
  if (!reason.empty()) {
    if (error) *error = path + " was not written: " + reason;
    return false;
  }
  FileReplacer replacer;
  // The text is formatted only once Begin has succeeded. If either step fails, the replacer
  // supplies the reason.
  if (!replacer.Begin(path) || !replacer.Commit(FormatConText(ctd))) {
    if (error) *error = path + " could not be written: " + replacer.error();
    return false;
  }
  return true;
}

}  // namespace castflow
