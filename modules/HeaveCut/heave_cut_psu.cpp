#include "modules/HeaveCut/heave_cut_psu.h"

#include <cmath>
#include <cstdint>

#include "framework/core/psa_settings.h"
#include "platform/archive/archive.h"

using namespace castflow::heavecut_module;

namespace castflow::heavecut_module {
bool IsUsableMinVelocity(double value) { return std::isfinite(value) && value >= 0.0; }
bool IsUsablePositive(double value) { return std::isfinite(value) && value > 0.0; }
bool IsUsableSoakDepth(double value) { return value >= 1.0 && value <= 100.0; }
bool IsUsableSoakMin(double value, double depth) { return std::isfinite(value) && value < depth; }
bool IsUsableSoakMax(double value, double depth) { return std::isfinite(value) && value > depth; }
}  // namespace castflow::heavecut_module

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
// The defaults, as the engine record carries them.
const SHeaveCutData& Defaults() {
  static const SHeaveCutData defaults;
  return defaults;
}

// An element old setup files lack: read when present, its absence no error.
template <class T, class Check>
void ReadOptionalSetting(TDWXML::CInputNode* node, const char* name, T& field, T defaultValue, Check usable) {
  if (node->OpenChild(name, -1, nullptr) != 0) return;
  node->CloseChild();
  castflow::ReadPsaSetting(node, name, field, defaultValue, usable);
}

}  // namespace

CHeaveCutPsu::CHeaveCutPsu() { SetModuleDefaults(); }

CHeaveCutPsu& CHeaveCutPsu::operator=(const CHeaveCutPsu& other) {
  if (this == &other) return *this;
  CModulePsu::operator=(other);
  MinVelocityType = other.MinVelocityType;
  MinCTD_Velocity = other.MinCTD_Velocity;
  TimeWindowSize = other.TimeWindowSize;
  PercentMeanSpeed = other.PercentMeanSpeed;
  SurfaceSoakDepth = other.SurfaceSoakDepth;
  SurfaceSoakDepthMin = other.SurfaceSoakDepthMin;
  SurfaceSoakDepthMax = other.SurfaceSoakDepthMax;
  RemoveSurfaceSoak = other.RemoveSurfaceSoak;
  UseDeckPressure = other.UseDeckPressure;
  ExcludeMarkedBad = other.ExcludeMarkedBad;
  return *this;
}

bool CHeaveCutPsu::operator==(const CHeaveCutPsu& other) const {
  return CModulePsu::operator==(other) && MinVelocityType.value == other.MinVelocityType.value &&
         MinCTD_Velocity == other.MinCTD_Velocity && TimeWindowSize == other.TimeWindowSize &&
         PercentMeanSpeed == other.PercentMeanSpeed && SurfaceSoakDepth == other.SurfaceSoakDepth &&
         SurfaceSoakDepthMin == other.SurfaceSoakDepthMin && SurfaceSoakDepthMax == other.SurfaceSoakDepthMax &&
         RemoveSurfaceSoak == other.RemoveSurfaceSoak && UseDeckPressure == other.UseDeckPressure &&
         ExcludeMarkedBad == other.ExcludeMarkedBad;
}

void CHeaveCutPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CHeaveCutPsu::ClearDataSetup() {
  const SHeaveCutData& d = Defaults();
  if (MinVelocityType.IsInRange(MinVelocityType.initialValue)) MinVelocityType.value = MinVelocityType.initialValue;
  MinCTD_Velocity = d.MinCTD_Velocity;
  TimeWindowSize = d.TimeWindowSize;
  PercentMeanSpeed = d.PercentMeanSpeed;
  SurfaceSoakDepth = d.SurfaceSoakDepth;
  SurfaceSoakDepthMin = d.SurfaceSoakDepthMin;
  SurfaceSoakDepthMax = d.SurfaceSoakDepthMax;
  RemoveSurfaceSoak = d.RemoveSurfaceSoak;
  UseDeckPressure = d.UseDeckPressure;
  ExcludeMarkedBad = d.ExcludeMarkedBad;
}

void CHeaveCutPsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion;
    CRangedInt type = MinVelocityType;
    type.Serialize(archive);
    archive << MinCTD_Velocity << TimeWindowSize << PercentMeanSpeed << std::int32_t{ExcludeMarkedBad};
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0, exclude = 0;
  double velocity = 0, window = 0, percent = 0;
  CRangedInt type = MinVelocityType;
  archive >> version;
  type.Serialize(archive);
  archive >> velocity >> window >> percent >> exclude;
  const SHeaveCutData& d = Defaults();
  MinVelocityType = type;
  // Values the page would refuse take their defaults; the soak settings are not stored.
  MinCTD_Velocity = IsUsableMinVelocity(velocity) ? velocity : d.MinCTD_Velocity;
  TimeWindowSize = IsUsablePositive(window) ? window : d.TimeWindowSize;
  PercentMeanSpeed = IsUsablePositive(percent) ? percent : d.PercentMeanSpeed;
  ExcludeMarkedBad = exclude;
}

long CHeaveCutPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  const SHeaveCutData& d = Defaults();
  castflow::ReadPsaRangedInt(node, "MinVelocityType", MinVelocityType, d.MinVelocityType);
  castflow::ReadPsaSetting(node, "MinCTD_Velocity", MinCTD_Velocity, d.MinCTD_Velocity, IsUsableMinVelocity);
  castflow::ReadPsaSetting(node, "TimeWindowSize", TimeWindowSize, d.TimeWindowSize, IsUsablePositive);
  castflow::ReadPsaSetting(node, "PercentMeanSpeed", PercentMeanSpeed, d.PercentMeanSpeed, IsUsablePositive);
  castflow::ReadPsaSetting(node, "ExcludeMarkedBad", ExcludeMarkedBad, d.ExcludeMarkedBad);
  auto any = [](int) { return true; };
  ReadOptionalSetting(node, "RemoveSurfaceSoak", RemoveSurfaceSoak, d.RemoveSurfaceSoak, any);
  ReadOptionalSetting(node, "UseDeckPressure", UseDeckPressure, d.UseDeckPressure, any);
  ReadOptionalSetting(node, "SurfaceSoakDepth", SurfaceSoakDepth, d.SurfaceSoakDepth, IsUsableSoakDepth);
  const double depth = SurfaceSoakDepth;
  ReadOptionalSetting(node, "SurfaceSoakDepthMin", SurfaceSoakDepthMin, d.SurfaceSoakDepthMin,
                      [depth](double v) { return IsUsableSoakMin(v, depth); });
  ReadOptionalSetting(node, "SurfaceSoakDepthMax", SurfaceSoakDepthMax, d.SurfaceSoakDepthMax,
                      [depth](double v) { return IsUsableSoakMax(v, depth); });
  // Defaults that would still contradict the depth read: the whole soak setting goes back.
  if (!IsUsableSoakMin(SurfaceSoakDepthMin, SurfaceSoakDepth) || !IsUsableSoakMax(SurfaceSoakDepthMax, SurfaceSoakDepth)) {
    SurfaceSoakDepth = d.SurfaceSoakDepth;
    SurfaceSoakDepthMin = d.SurfaceSoakDepthMin;
    SurfaceSoakDepthMax = d.SurfaceSoakDepthMax;
  }
  return errors->GetResult();
}

long CHeaveCutPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = WriteRangedIntXML(node, "MinVelocityType", MinVelocityType);
  if (result == 0) result = node->WriteElement("MinCTD_Velocity", "value", MinCTD_Velocity);
  if (result == 0) result = node->WriteElement("TimeWindowSize", "value", TimeWindowSize);
  if (result == 0) result = node->WriteElement("PercentMeanSpeed", "value", PercentMeanSpeed);
  if (result == 0) result = node->WriteElement("ExcludeMarkedBad", "value", ExcludeMarkedBad);
  if (result == 0) result = node->WriteElement("RemoveSurfaceSoak", "value", RemoveSurfaceSoak);
  if (result == 0) result = node->WriteElement("UseDeckPressure", "value", UseDeckPressure);
  if (result == 0) result = node->WriteElement("SurfaceSoakDepth", "value", SurfaceSoakDepth);
  if (result == 0) result = node->WriteElement("SurfaceSoakDepthMin", "value", SurfaceSoakDepthMin);
  if (result == 0) result = node->WriteElement("SurfaceSoakDepthMax", "value", SurfaceSoakDepthMax);
  return result;
}
