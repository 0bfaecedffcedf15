/*
 * Moves single settings from XML elements or an old binary archive into setup records and puts
 * refused values back to their defaults. The XML readers go through a local variable, so a failed
 * read leaves the field as it was. The checks run on a field already loaded, and each refusal ends
 * in Report, which passes the name to the shared error collector.
 */
#include "plot/setup/setting_io.h"

#include <cmath>
#include <limits>

#include "framework/core/xml_read_errors.h"

namespace castflow {

long ReadIntSetting(TDWXML::CInputNode* node, const char* name, int& field) {
  int value = 0;
  const long result = node->ReadElement(name, "value", value);
  if (result == 0) field = value;
  return result;
}

long ReadDoubleSetting(TDWXML::CInputNode* node, const char* name, double& field) {
  double value = 0.0;
  const long result = node->ReadElement(name, "value", value);
  if (result == 0) field = value;
  return result;
}

long ReadTextSetting(TDWXML::CInputNode* node, const char* name, std::string& field) {
  char buffer[TDWXML::TDW_STRING_BUFFER] = {};
  const long result = node->ReadElement(name, "value", buffer, TDWXML::TDW_STRING_BUFFER);
  if (result == 0) field = buffer;
  return result;
}

long ReadRangedSetting(TDWXML::CInputNode* node, const char* name, CRangedInt& field) {
  long result = node->OpenChild(name, -1, "index");
  if (result != 0) return result;
  int value = 0;
  result = node->ReadAttr("value", value);
  node->CloseChild();
  if (result != 0) return result;
  // An element that reads but holds a refused value still returns 0: the repair is reported here,
  // so the caller does not count it as a failure.
  if (!field.SetValue(value)) {
    field.value = field.initialValue;
    Report(E_FAIL, name);
  }
  return 0;
}

std::int32_t LoadInt32(CArchive& archive) {
  std::int32_t value = 0;
  archive >> value;
  return value;
}

long Report(long result, const char* name) { return CXmlReadErrors::GetInstance()->Add(result, 1, name); }

// The record's range goes in before the test, so a range from the file cannot vouch for its own
// value: 3 stored with range 0 to 5 becomes the initial value under a record range of 0 to 2.
void CheckRanged(CRangedInt& field, const CRangedInt& record, const char* name) {
  const int value = field.value;
  field.low = record.low;
  field.high = record.high;
  field.initialValue = record.initialValue;
  if (!field.IsInRange(value)) {
    field.value = field.initialValue;
    Report(E_FAIL, name);
  }
}

void CheckSetting(int& field, int low, int high, int defaultValue, const char* name) {
  if (field >= low && field <= high) return;
  field = defaultValue;
  Report(E_FAIL, name);
}

void CheckSetting(double& field, double low, double high, double defaultValue, const char* name) {
  // The finite test matters when high is infinity, which would otherwise let infinity pass.
  if (std::isfinite(field) && field >= low && field <= high) return;
  field = defaultValue;
  Report(E_FAIL, name);
}

void CheckFinite(double& field, double defaultValue, const char* name) {
  const double inf = std::numeric_limits<double>::infinity();
  CheckSetting(field, -inf, inf, defaultValue, name);
}

}  // namespace castflow
