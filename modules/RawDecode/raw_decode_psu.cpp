#include "modules/RawDecode/raw_decode_psu.h"

#include <cmath>
#include <cstdint>

#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_xml.h"

namespace {

// Version of the module part of a .psu as this suite writes it (behind the base part).
constexpr std::int32_t kPsuVersion = 1;

}  // namespace

bool CRawDecodePsu::operator==(const CRawDecodePsu& other) const {
  return CSettingsPsu::operator==(other) && CalcArray == other.CalcArray;
}

void CRawDecodePsu::ClearDataSetup() {
  CSettingsPsu::ClearDataSetup();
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
  // Old files come in two layouts: the module part straight after the base part, or
  // behind a version int as every other module writes it. OutputFormat's stored range
  // (low 0, high 1, initial 0) tells them apart, so neither is read out of step.
  // Everything is read into locals first: a file that ends early or holds values out of
  // range changes no setting.
  std::int32_t ints[8] = {};
  for (std::int32_t& value : ints) archive >> value;
  CRangedInt format = SRawDecodeSettings{}.OutputFormat;
  const std::int32_t* fields = nullptr;  // ProcessScansToEnd, ScansToSkip, ScansToProcess, MergeHeaderFile
  double offset = 0.0, duration = 0.0;
  if (ints[5] == 0 && ints[6] == 1 && ints[7] == 0) {
    fields = ints;
    format = CRangedInt{ints[4], ints[5], ints[6], ints[7]};
    archive >> offset >> duration;
  } else if (ints[6] == 0 && ints[7] == 1) {
    std::int32_t initial = 0;
    archive >> initial;
    if (initial != 0) throw castflow::OlderSetupVersion();
    fields = ints + 1;
    format = CRangedInt{ints[5], ints[6], ints[7], initial};
    archive >> offset >> duration;
  } else {
    throw castflow::OlderSetupVersion();
  }
  const std::int32_t toEnd = fields[0], skip = fields[1], process = fields[2], merge = fields[3];
  const bool flag = (toEnd == 0 || toEnd == 1) && (merge == 0 || merge == 1);
  if (!flag || skip < 0 || process <= 0 || !format.IsInRange(format.value) || !std::isfinite(offset) ||
      !std::isfinite(duration) || !(duration > 0.0))
    throw castflow::OlderSetupVersion();
  CCalcArray variables;
  ::Serialize(archive, variables);
  ProcessScansToEnd = toEnd;
  ScansToSkip = skip;
  ScansToProcess = process;
  MergeHeaderFile = merge;
  OutputFormat = format;
  ScanRangeOffset = offset;
  ScanRangeDuration = duration;
  CalcArray.Swap(variables);
}

long CRawDecodePsu::Read(TDWXML::CInputNode* node) {
  CSettingsPsu::Read(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  // Without its output variables the setup cannot convert anything.
  errors->Add(ReadCalcArrayXML(node, "CalcArray", CalcArray), 3, "CalcArray");
  return errors->GetResult();
}

long CRawDecodePsu::Write(TDWXML::COutputNode* node) {
  long result = CSettingsPsu::Write(node);
  if (result == 0) result = WriteCalcArrayXML(node, "CalcArray", CalcArray);
  return result;
}
