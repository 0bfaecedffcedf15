/*
 * Stores, loads and compares the smoothing setup, both as a binary archive and as XML. The rule
 * behind most of the code is that FilterParams runs parallel to CalcArray: entry i is the filter
 * of variable i. The variables are therefore handled before the filters in both formats, and their
 * count decides how many filters are read.
 */
#include "modules/KernelSmooth/kernel_smooth_psu.h"

#include "framework/core/xml_read_errors.h"
#include "framework/setup_values/untouched_variables.h"
#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_xml.h"

namespace {

// The settings of "FilterParamArray", one "ArrayItem" each; count defaults first, so an
// item that cannot be read leaves it and the later ones at their defaults.
long ReadFilterParams(TDWXML::CInputNode* node, int count, std::vector<CKernelSmoothParam>& params) {
  params.assign(static_cast<std::size_t>(count), CKernelSmoothParam());
  long result = node->OpenChild("FilterParamArray", -1, nullptr);
  if (result != 0) return result;
  for (int i = 0; result == 0 && i < count; ++i)
    result = node->ReadObject("ArrayItem", &params[static_cast<std::size_t>(i)], i, "index");
  node->CloseChild();
  return result;
}

long WriteFilterParams(TDWXML::COutputNode* node, std::vector<CKernelSmoothParam>& params) {
  long result = node->OpenChild("FilterParamArray", -1, nullptr);
  if (result != 0) return result;
  result = node->WriteAttr("size", static_cast<int>(params.size()));
  for (std::size_t i = 0; result == 0 && i < params.size(); ++i)
    result = node->WriteObject("ArrayItem", &params[i], static_cast<int>(i), "index");
  // The element is closed even after a failed write, and the first error is the one returned. A
  // failure to close counts only if everything before it succeeded.
  const long closed = node->CloseChild();
  return result != 0 ? result : closed;
}

}  // namespace

bool CKernelSmoothPsu::operator==(const CKernelSmoothPsu& other) const {
  return CSettingsPsu::operator==(other) && CalcArray == other.CalcArray && FilterParams == other.FilterParams;
}

void CKernelSmoothPsu::ClearDataSetup() {
  CSettingsPsu::ClearDataSetup();
  Empty(CalcArray);
  FilterParams.clear();
}

bool CKernelSmoothPsu::HasFilter() const {
  for (const CKernelSmoothParam& p : FilterParams)
    if (p.FilterType != FILTER_NONE) return true;
  return false;
}

void CKernelSmoothPsu::Serialize(CArchive& archive) {
  SerializeThen(archive, [&] {
    if (archive.IsStoring()) {
      ::Serialize(archive, CalcArray);
      // No count is written for the filters. Loading takes it from the variables, so with 5
      // variables exactly 5 settings must follow, or whatever comes after them in the archive is
      // read from the wrong place.
      for (CKernelSmoothParam& p : FilterParams) p.Serialize(archive);
      return;
    }
    // Read into locals first: a file that ends early (the archive throws) changes nothing.
    CCalcArray calcs;
    ::Serialize(archive, calcs);
    std::vector<CKernelSmoothParam> params(static_cast<std::size_t>(calcs.GetSize()));
    for (CKernelSmoothParam& p : params) p.Serialize(archive);
    // Both members are replaced only here, after all reads have succeeded, which keeps variables
    // and filters matched.
    CalcArray.Swap(calcs);
    FilterParams = std::move(params);
  });
}

long CKernelSmoothPsu::Read(TDWXML::CInputNode* node) {
  CSettingsPsu::Read(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  // Old settings must go first. If reading the variables fails, the filters are not read at all,
  // and the resize below then yields defaults instead of filters left from an earlier setup.
  FilterParams.clear();
  if (errors->Add(ReadCalcArrayXML(node, "CalcArray", CalcArray), 3, "CalcArray") == 0)
    errors->Add(ReadFilterParams(node, CalcArray.GetSize(), FilterParams), 3, "FilterParamArray");
  // Every variable keeps a setting, whatever the file held.
  FilterParams.resize(static_cast<std::size_t>(CalcArray.GetSize()));
  return errors->GetResult();
}

std::string CKernelSmoothPsu::WriteProcessingSettings(const std::function<std::string()>& write) {
  // The test marks a variable as untouched when its filter type is FILTER_NONE.
  return castflow::WriteWithoutUntouched(
      CalcArray, FilterParams, [](const CKernelSmoothParam& param) { return param.FilterType == FILTER_NONE; }, write);
}

long CKernelSmoothPsu::Write(TDWXML::COutputNode* node) {
  long result = CSettingsPsu::Write(node);
  if (result == 0) result = WriteCalcArrayXML(node, "CalcArray", CalcArray);
  if (result == 0) {
    // A copy is brought to the variables' length because writing should not alter the record. With
    // 5 variables and 3 settings, 5 items are written, the last two with defaults.
    std::vector<CKernelSmoothParam> params = FilterParams;
    params.resize(static_cast<std::size_t>(CalcArray.GetSize()));
    result = WriteFilterParams(node, params);
  }
  return result;
}
