#include "modules/Derive/derive_psu.h"

#include <cstdint>

#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_xml.h"

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;

}  // namespace

CDerivePsu::CDerivePsu() { SetModuleDefaults(); }

bool CDerivePsu::operator==(const CDerivePsu& other) const {
  return CModulePsu::operator==(other) && CalcArray == other.CalcArray;
}

void CDerivePsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CDerivePsu::ClearDataSetup() { Empty(CalcArray); }

void CDerivePsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion;
    ::Serialize(archive, CalcArray);
    return;
  }
  // Read into a local first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0;
  CCalcArray variables;
  archive >> version;
  ::Serialize(archive, variables);
  CalcArray.Swap(variables);
}

long CDerivePsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  errors->Add(ReadCalcArrayXML(node, "CalcArray", CalcArray), 3, "CalcArray");
  return errors->GetResult();
}

long CDerivePsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = WriteCalcArrayXML(node, "CalcArray", CalcArray);
  return result;
}
