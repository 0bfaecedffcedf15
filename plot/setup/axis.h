// One plot axis: its variable (a calc object, id 99 until a variable is chosen), how it is
// drawn (line, colour, symbol), its scale and range, and the duplicate number that binds it
// to one of several equal columns of a file.
#pragma once

#include <memory>
#include <string>

#include "framework/setup_values/ranged_int.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc.h"
#include "platform/xml/xml_nodes.h"

class CAxis : public TDWXML::IDocObj {
 public:
  static constexpr int kMinDivisions = 1;
  static constexpr int kMaxDivisions = 100;

  // All ints 0, no variable, the choices at their initial values: the owner applies
  // SetDefaults.
  CAxis() = default;
  CAxis(const CAxis& other) : TDWXML::IDocObj(other) { *this = other; }
  // Deep copy; the copy's CalcID is that of the copied variable.
  CAxis& operator=(const CAxis& other);
  // Every setting; the variable by kind and sensor (CalcObjectsAreSameType), not CalcID.
  bool operator==(const CAxis& other) const;
  bool operator!=(const CAxis& other) const { return !(*this == other); }

  // Defaults of axis k (0..4); reverseFirst reverses axis 0 (the five plot axes, not the
  // two TS axes).
  void SetDefaults(int k, bool reverseFirst);

  // .psa: DupCnt first (missing: listed, the read goes on), then the rest. Returns 1 when
  // only IncludeAxis or CalcID is missing, an error when the variable or a later element
  // cannot be read, else 0.
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // .psu (loading only). With schema 3 or more the axis begins with an int of its own and
  // ends with DupCnt.
  void Serialize(CArchive& archive, int schema);
  // Values the axis page refuses back to the defaults of axis k; a TS axis must also be
  // linear and unreversed.
  void Repair(int k, bool reverseFirst, bool tsAxis);

  const CCalc* GetCalc() const { return Calc.get(); }
  // Takes `calc` as the axis variable; CalcID follows it.
  void SetCalc(std::unique_ptr<CCalc> calc);

  int IncludeAxis = 0;
  int CalcID = 0;
  std::unique_ptr<CCalc> Calc;
  int Derived = 0;
  int ShowDateTime = 0;
  int AutoLabel = 0;
  std::string CustomLabel;
  CRangedInt LineType{0, 0, 11, 0};     // LINE_TYPE_NAMES
  int LineColor = 0;                    // Windows RGB
  CRangedInt LineSymbol{3, 0, 13, 3};   // LINE_SYMBOL_NAMES
  int LinearScale = 0;                  // 1 linear, 0 logarithmic
  int AutoRange = 0;
  double FixedMinimum = 0.0;
  double FixedMaximum = 0.0;
  int AutoDivisions = 0;
  int MajorDivisions = 0;
  int MinorDivisions = 0;
  int ReverseScale = 0;
  int DupCnt = 0;
};
