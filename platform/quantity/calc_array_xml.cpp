#include "platform/quantity/calc_array_xml.h"

#include "platform/quantity/calc_array_limits.h"

namespace {

long WriteCalc(TDWXML::COutputNode* node, const CCalc& calc) {
  long result = node->WriteAttr("CalcID", calc.GetCalcID());
  if (result == 0) result = node->WriteAttr("Ordinal", calc.GetOrdinal());
  if (result == 0) result = node->WriteAttr("UnitID", calc.GetUnitID());
  if (result == 0 && !calc.GetName().empty()) result = node->WriteAttr("Name", calc.GetName().c_str());
  if (result == 0) result = node->WriteAttr("ParameterCount", calc.GetParameterCount());
  for (int i = 0; result == 0 && i < calc.GetParameterCount(); ++i) {
    result = node->OpenChild("Parameter", i, "index");
    if (result != 0) break;
    result = node->WriteAttr("value", calc.GetParameter(i));
    const long closed = node->CloseChild();
    if (result == 0) result = closed;
  }
  return result;
}

// Reads the current "Calc" element; null with `result` set when it is damaged.
std::unique_ptr<CCalc> ReadCalc(TDWXML::CInputNode* node, long& result) {
  int calcId = -1, ordinal = 0, unitId = -1, count = 0;
  result = node->ReadAttr("CalcID", calcId);
  if (result == 0) result = node->ReadAttr("Ordinal", ordinal);
  if (result == 0) result = node->ReadAttr("UnitID", unitId);
  if (result == 0) result = node->ReadAttr("ParameterCount", count);
  if (result != 0) return nullptr;
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  if (!castflow::IsStoredCalcId(calcId) || ordinal < 0 || ordinal > castflow::kMaxStoredOrdinal ||
      count != calc->GetParameterCount()) {
    result = E_FAIL;
    return nullptr;
  }
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unitId);
  char name[TDWXML::TDW_STRING_BUFFER];
  if (node->ReadAttr("Name", name, TDWXML::TDW_STRING_BUFFER) == 0) calc->SetName(name);
  for (int i = 0; i < count; ++i) {
    result = node->OpenChild("Parameter", i, "index");
    if (result != 0) return nullptr;
    double value = 0.0;
    result = node->ReadAttr("value", value);
    node->CloseChild();
    if (result != 0) return nullptr;
    calc->SetParameter(i, value);
  }
  return calc;
}

}  // namespace

long WriteCalcArrayXML(TDWXML::COutputNode* node, const char* name, const CCalcArray& array) {
  if (node == nullptr || name == nullptr) return E_POINTER;
  long result = node->OpenChild(name, -1, nullptr);
  if (result != 0) return result;
  result = node->WriteAttr("size", array.GetSize());
  for (int i = 0; result == 0 && i < array.GetSize(); ++i) {
    result = node->OpenChild("Calc", i, "index");
    if (result != 0) break;
    result = WriteCalc(node, *array.GetAt(i));
    const long closed = node->CloseChild();
    if (result == 0) result = closed;
  }
  const long closed = node->CloseChild();
  return result != 0 ? result : closed;
}

long ReadCalcArrayXML(TDWXML::CInputNode* node, const char* name, CCalcArray& array) {
  Empty(array);
  if (node == nullptr || name == nullptr) return E_POINTER;
  if (node->OpenChild(name, -1, nullptr) != 0) return TDWXML::TDW_E_UNUSABLE;
  CCalcArray read;
  int size = 0;
  long result = node->ReadAttr("size", size);
  if (result == 0 && (size < 0 || size > castflow::kMaxStoredCalcs)) result = E_FAIL;
  for (int i = 0; result == 0 && i < size; ++i) {
    result = node->OpenChild("Calc", i, "index");
    if (result != 0) break;
    std::unique_ptr<CCalc> calc = ReadCalc(node, result);
    node->CloseChild();
    if (calc) read.Add(std::move(calc));
  }
  node->CloseChild();
  if (result == 0) array.Swap(read);
  return result;
}
