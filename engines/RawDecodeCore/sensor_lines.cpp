/*
 * Builds the "# sensor N = ..." header lines that describe a run's configured channels.
 * SensorLines walks the channel slots in order, takes a label from ChannelLabel and, for voltage
 * channels, adds the name from SensorName. Its add helper numbers the lines and appends serial
 * number, calibration date and the corrections that apply, formatted by CorrectionText.
 */
#include "engines/RawDecodeCore/sensor_lines.h"

#include <charconv>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/cnv/header_numbers.h"
#include "platform/rigsetup/sensor_kinds.h"

namespace castflow::rawdecode {

namespace {

bool IsDeckUnit(int type) { return type == 8 || type == 135 || type == 254 || type == 780; }

// The number is padded to two places, so channel 0 gives two spaces before the digit and channel
// 10 gives one.
std::string Numbered(const char* label, int n) {
  char text[32];
  std::snprintf(text, sizeof text, "%s %2d", label, n);
  return text;
}

// The sensor's name: its kind's name, with its ordinal for a further sensor of a kind.
std::string SensorName(const CFG_SENSOR& sensor) {
  SensorKind kind;
  int ordinal = 0;
  // An unknown sensor type gives an empty name, not an error.
  if (!SensorKindFromCfgType(sensor.type, sensor.ordinal, &kind, &ordinal)) return std::string();
  std::string name = GetSensorKindInfo(kind).name;
  if (ordinal == 1 && GetSensorKindInfo(kind).maxOrdinal == 1) name += ", 2";
  else if (ordinal > 0) name += ", " + std::to_string(ordinal + 1);
  return name;
}

std::string ChannelLabel(const Run& run, int slot) {
  const CFG& cfg = run.cfg;
  const int type = cfg.sensor[slot].type;
  if (type == 91) return "Temperature";
  // With an empty label a voltage channel shows only its sensor name, and a frequency channel gets
  // no line.
  if (type == 101 || type == 102) return std::string();
  if (type == 116) return "Pressure";
  if (IsDeckUnit(cfg.instrumentType)) {
    if (slot < cfg.frequencyChannels) return Numbered("Frequency", slot);
    // Voltage channels count from 0 after the frequency channels: with 5 of those, slot 6 is
    // number 1.
    return Numbered("Extrnl Volt", slot - cfg.frequencyChannels);
  }
  if (slot == 0) return "Temperature";
  if (slot == 1) return "Conductivity";
  if (cfg.pressureSensorType == 141 && (cfg.instrumentType == 2500 || cfg.instrumentType == 2503) && slot == 2)
    return "Pressure Number";
  return Numbered("Extrnl Volt", slot - cfg.frequencyChannels);
}

}  // namespace

// Uses to_chars because printf follows the locale's decimal point. For example, -9.57e-8 becomes
// "-9.5700e-08", exactly 11 wide, while a positive 1e-4 gets one leading space.
std::string CorrectionText(double value) {
  char body[48];
  auto r = std::to_chars(body, body + sizeof body, value, std::chars_format::scientific, 4);
  std::string text(body, r.ptr);
  // printf's exponent has at least two digits; to_chars gives two already ("e-08").
  const std::size_t e = text.find('e');
  if (e != std::string::npos && text.size() - e - 2 == 1) text.insert(e + 2, "0");
  // Printed as "%12.4e" with a three-digit exponent, one digit then dropped: 11 wide.
  if (text.size() < 11) text.insert(0, 11 - text.size(), ' ');
  return text;
}

std::vector<std::string> SensorLines(const Run& run) {
  const CFG& cfg = run.cfg;
  std::vector<std::string> lines;
  // The lowest of the three limits wins: 5 + 8 channels with a sensorCount of 12 visit 12 slots.
  const int channels = std::min(cfg.frequencyChannels + cfg.voltageChannels, std::min(cfg.sensorCount, 20));
  int number = 0;
  auto add = [&](const std::string& text, const CFG_SENSOR* sensor) {
    // Returning before number++ keeps the numbering without gaps when a text is empty.
    if (text.empty()) return;
    std::string line = "# sensor " + std::to_string(number++) + " = " + text;
    if (sensor != nullptr) {
      if (!sensor->serialNumber.empty()) line += ", " + sensor->serialNumber;
      if (!sensor->calibrationDate.empty()) line += ", " + sensor->calibrationDate;
      if (sensor->type == 0 && sensor->ordinal == 0 && run.t0pcor != 0.0)
        line += ", tpcor = " + CorrectionText(run.t0pcor);
      if (sensor->type == 0 && sensor->ordinal == 1 && run.t1pcor != 0.0)
        line += ", tpcor = " + CorrectionText(run.t1pcor);
      if (sensor->type == 1 && sensor->ordinal <= 1) {
        double cpcor = run.coeff.conductivity[sensor->ordinal].cpcor;
        // A value outside -1e-6 to -1e-10 is replaced by the default, so an unset 0 is written as
        // -9.5700e-08.
        if (cpcor < -1e-6 || cpcor > -1e-10) cpcor = -9.57e-8;
        line += ", cpcor = " + CorrectionText(cpcor);
      }
      if (sensor->type == 8) {
        // Stays 0.0 when no column has calculation 14; with several, the last one counts.
        double degrees = 0.0;
        for (const Column& c : run.columns)
          if (c.calc != nullptr && c.calc->GetCalcID() == 14) degrees = c.calc->GetParameter(0);
        line += ", degrees = " + FormatFixed(degrees, 1);
      }
    }
    lines.push_back(std::move(line));
  };
  const bool strain = cfg.pressureSensorType == 141;
  const int type = cfg.instrumentType;
  for (int slot = 0; slot < channels; ++slot) {
    const CFG_SENSOR& sensor = cfg.sensor[slot];
    if (sensor.type == -1) continue;  // spare
    const std::string label = ChannelLabel(run, slot);
    // For type 139 the strain-gauge line takes the place of slot 2, without serial number or date.
    if (strain && type == 139 && slot == 2) {
      add("Pressure Voltage", nullptr);
      continue;
    }
    if (slot < cfg.frequencyChannels) {
      add(label, &sensor);
    } else {
      const std::string name = SensorName(sensor);
      add(label.empty() ? name : label + "  " + name, &sensor);
    }
  }
  // Type 139 is left out because its line was handled at slot 2; the types that pass get theirs
  // last, under the next free number.
  if (strain && type != 139 && type != 254 && type != 780 && type != 2500 && type != 2501)
    add("Pressure Voltage", nullptr);
  return lines;
}

}  // namespace castflow::rawdecode
