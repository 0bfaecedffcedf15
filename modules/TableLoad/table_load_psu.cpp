/*
 * Adds the column names to the comparing, clearing, loading and saving that the base record does
 * for the settings.
 */
#include "modules/TableLoad/table_load_psu.h"

#include "platform/quantity/calc_array_xml.h"

bool CTableLoadPsu::operator==(const CTableLoadPsu& other) const {
  return CSettingsPsu::operator==(other) && CalcArray == other.CalcArray;
}

void CTableLoadPsu::ClearDataSetup() {
  CSettingsPsu::ClearDataSetup();
  Empty(CalcArray);
}

void CTableLoadPsu::Serialize(CArchive& archive) {
  SerializeThen(archive, [&] {
    if (archive.IsStoring()) {
      ::Serialize(archive, CalcArray);
      return;
    }
    // Loaded into a local array first, so an exception during the load leaves the present names
    // intact.
    CCalcArray calcs;
    ::Serialize(archive, calcs);
    CalcArray.Swap(calcs);
  });
}

long CTableLoadPsu::Read(TDWXML::CInputNode* node) {
  CSettingsPsu::Read(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  CCalcArray calcs;
  // The names are replaced only when the array was read without error; otherwise the old ones stay
  // and the error is recorded.
  if (errors->Add(ReadCalcArrayXML(node, "CalcArray", calcs), 1, "CalcArray") == 0) CalcArray.Swap(calcs);
  return errors->GetResult();
}

long CTableLoadPsu::Write(TDWXML::COutputNode* node) {
  long result = CSettingsPsu::Write(node);
  if (result == 0) result = WriteCalcArrayXML(node, "CalcArray", CalcArray);
  return result;
}
