/*
 * Stores the variables to advance and their advances, and carries them through a binary archive
 * and through XML. The two lists are parallel: entry i of AdvanceValues belongs to entry i of
 * CalcArray. Both readers therefore take the number of advances from the variables they have just
 * read, and the variables must come first in either form. An advance that is not finite does not
 * get into the record by reading: the archive reader turns it into 0, the XML reader reports it
 * and stops there.
 */
#include "modules/LagShift/lag_shift_psu.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/core/xml_read_errors.h"
#include "framework/setup_values/untouched_variables.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_limits.h"
#include "platform/quantity/calc_array_xml.h"

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;

// An advance the page would refuse: the engine could not use it.
bool IsUsableAdvance(double seconds) { return std::isfinite(seconds); }

}  // namespace

CLagShift_Psu::CLagShift_Psu() { SetModuleDefaults(); }

CLagShift_Psu::~CLagShift_Psu() { ClearDataSetup(); }

bool CLagShift_Psu::operator==(const CLagShift_Psu& other) const {
  // The bytes are compared, so 0.0 and -0.0 differ while two NaNs with the same bits are equal.
  // The empty test keeps a possibly null data() away from memcmp.
  return CModulePsu::operator==(other) && CalcArray == other.CalcArray &&
         AdvanceValues.size() == other.AdvanceValues.size() &&
         (AdvanceValues.empty() ||
          std::memcmp(AdvanceValues.data(), other.AdvanceValues.data(), AdvanceValues.size() * sizeof(double)) == 0);
}

void CLagShift_Psu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CLagShift_Psu::ClearDataSetup() {
  Empty(CalcArray);
  AdvanceValues.clear();
}

bool CLagShift_Psu::HasAdvance() const {
  for (double v : AdvanceValues)
    if (v != 0.0) return true;
  return false;
}

void CLagShift_Psu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion;
    ::Serialize(archive, CalcArray);
    // No count is written for the advances; the reader expects exactly CalcArray.GetSize() of
    // them, so the two lengths must agree here.
    for (double v : AdvanceValues) archive << v;
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0;
  archive >> version;
  CCalcArray calcs;
  ::Serialize(archive, calcs);
  std::vector<double> values(static_cast<std::size_t>(calcs.GetSize()), 0.0);
  for (double& v : values) {
    archive >> v;
    if (!IsUsableAdvance(v)) v = 0.0;
  }
  CalcArray.Swap(calcs);
  AdvanceValues.swap(values);
}

long CLagShift_Psu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  if (errors->Add(ReadCalcArrayXML(node, "CalcArray", CalcArray), 2, "CalcArray") != 0) {
    // Whatever the failed read left in CalcArray, the advances are sized to it, so the lists stay
    // parallel.
    AdvanceValues.assign(static_cast<std::size_t>(CalcArray.GetSize()), 0.0);
    return errors->GetResult();
  }
  const int count = CalcArray.GetSize();
  // Every advance starts at 0 and keeps it from the first item that cannot be read on.
  AdvanceValues.assign(static_cast<std::size_t>(count), 0.0);
  // Write leaves out ValArray for an empty list, so its absence is no error here.
  if (count == 0) return errors->GetResult();
  if (errors->Add(node->OpenChild("ValArray", -1, nullptr), 3, "ValArray") != 0) return errors->GetResult();
  for (int i = 0; i < count; ++i) {
    if (errors->Add(node->OpenChild("ValArrayItem", i, "index"), 1, "ValArray") != 0) break;
    double value = 0.0;
    long result = node->ReadAttr("value", value);
    if (result == 0 && !IsUsableAdvance(value)) result = E_FAIL;
    // Closed before the result is looked at, so that a break leaves ValArray as the open node for
    // the CloseChild after the loop.
    node->CloseChild();
    if (errors->Add(result, 1, "ValArray") != 0) break;
    AdvanceValues[static_cast<std::size_t>(i)] = value;
  }
  node->CloseChild();
  return errors->GetResult();
}

std::string CLagShift_Psu::WriteProcessingSettings(const std::function<std::string()>& write) {
  return castflow::WriteWithoutUntouched(CalcArray, AdvanceValues, [](double advance) { return advance == 0.0; }, write);
}

long CLagShift_Psu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = WriteCalcArrayXML(node, "CalcArray", CalcArray);
  if (result != 0 || CalcArray.IsEmpty()) return result;
  result = node->OpenChild("ValArray", -1, nullptr);
  if (result != 0) return result;
  result = node->WriteAttr("size", CalcArray.GetSize());
  for (int i = 0; result == 0 && i < CalcArray.GetSize(); ++i) {
    result = node->OpenChild("ValArrayItem", i, "index");
    if (result != 0) break;
    const double value = static_cast<std::size_t>(i) < AdvanceValues.size() ? AdvanceValues[i] : 0.0;
    result = node->WriteAttr("value", value);
    // The item is closed even after a failed write; the first error is the one kept.
    const long closed = node->CloseChild();
    if (result == 0) result = closed;
  }
  const long closed = node->CloseChild();
  return result != 0 ? result : closed;
}
