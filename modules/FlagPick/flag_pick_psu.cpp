#include "modules/FlagPick/flag_pick_psu.h"

#include <cstdint>

#include "framework/core/psa_settings.h"
#include "platform/archive/archive.h"

using namespace castflow::flagpick_settings;

namespace {
// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
}  // namespace

CFlagPickPsu::CFlagPickPsu() { SetModuleDefaults(); }

bool CFlagPickPsu::operator==(const CFlagPickPsu& other) const {
  return CModulePsu::operator==(other) && Offset == other.Offset && Duration == other.Duration;
}

void CFlagPickPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CFlagPickPsu::ClearDataSetup() {
  Offset = kDefaultOffset;
  Duration = kDefaultDuration;
}

void CFlagPickPsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion << std::int32_t{Offset} << std::int32_t{Duration};
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0, offset = 0, duration = 0;
  archive >> version >> offset >> duration;
  Offset = offset;
  // A duration the page would refuse would give ranges that end before they begin.
  Duration = IsUsableDuration(duration) ? duration : kDefaultDuration;
}

long CFlagPickPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  castflow::ReadPsaSetting(node, "Offset", Offset, kDefaultOffset);
  int duration = kDefaultDuration;
  long result = node->ReadElement("Duration", "value", duration);
  if (result == 0 && !IsUsableDuration(duration)) result = E_FAIL;
  Duration = errors->Add(result, 1, "Duration") != 0 ? kDefaultDuration : duration;
  return errors->GetResult();
}

long CFlagPickPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = node->WriteElement("Offset", "value", Offset);
  if (result == 0) result = node->WriteElement("Duration", "value", Duration);
  return result;
}
