// The .asc pass of the text output engine: the label line, then one line per scan with
// the chosen columns, written in place in the output's buffer.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/row_count_check.h"
#include "engines/CnvFile/output_target.h"
#include "engines/TableDumpCore/table_dump_run.h"
#include "engines/TableDumpCore/time_texts.h"
#include "framework/variables/column_format.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"

namespace castflow::tabledump {

namespace {

constexpr int kFieldWidth = 11;  // labels and first column in space mode
constexpr long kProgressEvery = 500;
// Room for any one text of a line: value texts, dates, replacements.
constexpr std::size_t kTextRoom = 64;
// Texts up to this long are moved whole when their leading blanks go; the room of a text
// holds the bytes read past its end.
constexpr std::ptrdiff_t kShortText = 16;
static_assert(2 * kShortText <= static_cast<std::ptrdiff_t>(kTextRoom));
static_assert(kTimeTextCapacity <= kTextRoom);  // a date text is moved whole
// Elapsed or system times beyond this many seconds (about 30 million years) cannot be
// dates; they are written as numbers.
constexpr double kMaxDateSeconds = 1e15;
// Julian days beyond this cannot be dates either.
constexpr double kMaxJulianDays = 1e9;

enum class Kind {
  kPlain,        // as the .cnv writes it
  kSystemTime,   // seconds since 1970, as a date (ConvertTime)
  kElapsedTime,  // seconds, minutes or hours since the start, as a date (ConvertTime)
  kJulian,       // the time column in a Julian-day conversion format
};

struct AscColumn {
  int index = 0;       // input column
  Kind kind = Kind::kPlain;
  ColumnFormat format;
  double to_seconds = 1.0;  // elapsed times: seconds per unit
  int width = kFieldWidth;  // space mode: width of the column's converted texts
  // Dates: the last second written and its text, which the scans of that second repeat.
  long long date_seconds = 0;
  int date_length = -1;  // none yet
  char date_text[kTimeTextCapacity] = {};
};

char SeparatorChar(int separator) {
  switch (separator) {
    case SEPARATOR_TAB:
      return '\t';
    case SEPARATOR_SEMICOLON:
      return ';';
    case SEPARATOR_COLON:
      return ':';
    default:
      return 0;
  }
}

// Blank-padded on the right and cut to the width of a space-mode column.
std::string FixedField(const std::string& text) {
  std::string field = text.substr(0, kFieldWidth);
  field.resize(kFieldWidth, ' ');
  return field;
}

std::string RightAligned(const std::string& text, int width) {
  return text.size() >= static_cast<std::size_t>(width) ? text : std::string(width - text.size(), ' ') + text;
}

// The replacement of bad values: "%12.3e" with a two-digit exponent from 10000 on,
// "%11.3f" below; both 11 characters for all but outsized values.
std::string ReplacementText(double value) {
  char text[kTextRoom];
  const bool exponent = std::fabs(value) >= 10000.0 || !std::isfinite(value);
  auto result = exponent ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 3)
                         : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  return RightAligned(std::string(text, result.ptr), kFieldWidth);
}

std::vector<AscColumn> PlanColumns(const DumpHeader& header, const std::vector<bool>& selected,
                                   const AscSettings& settings) {
  std::vector<AscColumn> columns;
  for (int i = 0; i < header.nquan; ++i) {
    if (i >= static_cast<int>(selected.size()) || !selected[i]) continue;
    const VARIABLE& v = header.columns()[i];
    AscColumn c;
    c.index = i;
    c.format.Set(v.calcId, v.units);
    if (settings.convert_time && v.calcId == 85) {
      c.kind = Kind::kSystemTime;
      c.width = kDateTimeWidth;
    } else if (settings.convert_time && v.calcId == 84 && v.units != 27) {
      c.kind = Kind::kElapsedTime;
      c.to_seconds = v.units == 39 ? 60.0 : v.units == 22 ? 3600.0 : 1.0;
      c.width = kDateTimeWidth;
    } else if (i == header.time_column && settings.julian_format != JULIAN_DAYS) {
      c.kind = Kind::kJulian;
      c.width = JulianTextWidth(settings.julian_format);
    }
    columns.push_back(c);
  }
  return columns;
}

std::string ColumnLabel(const AscColumn& c, const VARIABLE& v, const AscSettings& settings, char separator) {
  if (c.kind == Kind::kSystemTime || c.kind == Kind::kElapsedTime) {
    if (settings.short_date_labels)
      return separator != 0 ? std::string("mon/day/yr") + separator + "hh:mm" : " mon/day/yr   hh:mm   ";
    return separator != 0 ? std::string("mm/dd/yyyy") + separator + "hh:mm:ss" : " mm/dd/yyyy   hh:mm:ss";
  }
  if (c.kind == Kind::kJulian) {
    static constexpr int kMessages[] = {0, 497, 0, 218, 928};
    std::string label = GetMessageA(kMessages[settings.julian_format]);
    if (separator != 0) return label;
    return settings.julian_format == JULIAN_HMS ? RightAligned(label, kFieldWidth) : " " + label;
  }
  std::string name = v.name;
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return separator != 0 ? name : RightAligned(name, kFieldWidth);
}

std::string LabelLine(const DumpHeader& header, const std::vector<AscColumn>& columns, const AscSettings& settings,
                      char separator) {
  std::vector<std::string> fields;
  if (settings.first_column)
    fields.push_back(separator != 0 ? settings.first_column_name : FixedField(settings.first_column_name));
  for (const AscColumn& c : columns) fields.push_back(ColumnLabel(c, header.columns()[c.index], settings, separator));
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0 && separator != 0) line += separator;
    line += fields[i];
  }
  return line + "\r\n";
}

