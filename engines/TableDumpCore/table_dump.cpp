// DoTableDump: settings, options and files of one text output run.
#include "engines/TableDumpCore/table_dump.h"

#include "engines/TableDumpCore/table_dump_run.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"

namespace castflow::tabledump {

namespace {

constexpr const char kFirstColumnOption[] = "tabledump:first_column_value=";
constexpr const char kLabelFormatOption[] = "tabledump:label_format=mon/day/yr_hh:mm";

// The word after "tabledump:first_column_value=", up to the next blank.
bool ReadFirstColumnOption(const std::string& options, std::string* value) {
  const std::size_t at = options.find(kFirstColumnOption);
  if (at == std::string::npos) return false;
  const std::size_t start = at + sizeof kFirstColumnOption - 1;
  const std::size_t end = options.find_first_of(" \t", start);
  *value = options.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return true;
}

int RangedValue(const CRangedInt& setting) {
  return setting.IsInRange(setting.value) ? setting.value : setting.initialValue;
}

AscSettings ReadSettings(const STableDumpData& data) {
  AscSettings s;
  s.labels = RangedValue(data.LabelColumns);
  s.separator = RangedValue(data.ColumnSeparator);
  s.julian_format = RangedValue(data.JulianDaysConvFmt);
  s.lines_per_page = data.LinesPerPage;
  s.exclude_bad = data.ExcludedMarkedBad != 0;
  s.convert_time = data.ConvertTime != 0;
  s.first_column = data.AddFirstColumn != 0;
  s.first_column_name = data.FirstColumnName;
  s.first_column_value = data.FirstColumnValue;
  s.replace_bad = data.ReplaceBadFlag != 0;
  s.replacement = data.BadFlagValue;
  ReadFirstColumnOption(data.ExtraOptions, &s.first_column_value);
  s.short_date_labels = data.ExtraOptions.find(kLabelFormatOption) != std::string::npos;
  return s;
}

int RunTableDump(STableDumpData& data) {
  const AscSettings settings = ReadSettings(data);
  if (data.DataFile && settings.labels == LABELS_TOP_OF_PAGE && settings.lines_per_page < 1) {
    ReportError("Error, lines per page must be greater than 0", "");
    return 0;
  }

  CnvInput in;
  if (!in.Open(data.InputPath)) {
    ReportError("Error, can't open ", data.InputPath);
    return 0;
  }
  DumpHeader header;
  if (!ReadDumpInputHeader(in, data, &header)) return 0;

  // The chosen columns; a column beyond the select flags is not written.
  std::vector<bool> selected(static_cast<std::size_t>(header.nquan), false);
  for (int i = 0; i < header.nquan && i < static_cast<int>(data.SelectArray.size()); ++i)
    selected[i] = data.SelectArray[i] != 0;

  // Both files are put in place only once both are whole: a file that fails leaves
  // neither a new .hdr nor a new .asc, and older ones stay as they were.
  OutputTarget hdr, asc;
  const std::string hdrPath = data.HdrPath.empty() ? data.OutputPath + ".HDR" : data.HdrPath;
  const std::string ascPath = data.AscPath.empty() ? data.OutputPath + ".ASC" : data.AscPath;
  if (data.HeaderFile && !WriteHdrFile(header, selected, data, hdrPath, hdr)) return 0;
  if (data.DataFile) {
    if (!in.Seek(header.cnv.data_start)) {
      ReportError("Error, can't read ", data.InputPath);
      return 0;
    }
    const int table = WriteAscFile(data, header, selected, settings, in, ascPath, asc);
    if (table == 0) return 0;
    // A stopped table is cut short: the file is abandoned, neither output is put in place
    // (the temporaries go with their targets), and older outputs stay as they were.
    if (table == 2) return 1;
  }
  // Both put in place as one, the table last: a run killed between the two renames is
  // finished by the next run from its record of finished files.
  std::vector<OutputTarget*> outputs;
  if (data.HeaderFile) outputs.push_back(&hdr);
  if (data.DataFile) outputs.push_back(&asc);
  const OutputTarget* failed = nullptr;
  if (!OutputTarget::CommitTogether(outputs, &failed)) {
    ReportError("Error, can't write ", failed == &hdr ? hdrPath : ascPath);
    return 0;
  }
  return 1;
}

}  // namespace

void ReportError(const std::string& text, const std::string& name) { DisplayErrorText(text.c_str(), name.c_str()); }

}  // namespace castflow::tabledump

int DoTableDump(STableDumpData* data) {
  if (data == nullptr) return 0;
  AssignMsgWnd(data->page);
  SendMessage(data->page, WM_PROGRESS_RANGE, 0, 100);
  return castflow::tabledump::RunTableDump(*data);
}
