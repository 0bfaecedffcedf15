/*
 * Turns the lines at the start of a data file into a CnvHeader and judges them on the way.
 * ReadCnvHeader takes line after line up to the end of the header, keeps a copy of each and lets
 * one if chain pick out the entries it knows, with ReadNameLine adding a column per name line. An
 * unreadable line, a bad count or too few names ends the reading with a reason. Two small helpers
 * serve callers that hold a single line or name text.
 */
#include "framework/cnv/cnv_header.h"

#include <climits>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv_input/column_limit.h"
#include "framework/cnv/cnv_values.h"

namespace castflow {

namespace {

// The reason a header line could not be read.
const char* LineError(HeaderLineStatus status) {
  // ReadCnvHeader handles kEnd, kNul and kLine itself, so the default text serves whatever other
  // status is left.
  switch (status) {
    case HeaderLineStatus::kTooLong:
      return "Header line length exceeds buffer length";
    case HeaderLineStatus::kNoCrLf:
      return kHeaderLineWithoutCr;
    default:
      return "Unexpected end of file";
  }
}

// The three vectors grow together, so one index means the same column in each. The unit system is
// taken as it stands now: a units line affects only the names after it.
void ReadNameLine(std::string_view text, CnvHeader* header) {
  std::string_view short_name, long_name;
  SplitColumnName(text, &short_name, &long_name);
  VARIABLE v;
  VariableOfShortName(short_name, header->english ? 1 : 0, &v);  // an unknown name is kept, calc id -1
  header->variables.push_back(v);
  header->long_names.emplace_back(long_name);
  header->name_texts.emplace_back(text);
}

}  // namespace

// On false, value keeps what it held.
bool GetHeaderValue(const std::string& line, const char* key, std::string* value) {
  std::string_view view;
  if (!HeaderEntryValue(line, key, &view)) return false;
  value->assign(view);
  return true;
}

std::string ShortNameOf(const std::string& name_value) {
  std::string_view short_name, long_name;
  SplitColumnName(name_value, &short_name, &long_name);
  return std::string(short_name);
}

// The record is filled as lines arrive, so after a failure it holds what was read up to then.
bool ReadCnvHeader(CnvInput& in, CnvHeader* header, std::string* error) {
  *header = CnvHeader();
  // As the page checks judge a header: the first line of each entry counts, and the
  // columns are the name lines before the first span line.
  bool nquan = false, nvalues = false, units = false, interval = false, start_time = false, bad_flag = false,
       file_type = false, spans = false;
  for (;;) {
    std::string_view line;
    const HeaderLineStatus status = ReadHeaderLine(in, &line);
    if (status == HeaderLineStatus::kEnd) break;
    if (status == HeaderLineStatus::kNul) {
      *error = NulHeaderLineError(header->lines.size() + 1);
      return false;
    }
    if (status != HeaderLineStatus::kLine) {
      *error = LineError(status);
      return false;
    }
    header->lines.emplace_back(line);
    std::string_view value;
    std::int64_t number = 0;
    int index = 0;
    // Each flag is set before its value is judged, so the first line of an entry counts even when
    // its value is unusable: an interval line without a number leaves has_interval false whatever
    // a second one says.
    if (!nquan && HeaderEntryValue(line, "nquan", &value)) {
      nquan = true;
      if (!HeaderInteger(value, &number) || number <= 0) {
        *error = "Header entry 'nquan' must be > 0";
        return false;
      }
      // Checked while the number is still 64 bits wide, before it is narrowed to int.
      if (number > kMaxColumns) {
        *error = kTooManyColumnsError;
        return false;
      }
      // Compared with the name lines after the loop: an nquan of 3 passes with 3 or 5 names and
      // fails with 2.
      header->nquan = static_cast<int>(number);
    } else if (!nvalues && HeaderEntryValue(line, "nvalues", &value)) {
      nvalues = true;
      // Zero is accepted here, unlike for nquan: a file may have columns and no rows.
      if (!HeaderInteger(value, &number) || number < 0 || number > LONG_MAX) {
        *error = "Header entry 'nvalues' is not a count";
        return false;
      }
      header->nvalues = static_cast<long>(number);
    } else if (!units && HeaderEntryValue(line, "units", &value)) {
      units = true;
      header->units.assign(value);
      header->english = HeaderUnitSystem(value) == 1;
    } else if (!spans && header->variables.size() < static_cast<std::size_t>(kMaxColumns) &&
               HeaderColumnEntry(line, "name", &index, &value)) {
      // Name lines beyond the most columns a header may give serve no column.
      ReadNameLine(value, header);
    } else if (HeaderEntryKey(line) == "span") {
      // The first span line closes the column list; a name line after it is kept in lines but adds
      // no column.
      spans = true;
    } else if (!interval && HeaderEntryValue(line, "interval", &value)) {
      interval = true;
      std::string_view unit, number_text;
      SplitIntervalValue(value, &unit, &number_text);
      header->interval_unit.assign(unit);
      header->has_interval = !number_text.empty() && ParseValueText(number_text, &header->interval);
    } else if (!start_time && HeaderEntryValue(line, "start_time", &value)) {
      start_time = true;
      header->start_time.assign(value);
      header->has_start_time = true;
    } else if (!bad_flag && HeaderEntryValue(line, "bad_flag", &value)) {
      bad_flag = true;
      header->bad_flag_text.assign(value);
      header->has_bad_flag = ParseValueText(value, &header->bad_flag);
    } else if (!file_type && HeaderEntryValue(line, "file_type", &value)) {
      file_type = true;
      header->file_type.assign(value);
      header->binary = HeaderFileTypeIsBinary(value);
    }
  }
  // Rows are read column by column from the name lines: fewer than nquan would have a
  // reader walk past them.
  if (header->nquan > 0 && header->variables.size() < static_cast<std::size_t>(header->nquan)) {
    *error = "Header entry 'nquan' does not match the 'name' entries";
    return false;
  }
  // The loop ended just behind the header's last line, so this position is the first row's.
  header->data_start = in.Tell();
  return true;
}

}  // namespace castflow
