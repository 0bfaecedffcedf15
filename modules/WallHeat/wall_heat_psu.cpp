/*
 * Keeps the module's settings and moves them to and from two formats, the binary archive and XML.
 * Both start with the base record and then handle sensor 0 before sensor 1. Reading either one
 * passes the temperature sensor, alpha and 1/beta through the same range checks and puts defaults
 * in place of refused values.
 */
#include "modules/WallHeat/wall_heat_psu.h"

#include <cmath>
#include <cstdint>

#include "framework/core/psa_settings.h"
#include "platform/archive/archive.h"

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
// Indexed by sensor number; Read and Write share these names, so a change here alters the stored
// format.
constexpr const char* kSensorElements[2] = {"Primary", "Secondary"};

bool IsUsableTempSensor(int sensor) { return SWallHeatSettings::kTempSensorRange.Accepts(sensor); }
bool IsUsableAnomaly(double value) { return SWallHeatSettings::kAnomalyRange.Accepts(value); }

}  // namespace

CWallHeat_Psu::CWallHeat_Psu() { SetModuleDefaults(); }

bool CWallHeat_Psu::operator==(const CWallHeat_Psu& other) const {
  return CModulePsu::operator==(other) && SWallHeatSettings::operator==(other);
}

void CWallHeat_Psu::SetModuleDefaults() {
  // Base fields first, then the sensor settings; ClearDataSetup alone leaves the base fields
  // untouched.
  SetDefaults();
  ClearDataSetup();
}

void CWallHeat_Psu::ClearDataSetup() {
  // The cast limits the assignment to the settings part of the object, so the base record
  // survives.
  static_cast<SWallHeatSettings&>(*this) = SWallHeatSettings{};
}

void CWallHeat_Psu::ResetSensor(int i) {
  const SWallHeatSettings defaults;
  // Set to 0 explicitly rather than taken from the defaults, because a reset sensor must end up
  // uncorrected.
  Correct[i] = 0;
  TempSensor[i] = defaults.TempSensor[i];
  Alpha[i] = defaults.Alpha[i];
  Tau[i] = defaults.Tau[i];
}

void CWallHeat_Psu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion;
    // Each sensor takes 4 + 4 + 8 + 8 = 24 bytes, so with the 4-byte version the module part is 52
    // bytes. The order must match the reading loop below.
    for (int i = 0; i < 2; ++i)
      archive << std::int32_t{Correct[i]} << std::int32_t{TempSensor[i]} << Alpha[i] << Tau[i];
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0, correct[2] = {}, temp[2] = {};
  double alpha[2] = {}, tau[2] = {};
  archive >> version;
  for (int i = 0; i < 2; ++i) archive >> correct[i] >> temp[i] >> alpha[i] >> tau[i];
  const SWallHeatSettings defaults;
  for (int i = 0; i < 2; ++i) {
    // Values the page would refuse take their defaults.
    Correct[i] = correct[i];
    TempSensor[i] = IsUsableTempSensor(temp[i]) ? temp[i] : defaults.TempSensor[i];
    Alpha[i] = IsUsableAnomaly(alpha[i]) ? alpha[i] : defaults.Alpha[i];
    Tau[i] = IsUsableAnomaly(tau[i]) ? tau[i] : defaults.Tau[i];
  }
}

long CWallHeat_Psu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  const SWallHeatSettings defaults;
  for (int i = 0; i < 2; ++i) {
    // A missing sensor element keeps the sensor's values.
    if (errors->Add(node->OpenChild(kSensorElements[i], -1, nullptr), 1, kSensorElements[i]) != 0) continue;
    // A refused value falls back to its default on its own; the sensor's other settings are still
    // read.
    castflow::ReadPsaSetting(node, "Correct", Correct[i], defaults.Correct[i]);
    castflow::ReadPsaSetting(node, "TempSensor", TempSensor[i], defaults.TempSensor[i], IsUsableTempSensor);
    castflow::ReadPsaSetting(node, "TA_Amplitude", Alpha[i], defaults.Alpha[i], IsUsableAnomaly);
    castflow::ReadPsaSetting(node, "TA_TimeConstant", Tau[i], defaults.Tau[i], IsUsableAnomaly);
    // Closes the sensor element so that the next OpenChild starts from the parent again. The
    // skipped case above has no open child to close.
    node->CloseChild();
  }
  return errors->GetResult();
}

long CWallHeat_Psu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  for (int i = 0; result == 0 && i < 2; ++i) {
    result = node->OpenChild(kSensorElements[i], -1, nullptr);
    if (result != 0) break;
    result = node->WriteElement("Correct", "value", Correct[i]);
    if (result == 0) result = node->WriteElement("TempSensor", "value", TempSensor[i]);
    if (result == 0) result = node->WriteElement("TA_Amplitude", "value", Alpha[i]);
    if (result == 0) result = node->WriteElement("TA_TimeConstant", "value", Tau[i]);
    // Closed even when an element failed to write, so opens and closes stay paired. The first
    // error is kept; the close result counts only when all went well before it.
    const long closed = node->CloseChild();
    if (result == 0) result = closed;
  }
  return result;
}
