// An int setting with a range and an initial value: a choice among a few options (which
// cast to process, how many output files). A value read from a setup file outside
// [low, high] becomes the initial value, so a damaged file can never select an option that
// does not exist.
#pragma once

#include "platform/xml/xml_nodes.h"

class CArchive;

class CRangedInt {
 public:
  CRangedInt() = default;
  constexpr CRangedInt(int value, int low, int high, int initialValue)
      : value(value), low(low), high(high), initialValue(initialValue) {}

  constexpr bool IsInRange(int v) const { return v >= low && v <= high; }
  // Stores v when it lies in [low, high]; otherwise keeps the value and returns false.
  bool SetValue(int v);

  bool operator==(const CRangedInt& other) const = default;

  // .psu form: value, low, high, initialValue as four 32-bit ints, both directions. On
  // loading, a value outside the loaded range becomes the loaded initial value; a truncated
  // archive throws castflow::ArchiveException and leaves the object as it was.
  void Serialize(CArchive& ar);

  int value = 0;
  int low = 0;
  int high = 0;
  int initialValue = 0;
};

// .psa form: a child element `name` with the int attributes "value", "high", "low" and
// "initialValue". Reading changes r only when all four were read.
long WriteRangedIntXML(TDWXML::COutputNode* node, const char* name, const CRangedInt& r);
long ReadRangedIntXML(TDWXML::CInputNode* node, const char* name, CRangedInt& r);
