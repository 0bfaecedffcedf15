/*
 * Converts one calc object to and from XML attributes plus a list of indexed Parameter children.
 * WriteCalcAttributes and ReadCalcAttributes work on the element the node already stands on, which
 * lets the calc array code reuse them for its items. WriteCalcXML and ReadCalcXML wrap them with
 * opening and closing a named child, for a calc stored by itself.
 */
#include "platform/quantity/calc_xml.h"

#include "platform/quantity/calc_array_limits.h"

// Each write runs only while result is still 0, so the first failure is the code returned. The
// caller opens and closes the surrounding element.
long WriteCalcAttributes(TDWXML::COutputNode* node, const CCalc& calc) {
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

// Returns an object exactly when result ends as 0; each null return sets a nonzero code first.
std::unique_ptr<CCalc> ReadCalcAttributes(TDWXML::CInputNode* node, bool allowNoVariable, long& result) {
  int calcId = -1, ordinal = 0, unitId = -1, count = 0;
  result = node->ReadAttr("CalcID", calcId);
  if (result == 0) result = node->ReadAttr("Ordinal", ordinal);
  if (result == 0) result = node->ReadAttr("UnitID", unitId);
  if (result == 0) result = node->ReadAttr("ParameterCount", count);
  if (result != 0) return nullptr;
  const bool knownId = castflow::IsStoredCalcId(calcId) || (allowNoVariable && calcId == kNoVariableCalcId);
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  // The order of the tests matters: calc is dereferenced last, only once the id is known to be
  // acceptable. The stored count must equal the one the created object has, which also bounds the
  // parameter loop below.
  if (!knownId || ordinal < 0 || ordinal > castflow::kMaxStoredOrdinal || count != calc->GetParameterCount()) {
    result = E_FAIL;
    return nullptr;
  }
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unitId);
  char name[TDWXML::TDW_STRING_BUFFER];
  // The label is optional, so a failed read is ignored and result stays 0.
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

long WriteCalcXML(TDWXML::COutputNode* node, const char* name, const CCalc& calc) {
  if (node == nullptr || name == nullptr) return E_POINTER;
  long result = node->OpenChild(name, -1, nullptr);
  if (result != 0) return result;
  result = WriteCalcAttributes(node, calc);
  const long closed = node->CloseChild();
  return result != 0 ? result : closed;
}

long ReadCalcXML(TDWXML::CInputNode* node, const char* name, bool allowNoVariable, std::unique_ptr<CCalc>& calc) {
  if (node == nullptr || name == nullptr) return E_POINTER;
  if (node->OpenChild(name, -1, nullptr) != 0) return TDWXML::TDW_E_UNUSABLE;
  long result = 0;
  // Reading into a local object keeps the caller's calc intact when the element is damaged.
  std::unique_ptr<CCalc> read = ReadCalcAttributes(node, allowNoVariable, result);
  node->CloseChild();
  if (result == 0 && read) calc = std::move(read);
  return result != 0 ? result : (calc ? 0 : E_FAIL);
}
