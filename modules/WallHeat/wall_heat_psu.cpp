#include "modules/WallHeat/wall_heat_psu.h"

#include <cmath>
#include <cstdint>

#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"

using namespace castflow::wallheat_settings;

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
constexpr const char* kSensorElements[2] = {"Primary", "Secondary"};

// Reads one element of a sensor; a missing, bad or refused value is recorded and the
// field takes its default.
template <class T, class Check>
void ReadSensorSetting(TDWXML::CInputNode* node, const char* name, T& field, T defaultValue, Check usable) {
  T value = defaultValue;
  long result = node->ReadElement(name, "value", value);
  if (result == 0 && !usable(value)) result = E_FAIL;
  field = CXmlReadErrors::GetInstance()->Add(result, 1, name) != 0 ? defaultValue : value;
}

}  // namespace

CWallHeat_Psu::CWallHeat_Psu() { SetModuleDefaults(); }

bool CWallHeat_Psu::operator==(const CWallHeat_Psu& other) const {
  if (!CModulePsu::operator==(other)) return false;
  for (int i = 0; i < 2; ++i)
    if (Correct[i] != other.Correct[i] || TempSensor[i] != other.TempSensor[i] || Alpha[i] != other.Alpha[i] ||
        Tau[i] != other.Tau[i])
      return false;
  return true;
}

void CWallHeat_Psu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CWallHeat_Psu::ClearDataSetup() {
  for (int i = 0; i < 2; ++i) {
    ResetSensor(i);
    Correct[i] = kDefaultCorrect;
  }
}

void CWallHeat_Psu::ResetSensor(int i) {
  Correct[i] = 0;
  TempSensor[i] = DefaultTempSensor(i);
  Alpha[i] = kDefaultAlpha;
  Tau[i] = kDefaultTau;
}

void CWallHeat_Psu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion;
    for (int i = 0; i < 2; ++i)
      archive << std::int32_t{Correct[i]} << std::int32_t{TempSensor[i]} << Alpha[i] << Tau[i];
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0, correct[2] = {}, temp[2] = {};
  double alpha[2] = {}, tau[2] = {};
  archive >> version;
  for (int i = 0; i < 2; ++i) archive >> correct[i] >> temp[i] >> alpha[i] >> tau[i];
  for (int i = 0; i < 2; ++i) {
    // Values the page would refuse take their defaults.
    Correct[i] = correct[i];
    TempSensor[i] = IsUsableTempSensor(temp[i]) ? temp[i] : DefaultTempSensor(i);
    Alpha[i] = IsUsableSetting(alpha[i]) ? alpha[i] : kDefaultAlpha;
    Tau[i] = IsUsableSetting(tau[i]) ? tau[i] : kDefaultTau;
  }
}

long CWallHeat_Psu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  for (int i = 0; i < 2; ++i) {
    // A missing sensor element keeps the sensor's values.
    if (errors->Add(node->OpenChild(kSensorElements[i], -1, nullptr), 1, kSensorElements[i]) != 0) continue;
    ReadSensorSetting(node, "Correct", Correct[i], kDefaultCorrect, [](int) { return true; });
    ReadSensorSetting(node, "TempSensor", TempSensor[i], DefaultTempSensor(i), IsUsableTempSensor);
    ReadSensorSetting(node, "TA_Amplitude", Alpha[i], kDefaultAlpha, IsUsableSetting);
    ReadSensorSetting(node, "TA_TimeConstant", Tau[i], kDefaultTau, IsUsableSetting);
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
    const long closed = node->CloseChild();
    if (result == 0) result = closed;
  }
  return result;
}
