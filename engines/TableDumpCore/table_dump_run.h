// The state of one text output run, shared by the parts of the engine. DoTableDump sets
// every field up again at the start of each call.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv_input/cnv_input.h"
#include "engines/CnvFile/output_target.h"
#include "engines/TableDumpCore/table_dump_data.h"
#include "framework/variables/variable_functions.h"

namespace castflow::tabledump {

// What the header pass found in the input header.
struct DumpHeader {
  CnvHeader cnv;                   // as the one header reader gives it, nquan columns
  int nquan = 0;
  int time_column = -1;            // first Julian-day column (calc id 84 in days, or 98)
  int flag_column = -1;
  // Start of the cast: "# start_time" as written, else 1 January 1970 00:00:00.
  long long start_seconds = 0;
  // The year Julian days count in: that of "# start_time", else 1900 (tm count).
  int base_year = 0;

  const std::vector<VARIABLE>& columns() const { return cnv.variables; }
};

// Reads the header of the record's input from the start of `in` and leaves `in` at the
// first row. False after reporting why to the page.
bool ReadDumpInputHeader(CnvInput& in, SModuleData& data, DumpHeader* header);

// Writes the .hdr file into `target`: the input header reduced to the selected columns.
// The caller commits it. False after reporting why.
bool WriteHdrFile(const DumpHeader& header, const std::vector<bool>& selected, const SModuleData& data,
                  const std::string& path, OutputTarget& target);

// The settings of the table, after the engine's own rules.
struct AscSettings {
  int labels = LABELS_NONE;
  int separator = SEPARATOR_SPACE;
  int julian_format = JULIAN_DAYS;
  int lines_per_page = STableDumpSettings{}.LinesPerPage;
  bool exclude_bad = false;
  bool convert_time = false;
  bool short_date_labels = false;  // "tabledump:label_format=mon/day/yr_hh:mm"
  bool first_column = false;
  std::string first_column_name;
  std::string first_column_value;
  bool replace_bad = false;
  double replacement = STableDumpSettings{}.BadFlagValue;
};

// Writes the .asc file into `target` from the rows of `in` (at the first row); the caller
// commits it when it is whole. 1 done, 2 stopped (the table is cut short and must not be put in
// place), 0 failed after reporting why.
int WriteAscFile(SModuleData& data, const DumpHeader& header, const std::vector<bool>& selected,
                 const AscSettings& settings, CnvInput& in, const std::string& path, OutputTarget& target);

// Error texts go to the page of the run.
void ReportError(const std::string& text, const std::string& name);

}  // namespace castflow::tabledump
