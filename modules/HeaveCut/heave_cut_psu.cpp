#include "modules/HeaveCut/heave_cut_psu.h"

long CHeaveCutPsu::Read(TDWXML::CInputNode* node) {
  const long result = CSettingsPsu::Read(node);
  if (node == nullptr) return result;
  // Old setup files lack the limits: their absence is no error, the defaults stand.
  const SHeaveCutSettings defaults;
  const double depth = SurfaceSoakDepth;
  castflow::ReadPsaLaterSetting(node, "SurfaceSoakDepthMin", SurfaceSoakDepthMin, defaults.SurfaceSoakDepthMin,
                                 [depth](double v) { return IsUsableSoakMin(v, depth); });
  castflow::ReadPsaLaterSetting(node, "SurfaceSoakDepthMax", SurfaceSoakDepthMax, defaults.SurfaceSoakDepthMax,
                                 [depth](double v) { return IsUsableSoakMax(v, depth); });
  // Defaults that would still contradict the depth read: the whole soak setting goes back.
  if (!IsUsableSoakMin(SurfaceSoakDepthMin, SurfaceSoakDepth) || !IsUsableSoakMax(SurfaceSoakDepthMax, SurfaceSoakDepth)) {
    SurfaceSoakDepth = defaults.SurfaceSoakDepth;
    SurfaceSoakDepthMin = defaults.SurfaceSoakDepthMin;
    SurfaceSoakDepthMax = defaults.SurfaceSoakDepthMax;
  }
  return CXmlReadErrors::GetInstance()->GetResult();
}

long CHeaveCutPsu::Write(TDWXML::COutputNode* node) {
  long result = CSettingsPsu::Write(node);
  if (result == 0) result = node->WriteElement("SurfaceSoakDepthMin", "value", SurfaceSoakDepthMin);
  if (result == 0) result = node->WriteElement("SurfaceSoakDepthMax", "value", SurfaceSoakDepthMax);
  return result;
}
