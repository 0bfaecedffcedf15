/*
 * Carries the settings of one plot axis through copying, comparison, defaults, XML, the binary
 * archive and repair. SetDefaults, Read and Serialize install the variable through SetCalc, which
 * brings CalcID into line with the Calc object. XML goes both ways, while the binary form is read
 * in a fixed order that depends on the schema. Repair is a separate step that neither reader
 * calls. A new setting has to be added to each of these paths by hand.
 */
#include "plot/setup/axis.h"

#include <cstdint>

#include "framework/core/xml_read_errors.h"
#include "platform/quantity/calc_archive.h"
#include "platform/quantity/calc_array.h"
#include "platform/quantity/calc_xml.h"
#include "plot/setup/setting_io.h"

namespace {

// Both tables are indexed by axis number, 0 to 4.
constexpr int kLineColors[5] = {0x008000, 0x008000, 0x800000, 0x000080, 0x800080};
constexpr int kLineSymbols[5] = {3, 3, 9, 5, 11};

}  // namespace

// Calc is owned by this axis, so the variable object is duplicated rather than its pointer shared.
CAxis& CAxis::operator=(const CAxis& other) {
  if (this == &other) return *this;
  IncludeAxis = other.IncludeAxis;
  if (other.Calc) {
    CopyCalcObject(Calc, *other.Calc);
    CalcID = Calc->GetCalcID();
  } else {
    Calc.reset();
    // Without an object the id alone is carried over, so CalcID can name a variable while Calc is
    // null.
    CalcID = other.CalcID;
  }
  Derived = other.Derived;
  ShowDateTime = other.ShowDateTime;
  AutoLabel = other.AutoLabel;
  CustomLabel = other.CustomLabel;
  LineType = other.LineType;
  LineColor = other.LineColor;
  LineSymbol = other.LineSymbol;
  LinearScale = other.LinearScale;
  AutoRange = other.AutoRange;
  FixedMinimum = other.FixedMinimum;
  FixedMaximum = other.FixedMaximum;
  AutoDivisions = other.AutoDivisions;
  MajorDivisions = other.MajorDivisions;
  MinorDivisions = other.MinorDivisions;
  ReverseScale = other.ReverseScale;
  DupCnt = other.DupCnt;
  return *this;
}

bool CAxis::operator==(const CAxis& other) const {
  // The variable is judged by the Calc objects, not by CalcID: two axes without an object match
  // here, and one with and one without do not.
  const bool sameVariable = (Calc == nullptr && other.Calc == nullptr) ||
                            (Calc != nullptr && other.Calc != nullptr && CalcObjectsAreSameType(*Calc, *other.Calc));
  // LineType and LineSymbol count only by their current value. The fixed limits are compared
  // exactly, so a NaN limit makes an axis unequal even to itself.
  return IncludeAxis == other.IncludeAxis && sameVariable && Derived == other.Derived &&
         ShowDateTime == other.ShowDateTime && AutoLabel == other.AutoLabel && CustomLabel == other.CustomLabel &&
         LineType.value == other.LineType.value && LineColor == other.LineColor &&
         LineSymbol.value == other.LineSymbol.value && LinearScale == other.LinearScale &&
         AutoRange == other.AutoRange && FixedMinimum == other.FixedMinimum && FixedMaximum == other.FixedMaximum &&
         AutoDivisions == other.AutoDivisions && MajorDivisions == other.MajorDivisions &&
         MinorDivisions == other.MinorDivisions && ReverseScale == other.ReverseScale && DupCnt == other.DupCnt;
}

void CAxis::SetDefaults(int k, bool reverseFirst) {
  // An axis number outside 0 to 4 borrows the colour and symbol of axis 0; the other defaults
  // still go by k itself.
  const int index = (k >= 0 && k < 5) ? k : 0;
  IncludeAxis = k < 2 ? 1 : 0;
  SetCalc(CreateCalcObject(kNoVariableCalcId));
  Derived = 0;
  ShowDateTime = 0;
  AutoLabel = 1;
  CustomLabel.clear();
  LineType.value = LineType.initialValue;
  LineColor = kLineColors[index];
  LineSymbol.value = kLineSymbols[index];
  LinearScale = 1;
  AutoRange = 1;
  FixedMinimum = 0.0;
  FixedMaximum = 10.0;
  AutoDivisions = 1;
  MajorDivisions = 4;
  MinorDivisions = 1;
  // Only axis 0 can start out reversed, and only when the caller asks for it.
  ReverseScale = (k == 0 && reverseFirst) ? 1 : 0;
  DupCnt = 0;
}

