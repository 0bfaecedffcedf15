/*
 * Resets, compares and stores the buoyancy settings in a binary form (Serialize) and an XML form
 * (Read and Write). Both put the base record first. On reading, latitude, gravity and window size
 * are tested with the same IsUsable functions in either form, and the page's ranges come from the
 * same settings type. A new setting has to be added to the comparison, the defaults and both
 * forms.
 */
#include "modules/Buoyancy/buoyancy_psu.h"

#include <cstdint>

#include "framework/core/psa_settings.h"
#include "platform/archive/archive.h"

using namespace castflow::buoyancy_settings;

namespace {
// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
}  // namespace

CBuoyancyPsu::CBuoyancyPsu() { SetModuleDefaults(); }

bool CBuoyancyPsu::operator==(const CBuoyancyPsu& other) const {
  // Only the value of BuoyancyVariable is compared, not its range or initial value; the numbers
  // must match exactly.
  return CModulePsu::operator==(other) && BuoyancyVariable.value == other.BuoyancyVariable.value &&
         Latitude == other.Latitude && Gravity == other.Gravity && WindowSize == other.WindowSize &&
         StabilityE_1 == other.StabilityE_1 && StabilityE_2 == other.StabilityE_2 &&
         BuoyancyFreq1 == other.BuoyancyFreq1 && BuoyancyFreq2 == other.BuoyancyFreq2;
}

void CBuoyancyPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CBuoyancyPsu::ClearDataSetup() {
  // An initial value outside the range is not taken; the current selection then stays.
  if (BuoyancyVariable.IsInRange(BuoyancyVariable.initialValue)) BuoyancyVariable.value = BuoyancyVariable.initialValue;
  Latitude = kDefaultLatitude;
  Gravity = kDefaultGravity;
  WindowSize = kDefaultWindowSize;
  StabilityE_1 = kDefaultStabilityE_1;
  StabilityE_2 = kDefaultStabilityE_2;
  BuoyancyFreq1 = kDefaultBuoyancyFreq1;
  BuoyancyFreq2 = kDefaultBuoyancyFreq2;
}

void CBuoyancyPsu::Serialize(CArchive& archive) {
  // The base part leads the stream in both directions, so it must be handled before the branch.
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion;
    // A copy is serialized, so storing cannot alter the member.
    CRangedInt variable = BuoyancyVariable;
    variable.Serialize(archive);
    // The flags go out as 32-bit integers to fix their size in the file. The order must stay the
    // same as in the reading half below.
    archive << Latitude << Gravity << WindowSize << std::int32_t{StabilityE_1} << std::int32_t{StabilityE_2}
            << std::int32_t{BuoyancyFreq1} << std::int32_t{BuoyancyFreq2};
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0, e1 = 0, e2 = 0, n2 = 0, n = 0;
  double latitude = 0, gravity = 0, window = 0;
  // Starting from the member gives the local its range and initial value.
  CRangedInt variable = BuoyancyVariable;
  // The version must be taken off the stream even though it is not used, or every later field
  // would be read four bytes too early.
  archive >> version;
  variable.Serialize(archive);
  archive >> latitude >> gravity >> window >> e1 >> e2 >> n2 >> n;
  // All values have been read by now, so the module's settings change together.
  BuoyancyVariable = variable;
  // Values the page would refuse take their defaults.
  Latitude = IsUsableLatitude(latitude) ? latitude : kDefaultLatitude;
  Gravity = IsUsableGravity(gravity) ? gravity : kDefaultGravity;
  WindowSize = IsUsableWindowSize(window) ? window : kDefaultWindowSize;
  // The flags are kept as read; the pages treat a nonzero value as checked.
  StabilityE_1 = e1;
  StabilityE_2 = e2;
  BuoyancyFreq1 = n2;
  BuoyancyFreq2 = n;
}

long CBuoyancyPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  // Without a node the module's settings stay as they are, and the result comes from the shared
  // error collector.
  if (node == nullptr) return errors->GetResult();
  castflow::ReadPsaRangedInt(node, "BuoyancyVariable", BuoyancyVariable, kDefaultBuoyancyVariable);
  // Each number is handed over with its default and its test, so the XML form follows the same
  // limits as Serialize.
  castflow::ReadPsaSetting(node, "Latitude", Latitude, kDefaultLatitude, IsUsableLatitude);
  castflow::ReadPsaSetting(node, "Gravity", Gravity, kDefaultGravity, IsUsableGravity);
  castflow::ReadPsaSetting(node, "WindowSize", WindowSize, kDefaultWindowSize, IsUsableWindowSize);
  castflow::ReadPsaSetting(node, "StabilityE_1", StabilityE_1, kDefaultStabilityE_1);
  castflow::ReadPsaSetting(node, "StabilityE_2", StabilityE_2, kDefaultStabilityE_2);
  castflow::ReadPsaSetting(node, "BuoyancyFreq1", BuoyancyFreq1, kDefaultBuoyancyFreq1);
  castflow::ReadPsaSetting(node, "BuoyancyFreq2", BuoyancyFreq2, kDefaultBuoyancyFreq2);
  return errors->GetResult();
}

long CBuoyancyPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  // The element names must equal those in Read. Once a step returns nonzero, the later ones are
  // skipped and that code is returned.
  if (result == 0) result = WriteRangedIntXML(node, "BuoyancyVariable", BuoyancyVariable);
  if (result == 0) result = node->WriteElement("Latitude", "value", Latitude);
  if (result == 0) result = node->WriteElement("Gravity", "value", Gravity);
  if (result == 0) result = node->WriteElement("WindowSize", "value", WindowSize);
  if (result == 0) result = node->WriteElement("StabilityE_1", "value", StabilityE_1);
  if (result == 0) result = node->WriteElement("StabilityE_2", "value", StabilityE_2);
  if (result == 0) result = node->WriteElement("BuoyancyFreq1", "value", BuoyancyFreq1);
  if (result == 0) result = node->WriteElement("BuoyancyFreq2", "value", BuoyancyFreq2);
  return result;
}
