// Reading the settings of the plot setup records from a .psa element, and the checks that
// keep damaged values out of them. A setting that is missing keeps its value; a value that
// the pages would refuse takes its default and is listed by the read-error collector
// (severity 1) under its element name.
#pragma once

#include <cstdint>
#include <string>

#include "framework/setup_values/ranged_int.h"
#include "platform/archive/archive.h"
#include "platform/xml/xml_nodes.h"

namespace castflow {

// The "value" attribute of the child element `name`; the field changes only on success.
long ReadIntSetting(TDWXML::CInputNode* node, const char* name, int& field);
long ReadDoubleSetting(TDWXML::CInputNode* node, const char* name, double& field);
long ReadTextSetting(TDWXML::CInputNode* node, const char* name, std::string& field);
// A colour: changes only when the element reads (the same as ReadIntSetting).
inline long ReadColorSetting(TDWXML::CInputNode* node, const char* name, int& field) {
  return ReadIntSetting(node, name, field);
}
// One 32-bit int of an old binary file.
std::int32_t LoadInt32(CArchive& archive);

// A choice: the "value" attribute of the child element `name`, taken only when it lies in
// the record's own range (the range stored in the file is not used). A value outside it
// gives the initial value and is listed under `name`; only a missing or unreadable element
// is a failure.
long ReadRangedSetting(TDWXML::CInputNode* node, const char* name, CRangedInt& field);

// A choice read from an old binary file brings the range stored there: the field gets
// the range of `record` back, and a value outside it becomes the initial value (reported).
void CheckRanged(CRangedInt& field, const CRangedInt& record, const char* name);

// Reports result under `name` with severity 1 (nothing for 0) and returns it.
long Report(long result, const char* name);

// Keeps field when it lies in [low, high], else sets defaultValue and reports `name`.
void CheckSetting(int& field, int low, int high, int defaultValue, const char* name);
// The same for a double; a value that is not finite always takes the default.
void CheckSetting(double& field, double low, double high, double defaultValue, const char* name);
// A double that must only be finite.
void CheckFinite(double& field, double defaultValue, const char* name);

}  // namespace castflow
