// The filter setting of one variable of the window smoothing module: filter type, window
// length in scans and, for the Gaussian, half width and offset in seconds. It stores
// itself in a .psa as an element and in an old .psu as four numbers.
#pragma once

#include "platform/xml/xml_nodes.h"

class CArchive;

// Filter types, the values of FilterType.
constexpr int FILTER_NONE = 0;
constexpr int FILTER_BOXCAR = 1;
constexpr int FILTER_COSINE = 2;
constexpr int FILTER_GAUSSIAN = 3;
constexpr int FILTER_MEDIAN = 4;
constexpr int FILTER_TRIANGLE = 5;
constexpr int kFilterTypeCount = 6;

// Display names (the filter dialog's drop list, in FilterType order) and the names of
// the .psa "name" attribute.
extern const char* const kFilterDisplayNames[kFilterTypeCount];
extern const char* const kFilterXmlNames[kFilterTypeCount];

constexpr int kMinWindowSize = 1;
constexpr int kMaxWindowSize = 512;

class CKernelSmoothParam : public TDWXML::IDocObj {
 public:
  bool operator==(const CKernelSmoothParam& other) const {
    return FilterType == other.FilterType && WindowSize == other.WindowSize && HalfWidth == other.HalfWidth &&
           Offset == other.Offset;
  }

  // The .psu form: FilterType and WindowSize as 4-byte ints, HalfWidth and Offset as
  // doubles. Reading takes the default of a field whose value the dialogs would refuse.
  void Serialize(CArchive& archive);
  // The .psa form: "FilterType" (attributes "value" and "name"), "WindowSize",
  // "HalfWidth", "Offset". Reading fails (E_FAIL) on a value the dialogs would refuse;
  // the setting is changed only when every element was read.
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // Whether the dialogs would accept the setting: a known type, a window of 1 to 512
  // scans, a half width and an offset that are finite and not negative.
  bool IsUsable() const;

  int FilterType = FILTER_NONE;
  int WindowSize = 5;
  double HalfWidth = 1.0;  // seconds
  double Offset = 0.0;     // seconds
};
