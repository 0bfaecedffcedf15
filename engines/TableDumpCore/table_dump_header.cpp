// The header pass of the text output engine: what the input header says about the
// columns, and the .hdr file, which is that header reduced to the chosen columns.
#include "engines/CnvFile/engine_header_check.h"
#include "engines/CnvFile/output_target.h"
#include "engines/TableDumpCore/table_dump_run.h"
#include "platform/calendar/time_helpers.h"

namespace castflow::tabledump {

namespace {

bool IsTimeColumn(const VARIABLE& v) { return (v.calcId == 84 && v.units == 27) || v.calcId == 98; }

}  // namespace

bool ReadDumpInputHeader(CnvInput& in, SModuleData& data, DumpHeader* header) {
  *header = DumpHeader();
  if (!ReadEngineInputHeader(in, data, &header->cnv, HeaderEnd::kRightAfterFileType)) return false;
  header->nquan = header->cnv.nquan;
  for (int i = 0; i < header->nquan; ++i) {
    const VARIABLE& v = header->cnv.variables[i];
    if (header->time_column < 0 && IsTimeColumn(v)) header->time_column = i;
    if (header->flag_column < 0 && v.calcId == 20) header->flag_column = i;
  }
  // Julian days count from 1 January of the start year, elapsed times from the start;
  // without a start time from 1 January 1900 and 1 January 1970.
  struct tm start = {};
  start.tm_mday = 1;
  if (header->cnv.has_start_time && GetSTime(header->cnv.start_time.c_str(), &start)) {
    header->start_seconds = TmToSecondsPlus(&start);
  } else {
    start = {};
  }
  header->base_year = start.tm_year;
  return true;
}

bool WriteHdrFile(const DumpHeader& header, const std::vector<bool>& selected, const SModuleData& data,
                  const std::string& path, OutputTarget& target) {
  if (!target.Open(data.InputPath, path, OutputKind::kOtherThanInput, data.CommitWatch)) return false;
  CnvOutput& out = target.file();
  auto is_selected = [&](int column) {
    return column < header.nquan && column < static_cast<int>(selected.size()) && selected[column];
  };
  int count = 0;
  for (int i = 0; i < header.nquan; ++i) count += is_selected(i) ? 1 : 0;

  // The input header with the number of chosen columns and only their name and span
  // lines, numbered anew. The row count stays the input's.
  int names = 0, spans = 0;          // column lines met
  int name_index = 0, span_index = 0;  // column lines written
  for (const std::string& line : header.cnv.lines) {
    const std::string_view key = HeaderEntryKey(line);
    if (key == "nquan") {
      out.WriteLine("# nquan = " + std::to_string(count));
    } else if (key == "name" || key == "span") {
      const bool name = key == "name";
      if (is_selected(name ? names : spans)) {
        const int index = name ? name_index++ : span_index++;
        const std::size_t eq = line.find('=');
        out.WriteLine("# " + std::string(key) + " " + std::to_string(index) + " " +
                      (eq == std::string::npos ? std::string("=") : line.substr(eq)));
      }
      ++(name ? names : spans);
    } else {
      out.WriteLine(line);
    }
  }
  out.WriteLine("*END*");
  return true;
}

}  // namespace castflow::tabledump
