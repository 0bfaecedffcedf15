#include "modules/SpikeTrim/spike_trim_psu.h"

#include <cmath>
#include <cstdint>

#include "framework/core/psa_select_flags.h"
#include "framework/core/psa_settings.h"
#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"

using namespace castflow::spiketrim_settings;

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;

}  // namespace

CSpikeTrimPsu::CSpikeTrimPsu() { SetModuleDefaults(); }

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
  StdDevPassOne = kDefaultPassOne;
  StdDevPassTwo = kDefaultPassTwo;
  ScansPerBlock = kDefaultScansPerBlock;
  MinDelta = kDefaultMinDelta;
  ExcludeMarkedBad = kDefaultExcludeMarkedBad;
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
  StdDevPassOne = IsUsablePassLimit(one) ? one : kDefaultPassOne;
  StdDevPassTwo = IsUsablePassLimit(two) ? two : kDefaultPassTwo;
  ScansPerBlock = IsUsableBlock(block) ? block : kDefaultScansPerBlock;
  MinDelta = IsUsableMinDelta(delta) ? delta : kDefaultMinDelta;
  ExcludeMarkedBad = exclude;
  CalcArray.Swap(calcs);
  SelectArray = std::move(flags);
}

long CSpikeTrimPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  using castflow::ReadPsaSetting;
  ReadPsaSetting(node, "StdDevPassOne", StdDevPassOne, kDefaultPassOne, IsUsablePassLimit);
  ReadPsaSetting(node, "StdDevPassTwo", StdDevPassTwo, kDefaultPassTwo, IsUsablePassLimit);
  ReadPsaSetting(node, "ScansPerBlock", ScansPerBlock, kDefaultScansPerBlock, IsUsableBlock);
  ReadPsaSetting(node, "MinDelta", MinDelta, kDefaultMinDelta, IsUsableMinDelta);
  ReadPsaSetting(node, "ExcludeMarkedBad", ExcludeMarkedBad, kDefaultExcludeMarkedBad);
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
