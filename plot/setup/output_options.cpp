/*
 * Keeps the output size for three targets: printing and metafiles, with defaults in millimetres,
 * and image files in pixels. Default sizes are half the current screen, so they depend on the
 * machine. Read finishes with Repair, but Serialize leaves the loaded values unchecked, so its
 * caller has to run Repair afterwards.
 */
#include "plot/setup/output_options.h"

#include <cstdint>
#include <limits>

#include "plot/setup/screen_metrics.h"
#include "plot/setup/setting_io.h"

namespace {

using castflow::CheckSetting;
using castflow::ReadDoubleSetting;
using castflow::ReadIntSetting;
using castflow::ReadRangedSetting;

// Leaves 0 as the only effective limit for finite sizes, so in practice negative ones are refused.
constexpr double kNoLimit = std::numeric_limits<double>::max();

// Asks for the screen metrics at each call, so the default follows the screen in use at that
// moment.
double HalfWidthMillimetres() { return castflow::GetScreenMetrics().widthMillimetres * 0.5; }
double HalfHeightMillimetres() { return castflow::GetScreenMetrics().heightMillimetres * 0.5; }

// ORs the results of the element reads: nonzero when any failed.
struct Results {
  long any = 0;
  // Keeps the first nonzero result and ignores later ones: 0, 5, 7 leaves 5.
  void operator+=(long result) {
    if (result != 0 && any == 0) any = result;
  }
};

double LoadDouble(CArchive& archive) {
  double value = 0.0;
  archive >> value;
  return value;
}

}  // namespace

// ---- CPrintOptions ----

void CPrintOptions::SetDefaults() {
  Orientation.value = Orientation.initialValue;
  PrintFullPage = 1;
  OutputUnits.value = OutputUnits.initialValue;
  OutputWidth = HalfWidthMillimetres();
  OutputHeight = HalfHeightMillimetres();
}

// The sizes are compared exactly, so even a rounding difference counts as a changed setup.
bool CPrintOptions::operator==(const CPrintOptions& other) const {
  return Orientation.value == other.Orientation.value && PrintFullPage == other.PrintFullPage &&
         OutputUnits.value == other.OutputUnits.value && OutputWidth == other.OutputWidth &&
         OutputHeight == other.OutputHeight;
}

// Goes on after a failed element, so one missing setting does not cost the others; the first
// failure is what the caller gets.
long CPrintOptions::Read(TDWXML::CInputNode* node) {
  if (node == nullptr) return TDWXML::TDW_E_UNUSABLE;
  Results results;
  // The choices are read as plain ints and taken only within their range; a value outside
  // it leaves the setting as it was.
  int value = 0;
  long result = ReadIntSetting(node, "Orientation", value);
  // The variable value is shared by both choices, so it is used only when its own read succeeded.
  // Otherwise the number left from Orientation could end up in OutputUnits.
  if (result == 0 && !Orientation.SetValue(value)) castflow::Report(E_FAIL, "Orientation");
  results += result;
  results += ReadIntSetting(node, "PrintFullPage", PrintFullPage);
  result = ReadIntSetting(node, "OutputUnits", value);
  if (result == 0 && !OutputUnits.SetValue(value)) castflow::Report(E_FAIL, "OutputUnits");
  results += result;
  results += ReadDoubleSetting(node, "OutputWidth", OutputWidth);
  results += ReadDoubleSetting(node, "OutputHeight", OutputHeight);
  Repair();
  return results.any;
}

// Unlike Read, this stops at the first failure and returns it.
long CPrintOptions::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = WriteRangedIntXML(node, "Orientation", Orientation);
  if (result == 0) result = node->WriteElement("PrintFullPage", "value", PrintFullPage);
  if (result == 0) result = WriteRangedIntXML(node, "OutputUnits", OutputUnits);
  if (result == 0) result = node->WriteElement("OutputWidth", "value", OutputWidth);
  if (result == 0) result = node->WriteElement("OutputHeight", "value", OutputHeight);
  return result;
}

void CPrintOptions::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return;  // the binary form is only read
  // The leading int is not used but must be consumed, or every following read would start four
  // bytes too early.
  castflow::LoadInt32(archive);
  Orientation.Serialize(archive);
  PrintFullPage = castflow::LoadInt32(archive);
  OutputUnits.Serialize(archive);
  OutputWidth = LoadDouble(archive);
  OutputHeight = LoadDouble(archive);
}

