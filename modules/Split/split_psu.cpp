/*
 * Holds the defaults, comparison and storage of a two-setting record on top of its base record.
 * Both formats, the binary archive and the XML, handle the base part first and the module's two
 * settings after it. On reading, an output choice outside the default's range is replaced by the
 * default.
 */
#include "modules/Split/split_psu.h"

#include <cstdint>

#include "framework/core/psa_settings.h"
#include "platform/archive/archive.h"

using namespace castflow::split_settings;

namespace {
// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
}  // namespace

CSplitPsu::CSplitPsu() { SetModuleDefaults(); }

bool CSplitPsu::operator==(const CSplitPsu& other) const {
  // Only the value of OutputFiles is compared, so records whose stored limits differ can still be
  // equal.
  return CModulePsu::operator==(other) && OutputFiles.value == other.OutputFiles.value &&
         ExcludeMarkedBad == other.ExcludeMarkedBad;
}

void CSplitPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CSplitPsu::ClearDataSetup() {
  OutputFiles.SetValue(OutputFiles.initialValue);
  ExcludeMarkedBad = kDefaultExcludeMarkedBad;
}

void CSplitPsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    // The reading branch below must take the same fields in the same order: version, output files,
    // exclude flag.
    archive << kPsuVersion;
    CRangedInt files = OutputFiles;
    files.Serialize(archive);
    archive << std::int32_t{ExcludeMarkedBad};
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes nothing.
  std::int32_t version = 0, exclude = 0;
  CRangedInt files = OutputFiles;
  archive >> version;
  files.Serialize(archive);
  archive >> exclude;
  // The test uses the limits of the default, not those that came with the file, and the fallback
  // replaces the limits along with the value.
  if (!kDefaultOutputFiles.IsInRange(files.value)) files = kDefaultOutputFiles;
  OutputFiles = files;
  ExcludeMarkedBad = exclude;
}

long CSplitPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  castflow::ReadPsaRangedInt(node, "OutputFiles", OutputFiles, kDefaultOutputFiles);
  // Only the two choices exist, whatever range the file stored.
  if (!kDefaultOutputFiles.IsInRange(OutputFiles.value)) OutputFiles = kDefaultOutputFiles;
  castflow::ReadPsaSetting(node, "ExcludeMarkedBad", ExcludeMarkedBad, kDefaultExcludeMarkedBad);
  return errors->GetResult();
}

long CSplitPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  // Each element is written only if everything before it succeeded, so the first error code is the
  // one returned.
  if (result == 0) result = WriteRangedIntXML(node, "OutputFiles", OutputFiles);
  if (result == 0) result = node->WriteElement("ExcludeMarkedBad", "value", ExcludeMarkedBad);
  return result;
}