class TableWriter {
 public:
  TableWriter(const DumpHeader& header, const AscSettings& settings, std::vector<AscColumn> columns)
      : header_(header), settings_(settings), columns_(std::move(columns)),
        separator_(SeparatorChar(settings.separator)), replacement_(ReplacementText(settings.replacement)) {
    first_ = settings.first_column
                 ? (separator_ != 0 ? settings.first_column_value + separator_ : FixedField(settings.first_column_value))
                 : std::string();
    room_ = first_.size() + columns_.size() * (kTextRoom + 1) + 2;
  }

  // Writes the line of one scan, built in place in the output's buffer when it fits there.
  void WriteLine(const double* values, CnvOutput& out) { out.FinishLine(Fill(values, out.StartLine(room_, line_))); }

 private:
  // Writes the texts of one scan from `line` on (room for room_ bytes) and returns
  // their end; the line end is the caller's.
  char* Fill(const double* values, char* line) {
    char* p = line;
    std::memcpy(p, first_.data(), first_.size());
    p += first_.size();
    for (AscColumn& c : columns_) {
      char* start = p;
      p = WriteText(c, values[c.index], p);
      if (separator_ != 0) {
        // Separated texts lose their leading blanks.
        const std::ptrdiff_t blanks = LeadingBlanks(start, p);
        if (blanks > 0) {
          if (p - start <= kShortText) {
            // A value text: one fixed-size move through a copy, which needs no call.
            char moved[kShortText];
            std::memcpy(moved, start + blanks, sizeof moved);
            std::memcpy(start, moved, sizeof moved);
          } else {
            std::memmove(start, start + blanks, static_cast<std::size_t>(p - start - blanks));
          }
          p -= blanks;
        }
        *p++ = separator_;
      }
    }
    if (separator_ != 0 && p != line) --p;  // no separator at the end of a line
    return p;
  }

  // The number of blanks text begins with: eight at a time while the text is that long.
  static std::ptrdiff_t LeadingBlanks(const char* text, const char* end) {
    const char* q = text;
    if constexpr (std::endian::native == std::endian::little) {
      while (end - q >= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, q, 8);
        const std::uint64_t others = eight ^ 0x2020202020202020u;
        if (others != 0) return q - text + std::countr_zero(others) / 8;
        q += 8;
      }
    }
    while (q < end && *q == ' ') ++q;
    return q - text;
  }

  // Writes the column's text at p (space-mode form) and returns its end.
  char* WriteText(AscColumn& c, double value, char* p) const {
    if (IsBadValue(value)) {
      // Bad values are never converted: the replacement, or the .cnv text.
      if (settings_.replace_bad) return Aligned(replacement_.data(), replacement_.size(), c.width, p);
      if (c.kind != Kind::kPlain) return AlignedValueText(c, value, p);
    }
    switch (c.kind) {
      case Kind::kPlain:
        return c.format.FormatTo(value, p);
      case Kind::kSystemTime:
      case Kind::kElapsedTime: {
        const double seconds = c.kind == Kind::kSystemTime ? value : value * c.to_seconds;
        if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxDateSeconds) return AlignedValueText(c, value, p);
        const long long whole = header_.start_seconds * (c.kind == Kind::kElapsedTime ? 1 : 0) +
                                static_cast<long long>(std::floor(seconds));
        if (c.date_length < 0 || whole != c.date_seconds) {
          c.date_length = WriteDateTimeText(whole, separator_, c.date_text);
          c.date_seconds = whole;
        }
        std::memcpy(p, c.date_text, sizeof c.date_text);
        return p + c.date_length;
      }
      case Kind::kJulian:
        if (!std::isfinite(value) || std::fabs(value) > kMaxJulianDays) return AlignedValueText(c, value, p);
        return p + WriteJulianText(value, settings_.julian_format, header_.base_year, p);
    }
    return p;
  }

  // The .cnv text of a value in a converted column, right-aligned to the column's width.
  char* AlignedValueText(const AscColumn& c, double value, char* p) const {
    char text[kValueTextCapacity];
    c.format.Format(value, text);
    return Aligned(text, std::strlen(text), c.width, p);
  }

  static char* Aligned(const char* text, std::size_t length, int width, char* p) {
    if (length < static_cast<std::size_t>(width)) {
      std::memset(p, ' ', width - length);
      p += width - length;
    }
    std::memcpy(p, text, length);
    return p + length;
  }

  const DumpHeader& header_;
  const AscSettings& settings_;
  std::vector<AscColumn> columns_;
  char separator_;
  std::string replacement_;
  std::string first_;
  std::size_t room_ = 0;     // the longest line
  std::vector<char> line_;  // a line too wide for the output's buffer
};

