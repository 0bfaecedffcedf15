#include "modules/HeaveCut/heave_cut_psu.h"

#include <cmath>
#include <cstdint>

#include "framework/core/psa_settings.h"
#include "platform/archive/archive.h"

using namespace castflow::heavecut_settings;

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
// An element old setup files lack: read when present, its absence no error.
template <class T, class Check>
void ReadOptionalSetting(TDWXML::CInputNode* node, const char* name, T& field, T defaultValue, Check usable) {
  if (node->OpenChild(name, -1, nullptr) != 0) return;
  node->CloseChild();
  castflow::ReadPsaSetting(node, name, field, defaultValue, usable);
}

}  // namespace

CHeaveCutPsu::CHeaveCutPsu() { SetModuleDefaults(); }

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
  if (MinVelocityType.IsInRange(MinVelocityType.initialValue)) MinVelocityType.value = MinVelocityType.initialValue;
  MinCTD_Velocity = kDefaultMinCTD_Velocity;
  TimeWindowSize = kDefaultTimeWindowSize;
  PercentMeanSpeed = kDefaultPercentMeanSpeed;
  SurfaceSoakDepth = kDefaultSurfaceSoakDepth;
  SurfaceSoakDepthMin = kDefaultSurfaceSoakDepthMin;
  SurfaceSoakDepthMax = kDefaultSurfaceSoakDepthMax;
  RemoveSurfaceSoak = kDefaultRemoveSurfaceSoak;
  UseDeckPressure = kDefaultUseDeckPressure;
  ExcludeMarkedBad = kDefaultExcludeMarkedBad;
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
  MinVelocityType = type;
  // Values the page would refuse take their defaults; the soak settings are not stored.
  MinCTD_Velocity = IsUsableMinVelocity(velocity) ? velocity : kDefaultMinCTD_Velocity;
  TimeWindowSize = IsUsablePositive(window) ? window : kDefaultTimeWindowSize;
  PercentMeanSpeed = IsUsablePositive(percent) ? percent : kDefaultPercentMeanSpeed;
  ExcludeMarkedBad = exclude;
}

long CHeaveCutPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  castflow::ReadPsaRangedInt(node, "MinVelocityType", MinVelocityType, kDefaultMinVelocityType);
  castflow::ReadPsaSetting(node, "MinCTD_Velocity", MinCTD_Velocity, kDefaultMinCTD_Velocity, IsUsableMinVelocity);
  castflow::ReadPsaSetting(node, "TimeWindowSize", TimeWindowSize, kDefaultTimeWindowSize, IsUsablePositive);
  castflow::ReadPsaSetting(node, "PercentMeanSpeed", PercentMeanSpeed, kDefaultPercentMeanSpeed, IsUsablePositive);
  castflow::ReadPsaSetting(node, "ExcludeMarkedBad", ExcludeMarkedBad, kDefaultExcludeMarkedBad);
  auto any = [](int) { return true; };
  ReadOptionalSetting(node, "RemoveSurfaceSoak", RemoveSurfaceSoak, kDefaultRemoveSurfaceSoak, any);
  ReadOptionalSetting(node, "UseDeckPressure", UseDeckPressure, kDefaultUseDeckPressure, any);
  ReadOptionalSetting(node, "SurfaceSoakDepth", SurfaceSoakDepth, kDefaultSurfaceSoakDepth, IsUsableSoakDepth);
  const double depth = SurfaceSoakDepth;
  ReadOptionalSetting(node, "SurfaceSoakDepthMin", SurfaceSoakDepthMin, kDefaultSurfaceSoakDepthMin,
                      [depth](double v) { return IsUsableSoakMin(v, depth); });
  ReadOptionalSetting(node, "SurfaceSoakDepthMax", SurfaceSoakDepthMax, kDefaultSurfaceSoakDepthMax,
                      [depth](double v) { return IsUsableSoakMax(v, depth); });
  // Defaults that would still contradict the depth read: the whole soak setting goes back.
  if (!IsUsableSoakMin(SurfaceSoakDepthMin, SurfaceSoakDepth) || !IsUsableSoakMax(SurfaceSoakDepthMax, SurfaceSoakDepth)) {
    SurfaceSoakDepth = kDefaultSurfaceSoakDepth;
    SurfaceSoakDepthMin = kDefaultSurfaceSoakDepthMin;
    SurfaceSoakDepthMax = kDefaultSurfaceSoakDepthMax;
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