// Takes ownership. A null argument clears Calc but leaves CalcID at its previous value.
void CAxis::SetCalc(std::unique_ptr<CCalc> calc) {
  Calc = std::move(calc);
  if (Calc) CalcID = Calc->GetCalcID();
}

// Returns 0 when the required settings were read, 1 when only IncludeAxis or CalcID failed and the
// rest was read, and another code for a failure that ended the reading. Settings stored before
// such a failure are not rolled back, so the axis may be partly changed.
long CAxis::Read(TDWXML::CInputNode* node) {
  if (node == nullptr) return TDWXML::TDW_E_UNUSABLE;
  using castflow::ReadDoubleSetting;
  using castflow::ReadIntSetting;
  // Files written before the duplicate number existed have none: listed, not fatal.
  castflow::Report(ReadIntSetting(node, "DupCnt", DupCnt), "DupCnt");
  long soft = 0;
  if (ReadIntSetting(node, "IncludeAxis", IncludeAxis) != 0) soft = 1;
  int calcId = 0;
  if (ReadIntSetting(node, "CalcID", calcId) != 0) {
    soft = 1;
  } else {
    // The object is read into a local first, so a failure leaves the present Calc and CalcID
    // untouched.
    std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
    if (ReadCalcXML(node, "Calc", true, calc) != 0) return E_FAIL;
    SetCalc(std::move(calc));
  }
  // From here on the first failure makes the remaining reads be skipped, and its code takes
  // precedence over the soft result.
  long result = ReadIntSetting(node, "Derived", Derived);
  if (result == 0) result = ReadIntSetting(node, "ShowDateTime", ShowDateTime);
  if (result == 0) result = ReadIntSetting(node, "AutoLabel", AutoLabel);
  if (result == 0) result = castflow::ReadTextSetting(node, "CustomLabel", CustomLabel);
  if (result == 0) result = castflow::ReadRangedSetting(node, "LineType", LineType);
  if (result == 0) result = castflow::ReadColorSetting(node, "LineColor", LineColor);
  if (result == 0) result = castflow::ReadRangedSetting(node, "LineSymbol", LineSymbol);
  if (result == 0) result = ReadIntSetting(node, "LinearScale", LinearScale);
  if (result == 0) result = ReadIntSetting(node, "AutoRange", AutoRange);
  if (result == 0) result = ReadDoubleSetting(node, "FixedMinimum", FixedMinimum);
  if (result == 0) result = ReadDoubleSetting(node, "FixedMaximum", FixedMaximum);
  if (result == 0) result = ReadIntSetting(node, "AutoDivisions", AutoDivisions);
  if (result == 0) result = ReadIntSetting(node, "MajorDivisions", MajorDivisions);
  if (result == 0) result = ReadIntSetting(node, "MinorDivisions", MinorDivisions);
  if (result == 0) result = ReadIntSetting(node, "ReverseScale", ReverseScale);
  if (result != 0) return result;
  return soft;
}

