/*
 * Loads, saves, compares and repairs the settings of the temperature-salinity plot. XML reading
 * goes setting by setting and carries on past failures, while writing stops at the first one. The
 * binary path only loads and depends on a fixed field order. Neither loading path checks the plain
 * numbers against their limits; Repair does that, so it belongs after a load and before the values
 * are used.
 */
#include "plot/setup/ts_plot_setup.h"

#include <cstdint>
#include <limits>

#include "plot/setup/setting_io.h"

// The constructor runs this too, so a fresh object is the reference that Repair compares with. The
// choices return to their own initialValue; their ranges stay as they are.
void CTS_PlotSetup::SetDefaults() {
  Variable.value = Variable.initialValue;
  Start = 0.0;
  Interval = 1.0;
  SigDigits = 2;
  PointsPerLine = 40;
  LabelPositionPct = 5.0;
  LabelSize = 8;
  LineType.value = LineType.initialValue;
  Color = 0x800000;
  Axis[0].SetDefaults(0, false);
  Axis[1].SetDefaults(1, false);
}

// Choices compare by value alone, so two setups that differ just in the range of a choice count as
// equal.
bool CTS_PlotSetup::operator==(const CTS_PlotSetup& other) const {
  return Variable.value == other.Variable.value && Start == other.Start && Interval == other.Interval &&
         SigDigits == other.SigDigits && PointsPerLine == other.PointsPerLine &&
         LabelPositionPct == other.LabelPositionPct && LabelSize == other.LabelSize &&
         LineType.value == other.LineType.value && Color == other.Color && Axis == other.Axis;
}

long CTS_PlotSetup::Read(TDWXML::CInputNode* node) {
  if (node == nullptr) return TDWXML::TDW_E_UNUSABLE;
  long any = 0;
  // Keeps the first nonzero result and lets the later reads go on, so one missing element does not
  // cost the settings after it. If Start and Color both fail, the code for Start is returned.
  auto note = [&any](long result) {
    if (result != 0 && any == 0) any = result;
  };
  note(castflow::ReadRangedSetting(node, "Variable", Variable));
  note(castflow::ReadDoubleSetting(node, "Start", Start));
  note(castflow::ReadDoubleSetting(node, "Interval", Interval));
  note(castflow::ReadIntSetting(node, "SigDigits", SigDigits));
  note(castflow::ReadIntSetting(node, "PointsPerLine", PointsPerLine));
  note(castflow::ReadDoubleSetting(node, "LabelPositionPct", LabelPositionPct));
  note(castflow::ReadIntSetting(node, "LabelSize", LabelSize));
  note(castflow::ReadRangedSetting(node, "LineType", LineType));
  note(castflow::ReadColorSetting(node, "Color", Color));
  // Both axes share the element name and are told apart by the index attribute, 0 or 1.
  for (int k = 0; k < 2; ++k) note(node->ReadObject("Axis", &Axis[k], k, "index"));
  return any;
}

long CTS_PlotSetup::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = WriteRangedIntXML(node, "Variable", Variable);
  if (result == 0) result = node->WriteElement("Start", "value", Start);
  if (result == 0) result = node->WriteElement("Interval", "value", Interval);
  if (result == 0) result = node->WriteElement("SigDigits", "value", SigDigits);
  if (result == 0) result = node->WriteElement("PointsPerLine", "value", PointsPerLine);
  if (result == 0) result = node->WriteElement("LabelPositionPct", "value", LabelPositionPct);
  if (result == 0) result = node->WriteElement("LabelSize", "value", LabelSize);
  if (result == 0) result = WriteRangedIntXML(node, "LineType", LineType);
  if (result == 0) result = node->WriteElement("Color", "value", Color);
  // The loop condition tests result as well, so a failure in an earlier element leaves both axes
  // unwritten.
  for (int k = 0; result == 0 && k < 2; ++k) result = node->WriteObject("Axis", &Axis[k], k, "index");
  return result;
}

void CTS_PlotSetup::Serialize(CArchive& archive, int schema) {
  // An archive opened for storing is left untouched.
  if (archive.IsStoring()) return;
  std::int32_t value = 0;
  // This leading int is read just to move past it; the next read into value overwrites it.
  // Skipping this step would shift the fields that follow.
  if (schema >= 3) archive >> value;
  Variable.Serialize(archive);
  archive >> Start >> Interval >> value;
  // Integers pass through a 32-bit variable, so the number of bytes taken from the file does not
  // depend on the size of int.
  SigDigits = value;
  archive >> value;
  PointsPerLine = value;
  archive >> LabelPositionPct >> value;
  LabelSize = value;
  LineType.Serialize(archive);
  archive >> value;
  Color = value;
  Axis[0].Serialize(archive, schema);
  Axis[1].Serialize(archive, schema);
}

void CTS_PlotSetup::Repair() {
  const CTS_PlotSetup defaults;
  const double inf = std::numeric_limits<double>::infinity();
  // The choices were loaded with the range from the file, so they get the range of a fresh record
  // back before their value is judged.
  castflow::CheckRanged(Variable, defaults.Variable, "Variable");
  castflow::CheckRanged(LineType, defaults.LineType, "LineType");
  castflow::CheckFinite(Start, defaults.Start, "Start");
  // The contour interval divides the span of the contours: it must be above 0.
  castflow::CheckSetting(Interval, std::numeric_limits<double>::min(), inf, defaults.Interval, "Interval");
  // Limits are inclusive: 0 and 10 digits are kept, while 11 becomes 2 and is reported.
  castflow::CheckSetting(SigDigits, 0, 10, defaults.SigDigits, "SigDigits");
  castflow::CheckSetting(PointsPerLine, 10, 200, defaults.PointsPerLine, "PointsPerLine");
  castflow::CheckSetting(LabelPositionPct, 0.0, 100.0, defaults.LabelPositionPct, "LabelPositionPct");
  castflow::CheckSetting(LabelSize, 1, 10, defaults.LabelSize, "LabelSize");
  Axis[0].Repair(0, false, true);
  Axis[1].Repair(1, false, true);
}
