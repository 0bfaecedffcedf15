/*
 * Reads the header of a .cnv file into a CnvHeader, leaving the input at the first byte of the
 * data. ReadCnvHeader takes one line at a time, keeps its text, and picks out the entries that
 * describe columns, counts, units, timing and file type. The order of lines matters, because names
 * are looked up in the unit system read so far. On failure it returns false with a reason, and the
 * header is left partly filled. Two small helpers give other callers the same parsing of single
 * entries and names.
 */
#include "engines/CnvFile/cnv_header.h"

#include <climits>

#include "engines/CnvFile/cnv_format.h"
#include "engines/CnvFile/cnv_values.h"

namespace castflow {

namespace {

// The reason a header line could not be read.
const char* LineError(HeaderLineStatus status, const CnvInput& in) {
  switch (status) {
    case HeaderLineStatus::kTooLong:
      return "Header line length exceeds buffer length";
    case HeaderLineStatus::kNoCrLf:
      // A missing line end at the end of the input means the file was cut short; anywhere else the
      // line itself is malformed.
      return in.Tell() >= in.Length() ? "Unexpected end of file" : "Header line not ended by CR LF";
    default:
      return "Unexpected end of file";
  }
}

// A name that does not fit, or is unknown, still adds a column with calcId -1, so the three lists
// stay in step and later columns keep their index.
void ReadNameLine(std::string_view text, CnvHeader* header) {
  std::string_view short_name, long_name;
  SplitColumnName(text, &short_name, &long_name);
  VARIABLE v{};
  v.calcId = -1;
  // The strict comparison leaves room for the ending zero, which string_view::copy does not write;
  // it comes from the zeroed v.
  if (short_name.size() < sizeof v.name) {
    short_name.copy(v.name, short_name.size());
    if (!GetVariableIDFromName(&v, header->english ? 1 : 0)) v.calcId = -1;
  }
  header->variables.push_back(v);
  header->long_names.emplace_back(long_name);
  header->name_texts.emplace_back(text);
}

}  // namespace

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

bool ReadCnvHeader(CnvInput& in, CnvHeader* header, std::string* error) {
  *header = CnvHeader();
  for (;;) {
    std::string_view line;
    const HeaderLineStatus status = ReadHeaderLine(in, &line);
    if (status == HeaderLineStatus::kEnd) break;
    if (status != HeaderLineStatus::kLine) {
      *error = LineError(status, in);
      return false;
    }
    // Stored before it is examined, so lines with no matching entry are kept too.
    header->lines.emplace_back(line);
    std::string_view value;
    std::int64_t number = 0;
    int index = 0;
    if (HeaderEntryValue(line, "nquan", &value)) {
      // The upper bound keeps the cast to int below from changing the value.
      if (!HeaderInteger(value, &number) || number <= 0 || number > INT_MAX) {
        *error = "Header entry 'nquan' must be > 0";
        return false;
      }
      header->nquan = static_cast<int>(number);
    } else if (HeaderEntryValue(line, "nvalues", &value)) {
      if (!HeaderInteger(value, &number) || number < 0 || number > LONG_MAX) {
        *error = "Header entry 'nvalues' is not a count";
        return false;
      }
      header->nvalues = static_cast<long>(number);
    } else if (HeaderEntryValue(line, "units", &value)) {
      header->units.assign(value);
      // Affects only the name lines that follow; columns already added are not looked up again.
      header->english = HeaderUnitSystem(value) == 1;
    } else if (HeaderColumnEntry(line, "name", &index, &value)) {
      ReadNameLine(value, header);
    } else if (HeaderEntryValue(line, "interval", &value)) {
      std::string_view unit, number_text;
      SplitIntervalValue(value, &unit, &number_text);
      header->interval_unit.assign(unit);
      // An interval that is missing its number or cannot be parsed is no error here; callers must
      // check has_interval.
      header->has_interval = !number_text.empty() && ParseValueText(number_text, &header->interval);
    } else if (HeaderEntryValue(line, "start_time", &value)) {
      header->start_time.assign(value);
      header->has_start_time = true;
    } else if (HeaderEntryValue(line, "bad_flag", &value)) {
      header->bad_flag_text.assign(value);
      header->has_bad_flag = ParseValueText(value, &header->bad_flag);
    } else if (HeaderEntryValue(line, "file_type", &value)) {
      header->file_type.assign(value);
      header->binary = HeaderFileTypeIsBinary(value);
    }
  }
  // Rows are read column by column from the name lines: a count that differs would have
  // a reader walk past them.
  if (header->nquan > 0 && header->variables.size() != static_cast<std::size_t>(header->nquan)) {
    *error = "Header entry 'nquan' does not match the 'name' entries";
    return false;
  }
  header->data_start = in.Tell();
  return true;
}

}  // namespace castflow
