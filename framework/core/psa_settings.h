// Reading one setting of a module's .psa element by element: a missing or bad element is
// recorded in the read-error collector with severity 1 and its field takes the default,
// as the read report tells the user.
#pragma once

#include "framework/core/xml_read_errors.h"
#include "framework/setup_values/ranged_int.h"
#include "platform/xml/xml_nodes.h"

namespace castflow {

// An int or double element with the attribute "value".
template <class T>
void ReadPsaSetting(TDWXML::CInputNode* node, const char* name, T& field, T defaultValue) {
  T value = defaultValue;
  if (CXmlReadErrors::GetInstance()->Add(node->ReadElement(name, "value", value), 1, name) != 0) value = defaultValue;
  field = value;
}

// The same for a setting the Data Setup page checks: a value `usable` refuses counts as
// a bad element (severity 1) and the field takes the default.
template <class T, class Check>
void ReadPsaSetting(TDWXML::CInputNode* node, const char* name, T& field, T defaultValue, Check usable) {
  T value = defaultValue;
  long result = node->ReadElement(name, "value", value);
  if (result == 0 && !usable(value)) result = E_FAIL;
  field = CXmlReadErrors::GetInstance()->Add(result, 1, name) != 0 ? defaultValue : value;
}

// A ranged int element; a value outside its stored range means a damaged file and
// becomes the choice's initial value.
inline void ReadPsaRangedInt(TDWXML::CInputNode* node, const char* name, CRangedInt& field,
                             const CRangedInt& defaultValue) {
  CRangedInt value = defaultValue;
  if (CXmlReadErrors::GetInstance()->Add(ReadRangedIntXML(node, name, value), 1, name) != 0) value = defaultValue;
  if (!value.IsInRange(value.value)) value.value = value.initialValue;
  field = value;
}

}  // namespace castflow
