/*
 * Moves ranged ints between memory and the two setup file forms. Both readers collect the four
 * numbers in locals and hand them to Loaded, which settles the value before the target is replaced
 * in one assignment. The binary form depends on the order of the numbers, while the XML form finds
 * them by attribute name.
 */
#include "framework/setup_values/ranged_int.h"

#include <cstdint>

#include "platform/archive/archive.h"

namespace {

// The four fields as read, with a value outside the range replaced by the initial value.
CRangedInt Loaded(int value, int low, int high, int initialValue) {
  CRangedInt r(value, low, high, initialValue);
  // With a range of 0 to 2 and an initial value of 1, a stored 7 becomes 1, while a stored 2
  // stays.
  if (!r.IsInRange(value)) r.value = initialValue;
  return r;
}

}  // namespace

bool CRangedInt::SetValue(int v) {
  if (!IsInRange(v)) return false;
  value = v;
  return true;
}

void CRangedInt::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(value) << static_cast<std::int32_t>(low) << static_cast<std::int32_t>(high)
       << static_cast<std::int32_t>(initialValue);
  } else {
    std::int32_t v = 0, lo = 0, hi = 0, initial = 0;
    ar >> v >> lo >> hi >> initial;
    *this = Loaded(v, lo, hi, initial);
  }
}

long WriteRangedIntXML(TDWXML::COutputNode* node, const char* name, const CRangedInt& r) {
  if (node == nullptr) return E_FAIL;
  long result = node->OpenChild(name, -1, "index");
  if (result != 0) return result;
  result = node->WriteAttr("value", r.value);
  if (result == 0) result = node->WriteAttr("high", r.high);
  if (result == 0) result = node->WriteAttr("low", r.low);
  if (result == 0) result = node->WriteAttr("initialValue", r.initialValue);
  // Reached after a failed attribute as well, so that every successful OpenChild is paired with a
  // CloseChild.
  node->CloseChild();
  return result;
}

long ReadRangedIntXML(TDWXML::CInputNode* node, const char* name, CRangedInt& r) {
  if (node == nullptr) return E_FAIL;
  long result = node->OpenChild(name, -1, "index");
  if (result != 0) return result;
  int value = 0, high = 0, low = 0, initialValue = 0;
  result = node->ReadAttr("value", value);
  if (result == 0) result = node->ReadAttr("high", high);
  if (result == 0) result = node->ReadAttr("low", low);
  if (result == 0) result = node->ReadAttr("initialValue", initialValue);
  if (result == 0) r = Loaded(value, low, high, initialValue);
  node->CloseChild();
  return result;
}