// Stops at the first failing element and returns its code; elements written before it stay in the
// node.
long CAxis::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = node->WriteElement("IncludeAxis", "value", IncludeAxis);
  // The object's own id is preferred to the stored one, so the id written agrees with the Calc
  // element that follows.
  if (result == 0) result = node->WriteElement("CalcID", "value", Calc ? Calc->GetCalcID() : CalcID);
  if (result == 0 && Calc) result = WriteCalcXML(node, "Calc", *Calc);
  if (result == 0) result = node->WriteElement("Derived", "value", Derived);
  if (result == 0) result = node->WriteElement("ShowDateTime", "value", ShowDateTime);
  if (result == 0) result = node->WriteElement("AutoLabel", "value", AutoLabel);
  if (result == 0) result = node->WriteElement("CustomLabel", "value", CustomLabel);
  if (result == 0) result = WriteRangedIntXML(node, "LineType", LineType);
  if (result == 0) result = node->WriteElement("LineColor", "value", LineColor);
  if (result == 0) result = WriteRangedIntXML(node, "LineSymbol", LineSymbol);
  if (result == 0) result = node->WriteElement("LinearScale", "value", LinearScale);
  if (result == 0) result = node->WriteElement("AutoRange", "value", AutoRange);
  if (result == 0) result = node->WriteElement("FixedMinimum", "value", FixedMinimum);
  if (result == 0) result = node->WriteElement("FixedMaximum", "value", FixedMaximum);
  if (result == 0) result = node->WriteElement("AutoDivisions", "value", AutoDivisions);
  if (result == 0) result = node->WriteElement("MajorDivisions", "value", MajorDivisions);
  if (result == 0) result = node->WriteElement("MinorDivisions", "value", MinorDivisions);
  if (result == 0) result = node->WriteElement("ReverseScale", "value", ReverseScale);
  if (result == 0) result = node->WriteElement("DupCnt", "value", DupCnt);
  return result;
}

void CAxis::Serialize(CArchive& archive, int schema) {
  if (archive.IsStoring()) return;  // the binary form is only read
  // Schema 3 and later put an extra integer first. Its value is dropped, but it has to be consumed
  // or every later field would be read from the wrong place.
  if (schema >= 3) castflow::LoadInt32(archive);
  IncludeAxis = castflow::LoadInt32(archive);
  const std::int32_t calcId = castflow::LoadInt32(archive);
  std::unique_ptr<CCalc> calc = LoadCalc(archive, true);
  // The id is stored ahead of the object as well as given by it. A mismatch throws before SetCalc,
  // so the old variable stays, though IncludeAxis has already been replaced.
  if (calc->GetCalcID() != calcId) {
    throw castflow::ArchiveException(castflow::ArchiveException::genericException, archive.GetFileName(),
                                     "axis variable does not match its calc id");
  }
  SetCalc(std::move(calc));
  Derived = castflow::LoadInt32(archive);
  ShowDateTime = castflow::LoadInt32(archive);
  AutoLabel = castflow::LoadInt32(archive);
  archive >> CustomLabel;
  LineType.Serialize(archive);
  LineColor = castflow::LoadInt32(archive);
  LineSymbol.Serialize(archive);
  LinearScale = castflow::LoadInt32(archive);
  AutoRange = castflow::LoadInt32(archive);
  archive >> FixedMinimum >> FixedMaximum;
  AutoDivisions = castflow::LoadInt32(archive);
  MajorDivisions = castflow::LoadInt32(archive);
  MinorDivisions = castflow::LoadInt32(archive);
  ReverseScale = castflow::LoadInt32(archive);
  // For older schemas DupCnt keeps the value it had before the call.
  if (schema >= 3) DupCnt = castflow::LoadInt32(archive);
}

void CAxis::Repair(int k, bool reverseFirst, bool tsAxis) {
  CAxis defaults;
  // The replacements are those of the same axis number, so a line symbol out of range on axis 2
  // falls back to 9, not to the symbol of axis 0.
  defaults.SetDefaults(k, reverseFirst);
  castflow::CheckRanged(LineType, defaults.LineType, "LineType");
  castflow::CheckRanged(LineSymbol, defaults.LineSymbol, "LineSymbol");
  castflow::CheckSetting(MajorDivisions, kMinDivisions, kMaxDivisions, defaults.MajorDivisions, "MajorDivisions");
  castflow::CheckSetting(MinorDivisions, kMinDivisions, kMaxDivisions, defaults.MinorDivisions, "MinorDivisions");
  castflow::CheckFinite(FixedMinimum, defaults.FixedMinimum, "FixedMinimum");
  castflow::CheckFinite(FixedMaximum, defaults.FixedMaximum, "FixedMaximum");
  if (tsAxis) {
    // Equal lower and upper limits leave a single permitted value, so a TS axis ends up linear
    // and, by the next check, not reversed.
    castflow::CheckSetting(LinearScale, 1, 1, 1, "LinearScale");
    castflow::CheckSetting(ReverseScale, 0, 0, 0, "ReverseScale");
  }
}
