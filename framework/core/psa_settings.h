// Reading one setting of a module's .psa element by element: a missing or bad element is
// recorded in the read-error collector with severity 1 and its field takes the default,
// as the read report tells the user.
#pragma once

#include <string>
#include <type_traits>

#include "framework/core/xml_read_errors.h"
#include "framework/setup_values/ranged_int.h"
#include "framework/setup_values/setting_fields.h"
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

// A text element, read up to 260 characters; a failure leaves the text empty.
inline void ReadPsaText(TDWXML::CInputNode* node, const char* name, std::string& field) {
  constexpr int kTextBuffer = 261;
  char buffer[kTextBuffer] = {};
  const long result = CXmlReadErrors::GetInstance()->Add(node->ReadElement(name, "value", buffer, kTextBuffer), 1, name);
  field = result == 0 ? buffer : "";
}

inline bool HasPsaElement(TDWXML::CInputNode* node, const char* name) {
  if (node->OpenChild(name, -1, nullptr) != 0) return false;
  node->CloseChild();
  return true;
}

// An element older files lack: its absence is no error and the field keeps its value.
template <class T, class Check>
void ReadPsaLaterSetting(TDWXML::CInputNode* node, const char* name, T& field, T defaultValue, Check usable) {
  if (HasPsaElement(node, name)) ReadPsaSetting(node, name, field, defaultValue, usable);
}

// Every field of a settings struct in the order of its table: a missing element, or a
// value outside the field's range, is a bad element (severity 1) and the field takes its
// default. A field older files lack (kPsaOnly) keeps its value without an error when its
// element is absent.
// A choice whose value is none of the module's options takes its default (KeepUsable).
template <class S>
void ReadPsaFields(TDWXML::CInputNode* node, S& settings) {
  const S defaults{};
  ForEachField<S>([&](const auto& field) {
    auto& value = settings.*field.member;
    using T = std::remove_reference_t<decltype(value)>;
    const T& defaultValue = defaults.*field.member;
    if constexpr (std::is_same_v<T, CRangedInt>) {
      ReadPsaRangedInt(node, field.name, value, defaultValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
      ReadPsaText(node, field.name, value);
    } else {
      auto usable = [&](T v) { return field.range.Accepts(v); };
      if (field.forms == SetupForms::kPsaOnly)
        ReadPsaLaterSetting(node, field.name, value, defaultValue, usable);
      else
        ReadPsaSetting(node, field.name, value, defaultValue, usable);
    }
  });
  KeepUsable(settings);
}

// Writes every field in the order of its table; stops at the first failure and returns it.
template <class S>
long WritePsaFields(TDWXML::COutputNode* node, const S& settings) {
  long result = 0;
  ForEachField<S>([&](const auto& field) {
    if (result != 0) return;
    const auto& value = settings.*field.member;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, CRangedInt>)
      result = WriteRangedIntXML(node, field.name, value);
    else
      result = node->WriteElement(field.name, "value", value);
  });
  return result;
}

}  // namespace castflow
