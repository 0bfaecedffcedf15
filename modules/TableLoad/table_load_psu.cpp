#include "modules/TableLoad/table_load_psu.h"

#include <cmath>
#include <cstdint>

#include "framework/core/psa_settings.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_xml.h"

using namespace castflow::tableload_settings;

namespace {
// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
}  // namespace

CTableLoadPsu::CTableLoadPsu() { SetModuleDefaults(); }

bool CTableLoadPsu::operator==(const CTableLoadPsu& other) const {
  return CModulePsu::operator==(other) && ScanIntervalVariable.value == other.ScanIntervalVariable.value &&
         ScanIntervalValue == other.ScanIntervalValue && CalcArray == other.CalcArray;
}

void CTableLoadPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CTableLoadPsu::ClearDataSetup() {
  ScanIntervalVariable.SetValue(ScanIntervalVariable.initialValue);
  ScanIntervalValue = kDefaultInterval;
  Empty(CalcArray);
}

void CTableLoadPsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion;
    CRangedInt variable = ScanIntervalVariable;
    variable.Serialize(archive);
    archive << ScanIntervalValue;
    ::Serialize(archive, CalcArray);
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0;
  CRangedInt variable = ScanIntervalVariable;
  double interval = 0.0;
  CCalcArray calcs;
  archive >> version;
  variable.Serialize(archive);
  archive >> interval;
  ::Serialize(archive, calcs);
  ScanIntervalVariable = kDefaultIntervalVariable.IsInRange(variable.value) ? variable : kDefaultIntervalVariable;
  // An interval the page would refuse takes the default.
  ScanIntervalValue = IsUsableInterval(interval) ? interval : kDefaultInterval;
  CalcArray.Swap(calcs);
}

long CTableLoadPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  castflow::ReadPsaRangedInt(node, "ScanIntervalVariable", ScanIntervalVariable, kDefaultIntervalVariable);
  if (!kDefaultIntervalVariable.IsInRange(ScanIntervalVariable.value)) ScanIntervalVariable = kDefaultIntervalVariable;
  double interval = kDefaultInterval;
  long result = node->ReadElement("ScanIntervalValue", "value", interval);
  if (result == 0 && !IsUsableInterval(interval)) result = E_FAIL;
  ScanIntervalValue = errors->Add(result, 1, "ScanIntervalValue") != 0 ? kDefaultInterval : interval;
  CCalcArray calcs;
  if (errors->Add(ReadCalcArrayXML(node, "CalcArray", calcs), 1, "CalcArray") == 0) CalcArray.Swap(calcs);
  return errors->GetResult();
}

long CTableLoadPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = WriteRangedIntXML(node, "ScanIntervalVariable", ScanIntervalVariable);
  if (result == 0) result = node->WriteElement("ScanIntervalValue", "value", ScanIntervalValue);
  if (result == 0) result = WriteCalcArrayXML(node, "CalcArray", CalcArray);
  return result;
}
