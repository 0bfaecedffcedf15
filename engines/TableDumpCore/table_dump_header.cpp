// The header pass of the text output engine: what the input header says about the
// columns, and the .hdr file, which is that header reduced to the chosen columns.
#include <charconv>
#include <cstring>

#include "engines/CnvFile/cnv_row_helpers.h"
#include "engines/CnvFile/output_target.h"
#include "engines/TableDumpCore/table_dump_run.h"
#include "platform/equation/time_helpers.h"

namespace castflow::tabledump {

namespace {

constexpr int kMaxColumns = 100000;  // far beyond any instrument; keeps a damaged count sane

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

template <typename T>
bool ParseNumberAfter(const std::string& line, std::size_t at, T* value) {
  const char* p = line.data() + at;
  const char* end = line.data() + line.size();
  while (p < end && *p == ' ') ++p;
  auto [ptr, ec] = std::from_chars(p, end, *value);
  return ec == std::errc() && ptr != p;
}

// Reads the next header line into header->lines. 1 read, 0 end of file, -1 reported.
int NextLine(CnvInput& in, const std::string& input, DumpHeader* header) {
  std::string line;
  int r = TDWfgets(line, in);
  if (r < 0) ReportError("Error, header line too long or not ended by CR LF in ", input);
  if (r > 0) header->lines.push_back(std::move(line));
  return r;
}

bool IsTimeColumn(const VARIABLE& v) { return (v.calcId == 84 && v.units == 27) || v.calcId == 98; }

// The column's short name from the text after " = " of its "# name" line.
std::string ShortName(const std::string& rest) { return rest.substr(0, rest.find_first_of(": ")); }

}  // namespace

bool ReadDumpInputHeader(CnvInput& in, const std::string& input, DumpHeader* header) {
  *header = DumpHeader();
  const std::vector<std::string>& lines = header->lines;

  // 1. Lines up to "# nquan".
  for (;;) {
    int r = NextLine(in, input, header);
    if (r < 0) return false;
    if (r == 0 || lines.back().empty() || StartsWith(lines.back(), "*END*")) {
      ReportError("Error, # nquan line missing in header of", input);
      return false;
    }
    if (StartsWith(lines.back(), "# nquan = ")) break;
  }
  header->nquan_line = static_cast<int>(lines.size()) - 1;
  if (!ParseNumberAfter(lines.back(), 10, &header->nquan) || header->nquan <= 0 || header->nquan > kMaxColumns) {
    ReportError("Error, # nquan line must give a number of columns greater than 0 in ", input);
    return false;
  }

  // 2. The row count must not be 0.
  long nvalues = 0;
  if (NextLine(in, input, header) <= 0 || !StartsWith(lines.back(), "# nvalues = ") ||
      !ParseNumberAfter(lines.back(), 12, &nvalues)) {
    ReportError("Error, # nvalues line missing in header of ", input);
    return false;
  }
  if (nvalues <= 0) {
    ReportError("Error, no data in ", input);
    return false;
  }

  // 3. Units.
  if (NextLine(in, input, header) <= 0 || !StartsWith(lines.back(), "# units = ")) {
    ReportError("Error, # units line missing in header of ", input);
    return false;
  }
  header->english = StartsWith(lines.back().substr(10), "english");

  // 4. One name line per column.
  for (int i = 0; i < header->nquan; ++i) {
    if (NextLine(in, input, header) <= 0 || !StartsWith(lines.back(), "# name ") ||
        lines.back().find(" = ") == std::string::npos) {
      ReportError("Error, # name line missing in header of ", input);
      return false;
    }
    const std::string name = ShortName(lines.back().substr(lines.back().find(" = ") + 3));
    VARIABLE v{};
    v.calcId = -1;
    if (name.empty() || name.size() >= sizeof v.name) {
      ReportError("Error, unknown variable name " + name + " in ", input);
      return false;
    }
    std::memcpy(v.name, name.c_str(), name.size());
    if (!GetVariableIDFromName(&v, header->english ? 1 : 0)) {
      ReportError("Error, unknown variable name " + name + " in ", input);
      return false;
    }
    if (header->time_column < 0 && IsTimeColumn(v)) header->time_column = i;
    if (header->flag_column < 0 && v.calcId == 20) header->flag_column = i;
    header->columns.push_back(v);
    header->name_lines.push_back(static_cast<int>(lines.size()) - 1);
  }

  // 5. On to the file type: spans and the start time on the way.
  struct tm start = {};
  start.tm_mday = 1;  // 1 January 1900: where Julian days count from without a start time
  bool has_start = false;
  for (;;) {
    int r = NextLine(in, input, header);
    if (r < 0) return false;
    if (r == 0 || StartsWith(lines.back(), "*END*")) {
      ReportError("Error, # file_type line missing in header of ", input);
      return false;
    }
    const std::string& line = lines.back();
    if (StartsWith(line, "# file_type")) break;
    if (StartsWith(line, "# span ")) header->span_lines.push_back(static_cast<int>(lines.size()) - 1);
    if (StartsWith(line, "# start_time =") && GetSTime(line.c_str() + 14, &start)) has_start = true;
  }
  header->base_year = start.tm_year;
  // Elapsed times count from the start of the cast, or from 1 January 1970.
  header->start_seconds = has_start ? TmToSecondsPlus(&start) : 0;

  // 6. Row form.
  {
    const std::string& line = lines.back();
    std::size_t eq = line.find('=');
    std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    value.erase(0, value.find_first_not_of(' '));
    header->binary = value.rfind("binary", 0) == 0;
  }

  // 7. The end of the header.
  int r = NextLine(in, input, header);
  if (r < 0) return false;
  if (r == 0 || !StartsWith(lines.back(), "*END*")) {
    ReportError("Error, could not find *END* after # file_type in ", input);
    return false;
  }
  header->data_start = in.Tell();
  return true;
}

bool WriteHdrFile(const DumpHeader& header, const std::vector<bool>& selected, const std::string& input,
                  const std::string& path) {
  OutputTarget target;
  if (!target.Open(input, path)) {
    ReportError("Error, can't open ", path);
    return false;
  }
  CnvOutput& out = target.file();
  const std::vector<std::string>& lines = header.lines;
  auto is_selected = [&](int column) { return column < static_cast<int>(selected.size()) && selected[column]; };

  // Up to "# nquan", then the number of chosen columns.
  int count = 0;
  for (int i = 0; i < header.nquan; ++i) count += is_selected(i) ? 1 : 0;
  for (int i = 0; i < header.nquan_line; ++i) out.WriteLine(lines[i]);
  out.WriteLine("# nquan = " + std::to_string(count));

  // The rest, with the name and span lines of the chosen columns only, numbered anew. The
  // row count stays the input's.
  std::size_t next_name = 0, next_span = 0;
  int name_index = 0, span_index = 0;
  for (int i = header.nquan_line + 1; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[i];
    if (next_name < header.name_lines.size() && header.name_lines[next_name] == i) {
      if (is_selected(static_cast<int>(next_name)))
        out.WriteLine("# name " + std::to_string(name_index++) + " " + line.substr(line.find('=')));
      ++next_name;
    } else if (next_span < header.span_lines.size() && header.span_lines[next_span] == i) {
      std::size_t eq = line.find('=');
      if (is_selected(static_cast<int>(next_span)))
        out.WriteLine("# span " + std::to_string(span_index++) + " " +
                      (eq == std::string::npos ? std::string() : line.substr(eq)));
      ++next_span;
    } else {
      out.WriteLine(line);
    }
  }
  if (!target.Commit()) {
    ReportError("Error, can't write ", path);
    return false;
  }
  return true;
}

}  // namespace castflow::tabledump