// The fresh record supplies the ranges and defaults of the two choices, while the sizes fall back
// to half the screen: on a screen 520 mm wide, a width of -5 becomes 260. PrintFullPage is not
// checked.
void CPrintOptions::Repair() {
  const CPrintOptions record;
  castflow::CheckRanged(Orientation, record.Orientation, "Orientation");
  castflow::CheckRanged(OutputUnits, record.OutputUnits, "OutputUnits");
  CheckSetting(OutputWidth, 0.0, kNoLimit, HalfWidthMillimetres(), "OutputWidth");
  CheckSetting(OutputHeight, 0.0, kNoLimit, HalfHeightMillimetres(), "OutputHeight");
}

// ---- CMetafileOptions ----

void CMetafileOptions::SetDefaults() {
  OutputUnits.value = OutputUnits.initialValue;
  OutputWidth = HalfWidthMillimetres();
  OutputHeight = HalfHeightMillimetres();
}

bool CMetafileOptions::operator==(const CMetafileOptions& other) const {
  return OutputUnits.value == other.OutputUnits.value && OutputWidth == other.OutputWidth &&
         OutputHeight == other.OutputHeight;
}

// The range check of the choice is left to ReadRangedSetting; the sizes are checked only by
// Repair, which therefore has to come after the reads.
long CMetafileOptions::Read(TDWXML::CInputNode* node) {
  if (node == nullptr) return TDWXML::TDW_E_UNUSABLE;
  Results results;
  results += ReadRangedSetting(node, "OutputUnits", OutputUnits);
  results += ReadDoubleSetting(node, "OutputWidth", OutputWidth);
  results += ReadDoubleSetting(node, "OutputHeight", OutputHeight);
  Repair();
  return results.any;
}

long CMetafileOptions::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = WriteRangedIntXML(node, "OutputUnits", OutputUnits);
  if (result == 0) result = node->WriteElement("OutputWidth", "value", OutputWidth);
  if (result == 0) result = node->WriteElement("OutputHeight", "value", OutputHeight);
  return result;
}

void CMetafileOptions::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return;
  // Read only to move past it, as in CPrintOptions.
  castflow::LoadInt32(archive);
  OutputUnits.Serialize(archive);
  OutputWidth = LoadDouble(archive);
  OutputHeight = LoadDouble(archive);
}

void CMetafileOptions::Repair() {
  castflow::CheckRanged(OutputUnits, CMetafileOptions().OutputUnits, "OutputUnits");
  CheckSetting(OutputWidth, 0.0, kNoLimit, HalfWidthMillimetres(), "OutputWidth");
  CheckSetting(OutputHeight, 0.0, kNoLimit, HalfHeightMillimetres(), "OutputHeight");
}

// ---- CFileOptions ----

void CFileOptions::SetDefaults() {
  const castflow::ScreenMetrics screen = castflow::GetScreenMetrics();
  // The cast drops the fraction: 1365 pixels give 682.
  OutputWidth = static_cast<int>(screen.widthPixels * 0.5);
  OutputHeight = static_cast<int>(screen.heightPixels * 0.5);
}

bool CFileOptions::operator==(const CFileOptions& other) const {
  return OutputWidth == other.OutputWidth && OutputHeight == other.OutputHeight;
}

long CFileOptions::Read(TDWXML::CInputNode* node) {
  if (node == nullptr) return TDWXML::TDW_E_UNUSABLE;
  Results results;
  results += ReadIntSetting(node, "OutputWidth", OutputWidth);
  results += ReadIntSetting(node, "OutputHeight", OutputHeight);
  Repair();
  return results.any;
}

long CFileOptions::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = node->WriteElement("OutputWidth", "value", OutputWidth);
  if (result == 0) result = node->WriteElement("OutputHeight", "value", OutputHeight);
  return result;
}

void CFileOptions::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return;
  // Skips the leading int; the two sizes follow as 32-bit integers, not as doubles like in the
  // other two records.
  castflow::LoadInt32(archive);
  OutputWidth = castflow::LoadInt32(archive);
  OutputHeight = castflow::LoadInt32(archive);
}

// Pixel sizes are bounded on both sides, unlike the millimetre sizes above. A size out of bounds
// takes the value of a newly constructed record, not the nearest bound.
void CFileOptions::Repair() {
  const CFileOptions defaults;
  CheckSetting(OutputWidth, kMinPixels, kMaxPixels, defaults.OutputWidth, "OutputWidth");
  CheckSetting(OutputHeight, kMinPixels, kMaxPixels, defaults.OutputHeight, "OutputHeight");
}
