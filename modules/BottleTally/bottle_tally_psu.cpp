#include "modules/BottleTally/bottle_tally_psu.h"

#include <cstdint>

#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_xml.h"
#include "platform/quantity/select_flags_xml.h"

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;

}  // namespace

using castflow::bottletally_settings::kDefaultOutputMinMaxValues;

CBottleTallyPsu::CBottleTallyPsu() { SetModuleDefaults(); }

CBottleTallyPsu::~CBottleTallyPsu() {
  Empty(AverageCalcArray);
  Empty(DeriveCalcArray);
}

bool CBottleTallyPsu::operator==(const CBottleTallyPsu& other) const {
  return CModulePsu::operator==(other) && OutputMinMaxValues == other.OutputMinMaxValues &&
         AverageCalcArray == other.AverageCalcArray && SelectArray == other.SelectArray &&
         DeriveCalcArray == other.DeriveCalcArray;
}

bool CBottleTallyPsu::IsSelected(int i) const {
  return i >= 0 && i < static_cast<int>(SelectArray.size()) && SelectArray[static_cast<std::size_t>(i)] != 0;
}

void CBottleTallyPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CBottleTallyPsu::ClearDataSetup() {
  OutputMinMaxValues = kDefaultOutputMinMaxValues;
  Empty(AverageCalcArray);
  SelectArray.clear();
  Empty(DeriveCalcArray);
}

void CBottleTallyPsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion << std::int32_t{OutputMinMaxValues};
    ::Serialize(archive, AverageCalcArray);
    for (int i = 0; i < AverageCalcArray.GetSize(); ++i) archive << std::int32_t{IsSelected(i) ? 1 : 0};
    ::Serialize(archive, DeriveCalcArray);
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes no setting.
  std::int32_t version = 0, minMax = 0;
  CCalcArray averaged, derived;
  archive >> version >> minMax;
  ::Serialize(archive, averaged);
  std::vector<int> flags;
  for (int i = 0; i < averaged.GetSize(); ++i) {
    std::int32_t flag = 0;
    archive >> flag;
    flags.push_back(flag);
  }
  ::Serialize(archive, derived);
  OutputMinMaxValues = minMax;
  AverageCalcArray.Swap(averaged);
  SelectArray.swap(flags);
  DeriveCalcArray.Swap(derived);
}

long CBottleTallyPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  int minMax = kDefaultOutputMinMaxValues;
  if (errors->Add(node->ReadElement("OutputMinMaxValues", "value", minMax), 1, "OutputMinMaxValues") != 0)
    minMax = kDefaultOutputMinMaxValues;
  OutputMinMaxValues = minMax;
  const long averaged = ReadCalcArrayXML(node, "AverageCalcArray", AverageCalcArray);
  errors->Add(averaged, 3, "AverageCalcArray");
  SelectArray.assign(static_cast<std::size_t>(AverageCalcArray.GetSize()), 0);
  if (averaged == 0 && !AverageCalcArray.IsEmpty())
    errors->Add(ReadSelectFlagsXML(node, "SelectArray", AverageCalcArray.GetSize(), SelectArray), 3, "SelectArray");
  errors->Add(ReadCalcArrayXML(node, "DeriveCalcArray", DeriveCalcArray), 1, "DeriveCalcArray");
  return errors->GetResult();
}

long CBottleTallyPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = node->WriteElement("OutputMinMaxValues", "value", OutputMinMaxValues);
  if (result == 0) result = WriteCalcArrayXML(node, "AverageCalcArray", AverageCalcArray);
  if (result == 0 && !AverageCalcArray.IsEmpty()) {
    std::vector<int> flags(static_cast<std::size_t>(AverageCalcArray.GetSize()), 0);
    for (int i = 0; i < AverageCalcArray.GetSize(); ++i) flags[static_cast<std::size_t>(i)] = IsSelected(i) ? 1 : 0;
    result = WriteSelectFlagsXML(node, "SelectArray", flags);
  }
  if (result == 0) result = WriteCalcArrayXML(node, "DeriveCalcArray", DeriveCalcArray);
  return result;
}
