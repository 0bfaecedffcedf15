/*
 * Checks one variable's filter setting and carries it to and from its two stored forms. The same
 * range tests serve both readers, but with different outcomes: the archive form repairs a bad
 * field by itself and goes on, while the XML form refuses the whole setting. The writers do not
 * test the ranges, so a bad value is met only when it is read back.
 */
#include "engines/KernelSmoothCore/kernel_smooth_param.h"

#include <cmath>
#include <cstdint>

#include "platform/archive/archive.h"

const char* const kFilterDisplayNames[kFilterTypeCount] = {"None",     "Boxcar", "Cosine",
                                                           "Gaussian", "Median", "Triangle"};
// Indexed by FilterType, so the order must follow the FILTER_ constants.
const char* const kFilterXmlNames[kFilterTypeCount] = {"NO_FILTER", "BOXCAR", "COSINE",
                                                       "GAUSSIAN",  "MEDIAN", "TRIANGLE"};

namespace {

bool IsUsableType(int type) { return type >= 0 && type < kFilterTypeCount; }
bool IsUsableWindow(int size) { return size >= kMinWindowSize && size <= kMaxWindowSize; }
// Infinity would pass the comparison alone, hence the finite test.
bool IsUsableSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0.0; }

}  // namespace

bool CKernelSmoothParam::IsUsable() const {
  return IsUsableType(FilterType) && IsUsableWindow(WindowSize) && IsUsableSeconds(HalfWidth) &&
         IsUsableSeconds(Offset);
}

void CKernelSmoothParam::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << std::int32_t{FilterType} << std::int32_t{WindowSize} << HalfWidth << Offset;
    return;
  }
  std::int32_t type = 0, size = 0;
  double halfWidth = 0.0, offset = 0.0;
  archive >> type >> size >> halfWidth >> offset;
  // Each field falls back alone: a stored type 1 with window 600 gives a boxcar of 5 scans.
  const CKernelSmoothParam defaults;
  FilterType = IsUsableType(type) ? type : defaults.FilterType;
  WindowSize = IsUsableWindow(size) ? size : defaults.WindowSize;
  HalfWidth = IsUsableSeconds(halfWidth) ? halfWidth : defaults.HalfWidth;
  Offset = IsUsableSeconds(offset) ? offset : defaults.Offset;
}

long CKernelSmoothParam::Read(TDWXML::CInputNode* node) {
  CKernelSmoothParam read;
  long result = node->OpenChild("FilterType", -1, nullptr);
  if (result != 0) return result;
  result = node->ReadAttr("value", read.FilterType);
  // Closed even when the attribute failed, so that the node is not left inside the child.
  node->CloseChild();
  if (result == 0) result = node->ReadElement("WindowSize", "value", read.WindowSize);
  if (result == 0) result = node->ReadElement("HalfWidth", "value", read.HalfWidth);
  if (result == 0) result = node->ReadElement("Offset", "value", read.Offset);
  if (result == 0 && !read.IsUsable()) result = E_FAIL;
  if (result == 0) *this = read;
  return result;
}

long CKernelSmoothParam::Write(TDWXML::COutputNode* node) {
  long result = node->OpenChild("FilterType", -1, nullptr);
  if (result != 0) return result;
  result = node->WriteAttr("value", FilterType);
  // Read takes only "value"; the range test here keeps the name lookup inside the table.
  if (result == 0)
    result = node->WriteAttr("name", IsUsableType(FilterType) ? kFilterXmlNames[FilterType] : kFilterXmlNames[0]);
  const long closed = node->CloseChild();
  // The first failure is the one returned.
  if (result == 0) result = closed;
  if (result == 0) result = node->WriteElement("WindowSize", "value", WindowSize);
  if (result == 0) result = node->WriteElement("HalfWidth", "value", HalfWidth);
  if (result == 0) result = node->WriteElement("Offset", "value", Offset);
  return result;
}