// Reads one scan. ASCII rows are parsed only in the columns that are needed. 1 read,
// 0 end of data, -1 damaged.
class ScanReader {
 public:
  ScanReader(const DumpHeader& header, const std::vector<int>& needed, CnvInput& in)
      : header_(header), needed_(needed), in_(in), values_(static_cast<std::size_t>(header.nquan), 0.0) {
    all_ = header.cnv.binary || needed.size() * 2 > static_cast<std::size_t>(header.nquan);
  }

  int Next() {
    if (header_.cnv.binary)
      return GetValues(values_.data(), header_.columns().data(), header_.nquan, CNV_BINARY_ROWS, in_);
    if (all_) return GetValues(values_.data(), header_.columns().data(), header_.nquan, CNV_TEXT_ROWS, in_, &reader_);
    std::string_view row;
    LineStatus status = in_.ReadLine(row, kMaxRowLength);
    if (status == LineStatus::kEnd) return 0;
    if (status == LineStatus::kTooLong) return -1;
    // A row that reads is no blank row; the blanks are looked for only when it does not.
    if (!needed_.empty() &&
        reader_.ReadColumns(row, header_.nquan, needed_.data(), static_cast<int>(needed_.size()), values_.data()))
      return 1;
    // A blank row ends the data when it is the last.
    if (row.find_first_not_of(" \t\r\x1a") == std::string_view::npos) return in_.Tell() >= in_.Length() ? 0 : -1;
    return needed_.empty() ? 1 : -1;
  }

  const double* values() const { return values_.data(); }

 private:
  const DumpHeader& header_;
  const std::vector<int>& needed_;
  CnvInput& in_;
  RowValueReader reader_;
  std::vector<double> values_;
  bool all_ = true;
};

bool StopRequested(const SModuleData& data) { return data.stop != nullptr && data.stop->load() != 0; }

void SendProgress(const SModuleData& data, const CnvInput& in) {
  const std::int64_t length = in.Length();
  const int percent = length > 0 ? static_cast<int>(static_cast<double>(in.Tell()) * 100.0 / length) : 100;
  SendMessage(data.page, WM_PROGRESS_POS, static_cast<WPARAM>(percent), 0);
}

}  // namespace

int WriteAscFile(SModuleData& data, const DumpHeader& header, const std::vector<bool>& selected,
                 const AscSettings& settings, CnvInput& in, const std::string& path, OutputTarget& target) {
  if (!target.Open(data.InputPath, path, OutputKind::kOtherThanInput, data.CommitWatch)) return 0;
  CnvOutput& out = target.file();
  const char separator = SeparatorChar(settings.separator);
  std::vector<AscColumn> columns = PlanColumns(header, selected, settings);
  const std::string labels = LabelLine(header, columns, settings, separator);

  // The columns each scan needs: the chosen ones, and the flag when it decides.
  const bool exclude = settings.exclude_bad && header.flag_column >= 0;
  std::vector<int> needed;
  for (int i = 0; i < header.nquan; ++i)
    if ((i < static_cast<int>(selected.size()) && selected[i]) || (exclude && i == header.flag_column))
      needed.push_back(i);

  if (settings.labels == LABELS_TOP_OF_FILE || settings.labels == LABELS_TOP_OF_PAGE) out.Write(labels);
  TableWriter writer(header, settings, std::move(columns));
  ScanReader reader(header, needed, in);
  long scans = 0;
  long lines = 0;
  bool stopped = false;
  for (;;) {
    const int r = reader.Next();
    if (r == 0) {
      if (CheckRowCount(header.cnv.nvalues, scans, data)) break;
      target.Discard();
      return 0;
    }
    if (r < 0) {
      ReportError("Error, damaged data row at scan " + std::to_string(scans + 1) + " in ", data.InputPath);
      return 0;
    }
    ++scans;
    const double* values = reader.values();
    if (!exclude || !IsBadValue(values[header.flag_column])) {
      writer.WriteLine(values, out);
      ++lines;
      if (settings.labels == LABELS_TOP_OF_PAGE && lines % settings.lines_per_page == 0) {
        out.Write("\f");
        out.Write(labels);
      }
    }
    if (scans % kProgressEvery == 0) SendProgress(data, in);
    if (StopRequested(data)) {
      stopped = true;
      break;
    }
  }
  return stopped ? 2 : 1;
}

}  // namespace castflow::tabledump
