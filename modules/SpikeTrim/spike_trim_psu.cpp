#include "modules/SpikeTrim/spike_trim_psu.h"

#include <cmath>
#include <cstdint>

#include "framework/core/psa_select_flags.h"
#include "framework/core/psa_settings.h"
#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"

namespace castflow::spiketrim_module {
bool IsUsablePassLimit(double standardDeviations) {
  return std::isfinite(standardDeviations) && standardDeviations > 0.0;
}
bool IsUsableBlock(int scans) { return scans > 0; }
bool IsUsableMinDelta(double distance) { return std::isfinite(distance) && distance >= 0.0; }
}  // namespace castflow::spiketrim_module

using castflow::spiketrim_module::IsUsableBlock;
using castflow::spiketrim_module::IsUsableMinDelta;
using castflow::spiketrim_module::IsUsablePassLimit;

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
constexpr double kPassOne = 2.0;
constexpr double kPassTwo = 20.0;
constexpr int kScansPerBlock = 100;
constexpr double kMinDelta = 0.0;

}  // namespace

CSpikeTrimPsu::CSpikeTrimPsu() { SetModuleDefaults(); }

CSpikeTrimPsu& CSpikeTrimPsu::operator=(const CSpikeTrimPsu& other) {
  if (this == &other) return *this;
  CModulePsu::operator=(other);
  StdDevPassOne = other.StdDevPassOne;
  StdDevPassTwo = other.StdDevPassTwo;
  ScansPerBlock = other.ScansPerBlock;
  MinDelta = other.MinDelta;
  ExcludeMarkedBad = other.ExcludeMarkedBad;
  Assign(CalcArray, other.CalcArray);
  SelectArray = other.SelectArray;
  return *this;
}

bool CSpikeTrimPsu::operator==(const CSpikeTrimPsu& other) const {
  return CModulePsu::operator==(other) && StdDevPassOne == other.StdDevPassOne &&
         StdDevPassTwo == other.StdDevPassTwo && ScansPerBlock == other.ScansPerBlock && MinDelta == other.MinDelta &&
         ExcludeMarkedBad == other.ExcludeMarkedBad && CalcArray == other.CalcArray &&
         SelectArray == other.SelectArray;
}

void CSpikeTrimPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CSpikeTrimPsu::ClearDataSetup() {
  StdDevPassOne = kPassOne;
  StdDevPassTwo = kPassTwo;
  ScansPerBlock = kScansPerBlock;
  MinDelta = kMinDelta;
  ExcludeMarkedBad = 1;
  Empty(CalcArray);
  SelectArray.clear();
}

bool CSpikeTrimPsu::HasSelection() const {
  for (int flag : SelectArray)
    if (flag != 0) return true;
  return false;
}

void CSpikeTrimPsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion << StdDevPassOne << StdDevPassTwo << std::int32_t{ScansPerBlock} << MinDelta
            << std::int32_t{ExcludeMarkedBad};
    ::Serialize(archive, CalcArray);
    for (int flag : SelectArray) archive << std::int32_t{flag};
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0, block = 0, exclude = 0;
  double one = 0.0, two = 0.0, delta = 0.0;
  archive >> version >> one >> two >> block >> delta >> exclude;
  CCalcArray calcs;
  ::Serialize(archive, calcs);
  std::vector<int> flags(static_cast<std::size_t>(calcs.GetSize()), 0);
  for (int& flag : flags) {
    std::int32_t stored = 0;
    archive >> stored;
    flag = stored;
  }
  // Values the page would refuse take their defaults.
  StdDevPassOne = IsUsablePassLimit(one) ? one : kPassOne;
  StdDevPassTwo = IsUsablePassLimit(two) ? two : kPassTwo;
  ScansPerBlock = IsUsableBlock(block) ? block : kScansPerBlock;
  MinDelta = IsUsableMinDelta(delta) ? delta : kMinDelta;
  ExcludeMarkedBad = exclude;
  CalcArray.Swap(calcs);
  SelectArray = std::move(flags);
}

long CSpikeTrimPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  using castflow::ReadPsaSetting;
  ReadPsaSetting(node, "StdDevPassOne", StdDevPassOne, kPassOne, IsUsablePassLimit);
  ReadPsaSetting(node, "StdDevPassTwo", StdDevPassTwo, kPassTwo, IsUsablePassLimit);
  ReadPsaSetting(node, "ScansPerBlock", ScansPerBlock, kScansPerBlock, IsUsableBlock);
  ReadPsaSetting(node, "MinDelta", MinDelta, kMinDelta, IsUsableMinDelta);
  ReadPsaSetting(node, "ExcludeMarkedBad", ExcludeMarkedBad, 1);
  castflow::ReadPsaCalcsAndFlags(node, "CalcArray", CalcArray, "SelectArray", SelectArray);
  return errors->GetResult();
}

long CSpikeTrimPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = node->WriteElement("StdDevPassOne", "value", StdDevPassOne);
  if (result == 0) result = node->WriteElement("StdDevPassTwo", "value", StdDevPassTwo);
  if (result == 0) result = node->WriteElement("ScansPerBlock", "value", ScansPerBlock);
  if (result == 0) result = node->WriteElement("MinDelta", "value", MinDelta);
  if (result == 0) result = node->WriteElement("ExcludeMarkedBad", "value", ExcludeMarkedBad);
  if (result == 0) result = castflow::WritePsaCalcsAndFlags(node, "CalcArray", CalcArray, "SelectArray", SelectArray);
  return result;
}
