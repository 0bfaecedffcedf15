#include "modules/TableDump/table_dump_psu.h"

#include <cstdint>

#include "framework/core/psa_select_flags.h"
#include "framework/core/psa_settings.h"
#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;
// The names are read up to this many characters.
constexpr int kNameBuffer = 261;

void ReadName(TDWXML::CInputNode* node, const char* name, std::string& field) {
  char buffer[kNameBuffer] = {};
  long result = CXmlReadErrors::GetInstance()->Add(node->ReadElement(name, "value", buffer, kNameBuffer), 1, name);
  field = result == 0 ? buffer : "";
}

}  // namespace

using namespace castflow::tabledump_settings;

CTableDumpPsu::CTableDumpPsu() { SetModuleDefaults(); }

bool CTableDumpPsu::operator==(const CTableDumpPsu& other) const {
  return CModulePsu::operator==(other) && HeaderFile == other.HeaderFile && DataFile == other.DataFile &&
         ExcludedMarkedBad == other.ExcludedMarkedBad && LinesPerPage == other.LinesPerPage &&
         LabelColumns == other.LabelColumns && ColumnSeparator == other.ColumnSeparator &&
         JulianDaysConvFmt == other.JulianDaysConvFmt && AddFirstColumn == other.AddFirstColumn &&
         ConvertTime == other.ConvertTime && FirstColumnName == other.FirstColumnName &&
         FirstColumnValue == other.FirstColumnValue && ReplaceBadFlag == other.ReplaceBadFlag &&
         BadFlagValue == other.BadFlagValue && CalcArray == other.CalcArray && SelectArray == other.SelectArray;
}

void CTableDumpPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CTableDumpPsu::ClearDataSetup() {
  HeaderFile = kDefaultHeaderFile;
  DataFile = kDefaultDataFile;
  ExcludedMarkedBad = kDefaultExcludedMarkedBad;
  LinesPerPage = kDefaultLinesPerPage;
  LabelColumns = kDefaultLabelColumns;
  ColumnSeparator = kDefaultColumnSeparator;
  JulianDaysConvFmt = kDefaultJulianDaysConvFmt;
  AddFirstColumn = kDefaultAddFirstColumn;
  ConvertTime = kDefaultConvertTime;
  FirstColumnName.clear();
  FirstColumnValue.clear();
  ReplaceBadFlag = kDefaultReplaceBadFlag;
  BadFlagValue = kDefaultBadFlagValue;
  Empty(CalcArray);
  SelectArray.clear();
}

void CTableDumpPsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    archive << kPsuVersion << std::int32_t{HeaderFile} << std::int32_t{DataFile} << std::int32_t{ExcludedMarkedBad}
            << std::int32_t{LinesPerPage};
    CRangedInt labels = LabelColumns, separator = ColumnSeparator, julian = JulianDaysConvFmt;
    labels.Serialize(archive);
    separator.Serialize(archive);
    julian.Serialize(archive);
    archive << std::int32_t{AddFirstColumn} << FirstColumnName << FirstColumnValue << std::int32_t{ReplaceBadFlag}
            << BadFlagValue;
    ::Serialize(archive, CalcArray);
    for (int flag : SelectArray) archive << std::int32_t{flag};
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes no setting.
  std::int32_t version = 0, header = 0, dataFile = 0, exclude = 0, lines = 0, addFirst = 0, replace = 0;
  std::string name, value;
  double badFlag = 0.0;
  CRangedInt labels = kDefaultLabelColumns, separator = kDefaultColumnSeparator, julian = kDefaultJulianDaysConvFmt;
  CCalcArray variables;
  archive >> version >> header >> dataFile >> exclude >> lines;
  labels.Serialize(archive);
  separator.Serialize(archive);
  julian.Serialize(archive);
  archive >> addFirst >> name >> value >> replace >> badFlag;
  ::Serialize(archive, variables);
  std::vector<int> flags(static_cast<std::size_t>(variables.GetSize()), 0);
  for (int& flag : flags) {
    std::int32_t stored = 0;
    archive >> stored;
    flag = stored;
  }
  HeaderFile = header;
  DataFile = dataFile;
  ExcludedMarkedBad = exclude;
  LinesPerPage = lines;
  // Only the ranges of this module's choices are taken.
  LabelColumns = labels.low == kDefaultLabelColumns.low && labels.high == kDefaultLabelColumns.high ? labels : kDefaultLabelColumns;
  ColumnSeparator =
      separator.low == kDefaultColumnSeparator.low && separator.high == kDefaultColumnSeparator.high ? separator : kDefaultColumnSeparator;
  JulianDaysConvFmt =
      julian.low == kDefaultJulianDaysConvFmt.low && julian.high == kDefaultJulianDaysConvFmt.high ? julian : kDefaultJulianDaysConvFmt;
  AddFirstColumn = addFirst;
  FirstColumnName = name;
  FirstColumnValue = value;
  ReplaceBadFlag = replace;
  BadFlagValue = badFlag;
  CalcArray.Swap(variables);
  SelectArray = std::move(flags);
}

long CTableDumpPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  using castflow::ReadPsaRangedInt;
  using castflow::ReadPsaSetting;
  ReadPsaSetting(node, "HeaderFile", HeaderFile, kDefaultHeaderFile);
  ReadPsaSetting(node, "DataFile", DataFile, kDefaultDataFile);
  ReadPsaSetting(node, "ExcludedMarkedBad", ExcludedMarkedBad, kDefaultExcludedMarkedBad);
  ReadPsaSetting(node, "LinesPerPage", LinesPerPage, kDefaultLinesPerPage);
  ReadPsaRangedInt(node, "LabelColumns", LabelColumns, kDefaultLabelColumns);
  ReadPsaRangedInt(node, "ColumnSeparator", ColumnSeparator, kDefaultColumnSeparator);
  ReadPsaRangedInt(node, "JulianDaysConvFmt", JulianDaysConvFmt, kDefaultJulianDaysConvFmt);
  ReadPsaSetting(node, "AddFirstColumn", AddFirstColumn, kDefaultAddFirstColumn);
  ReadName(node, "FirstColumnName", FirstColumnName);
  ReadName(node, "FirstColumnValue", FirstColumnValue);
  ReadPsaSetting(node, "ReplaceBadFlag", ReplaceBadFlag, kDefaultReplaceBadFlag);
  ReadPsaSetting(node, "BadFlagValue", BadFlagValue, kDefaultBadFlagValue);
  // Setups written before the option have no ConvertTime: not an error.
  int convertTime = kDefaultConvertTime;
  ConvertTime = node->ReadElement("ConvertTime", "value", convertTime) == 0 ? convertTime : kDefaultConvertTime;
  // Without its variables and their flags the setup cannot say what to write.
  castflow::ReadPsaCalcsAndFlags(node, "CalcArray", CalcArray, "SelectArray", SelectArray);
  return errors->GetResult();
}

long CTableDumpPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = node->WriteElement("HeaderFile", "value", HeaderFile);
  if (result == 0) result = node->WriteElement("DataFile", "value", DataFile);
  if (result == 0) result = node->WriteElement("ExcludedMarkedBad", "value", ExcludedMarkedBad);
  if (result == 0) result = node->WriteElement("LinesPerPage", "value", LinesPerPage);
  if (result == 0) result = WriteRangedIntXML(node, "LabelColumns", LabelColumns);
  if (result == 0) result = WriteRangedIntXML(node, "ColumnSeparator", ColumnSeparator);
  if (result == 0) result = WriteRangedIntXML(node, "JulianDaysConvFmt", JulianDaysConvFmt);
  if (result == 0) result = node->WriteElement("AddFirstColumn", "value", AddFirstColumn);
  if (result == 0) result = node->WriteElement("ConvertTime", "value", ConvertTime);
  if (result == 0) result = node->WriteElement("FirstColumnName", "value", FirstColumnName);
  if (result == 0) result = node->WriteElement("FirstColumnValue", "value", FirstColumnValue);
  if (result == 0) result = node->WriteElement("ReplaceBadFlag", "value", ReplaceBadFlag);
  if (result == 0) result = node->WriteElement("BadFlagValue", "value", BadFlagValue);
  if (result == 0) result = castflow::WritePsaCalcsAndFlags(node, "CalcArray", CalcArray, "SelectArray", SelectArray);
  return result;
}
