#include "modules/RawDecode/raw_decode_psu.h"

#include <cstdint>

#include "framework/core/psa_settings.h"
#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_xml.h"

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;

const CRangedInt kOutputFormat{0, 0, 1, 0};
const CRangedInt kFromCast{0, 0, 1, 0};
const CRangedInt kCreateFile{0, 0, 2, 0};
const CRangedInt kScanRangeSource{3, 0, 3, 3};

}  // namespace

CRawDecodePsu::CRawDecodePsu() { SetModuleDefaults(); }

CRawDecodePsu& CRawDecodePsu::operator=(const CRawDecodePsu& other) {
  if (this == &other) return *this;
  CModulePsu::operator=(other);
  ProcessScansToEnd = other.ProcessScansToEnd;
  ScansToSkip = other.ScansToSkip;
  ScansToProcess = other.ScansToProcess;
  MergeHeaderFile = other.MergeHeaderFile;
  OutputFormat = other.OutputFormat;
  FromCast = other.FromCast;
  CreateFile = other.CreateFile;
  ScanRangeSource = other.ScanRangeSource;
  ScanRangeOffset = other.ScanRangeOffset;
  ScanRangeDuration = other.ScanRangeDuration;
  Assign(CalcArray, other.CalcArray);
  return *this;
}

bool CRawDecodePsu::operator==(const CRawDecodePsu& other) const {
  return CModulePsu::operator==(other) && ProcessScansToEnd == other.ProcessScansToEnd &&
         ScansToSkip == other.ScansToSkip && ScansToProcess == other.ScansToProcess &&
         MergeHeaderFile == other.MergeHeaderFile && OutputFormat.value == other.OutputFormat.value &&
         FromCast.value == other.FromCast.value && CreateFile.value == other.CreateFile.value &&
         ScanRangeSource.value == other.ScanRangeSource.value && ScanRangeOffset == other.ScanRangeOffset &&
         ScanRangeDuration == other.ScanRangeDuration && CalcArray == other.CalcArray;
}

void CRawDecodePsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CRawDecodePsu::ClearDataSetup() {
  ProcessScansToEnd = 1;
  ScansToSkip = 0;
  ScansToProcess = 1;
  MergeHeaderFile = 0;
  OutputFormat = kOutputFormat;
  FromCast = kFromCast;
  CreateFile = kCreateFile;
  ScanRangeSource = kScanRangeSource;
  ScanRangeOffset = 0.0;
  ScanRangeDuration = 2.0;
  Empty(CalcArray);
}

void CRawDecodePsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion << std::int32_t{ProcessScansToEnd} << std::int32_t{ScansToSkip}
            << std::int32_t{ScansToProcess} << std::int32_t{MergeHeaderFile};
    CRangedInt format = OutputFormat;
    format.Serialize(archive);
    archive << ScanRangeOffset << ScanRangeDuration;
    ::Serialize(archive, CalcArray);
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes no setting.
  std::int32_t version = 0, toEnd = 0, skip = 0, process = 0, merge = 0;
  double offset = 0.0, duration = 0.0;
  CRangedInt format = OutputFormat;
  CCalcArray variables;
  archive >> version >> toEnd >> skip >> process >> merge;
  format.Serialize(archive);
  archive >> offset >> duration;
  ::Serialize(archive, variables);
  ProcessScansToEnd = toEnd;
  ScansToSkip = skip;
  ScansToProcess = process;
  MergeHeaderFile = merge;
  // The old form knows only the two formats: any other stored range is not ours.
  OutputFormat = format.low == kOutputFormat.low && format.high == kOutputFormat.high ? format : kOutputFormat;
  ScanRangeOffset = offset;
  ScanRangeDuration = duration;
  CalcArray.Swap(variables);
}

long CRawDecodePsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  using castflow::ReadPsaRangedInt;
  using castflow::ReadPsaSetting;
  ReadPsaSetting(node, "ProcessScansToEnd", ProcessScansToEnd, 1);
  ReadPsaSetting(node, "ScansToSkip", ScansToSkip, 0);
  ReadPsaSetting(node, "ScansToProcess", ScansToProcess, 1);
  ReadPsaSetting(node, "MergeHeaderFile", MergeHeaderFile, 0);
  ReadPsaRangedInt(node, "OutputFormat", OutputFormat, kOutputFormat);
  ReadPsaRangedInt(node, "FromCast", FromCast, kFromCast);
  ReadPsaRangedInt(node, "CreateFile", CreateFile, kCreateFile);
  ReadPsaRangedInt(node, "ScanRangeSource", ScanRangeSource, kScanRangeSource);
  ReadPsaSetting(node, "ScanRangeOffset", ScanRangeOffset, 0.0);
  ReadPsaSetting(node, "ScanRangeDuration", ScanRangeDuration, 2.0);
  // Without its output variables the setup cannot convert anything.
  errors->Add(ReadCalcArrayXML(node, "CalcArray", CalcArray), 3, "CalcArray");
  return errors->GetResult();
}

long CRawDecodePsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = node->WriteElement("ProcessScansToEnd", "value", ProcessScansToEnd);
  if (result == 0) result = node->WriteElement("ScansToSkip", "value", ScansToSkip);
  if (result == 0) result = node->WriteElement("ScansToProcess", "value", ScansToProcess);
  if (result == 0) result = node->WriteElement("MergeHeaderFile", "value", MergeHeaderFile);
  if (result == 0) result = WriteRangedIntXML(node, "OutputFormat", OutputFormat);
  if (result == 0) result = WriteRangedIntXML(node, "FromCast", FromCast);
  if (result == 0) result = WriteRangedIntXML(node, "CreateFile", CreateFile);
  if (result == 0) result = WriteRangedIntXML(node, "ScanRangeSource", ScanRangeSource);
  if (result == 0) result = node->WriteElement("ScanRangeOffset", "value", ScanRangeOffset);
  if (result == 0) result = node->WriteElement("ScanRangeDuration", "value", ScanRangeDuration);
  if (result == 0) result = WriteCalcArrayXML(node, "CalcArray", CalcArray);
  return result;
}
