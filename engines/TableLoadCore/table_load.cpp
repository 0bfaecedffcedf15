// DoTableLoad: the lines before the first data line (every token begins with a number)
// are passed over; that line fixes the column count, which must be the number of column
// names. After it, empty lines and lines whose first token is not a number (labels
// repeated after a page break, comments) are passed over and counted; a line with
// another number of tokens is a damaged row (every value and the flag bad), and a token
// that is not wholly a finite number is the bad value in its column.
//
// The output header is built from the column names and the scan interval; the row count,
// the spans and the two counts of lines passed over and damaged rows are reserved lines
// patched at the end. A column of calc id 20 is the flag column; without one a flag
// column is appended.
#include "engines/TableLoadCore/table_load.h"

#include <sys/stat.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engines/CnvFile/header_path_line.h"
#include "framework/cnv/cnv_format.h"
#include "framework/cnv/column_spans.h"
#include "engines/CnvFile/date_text.h"
#include "framework/cnv/header_numbers.h"
#include "engines/CnvFile/output_target.h"
#include "framework/cnv/reserved_lines.h"
#include "engines/TableLoadCore/text_table.h"
#include "framework/variables/column_format.h"
#include "framework/variables/variable_functions.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"

namespace castflow::tableload {

namespace {

constexpr const char* kIntervalUnits[] = {"seconds", "decibars", "meters"};
constexpr const char* kFlagNameText = "flag:  0.000e+00";
constexpr std::size_t kReservedCountWidth = 50;

void Report(const std::string& text, const std::string& name) { DisplayErrorText(text.c_str(), name.c_str()); }

// The modification time of the input in UTC, as a start time text.
std::string FileTimeText(const std::filesystem::path& path) {
  struct stat st {};
  const std::time_t seconds = ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return HeaderDateText(utc);
}

struct OutputColumn {
  VARIABLE variable{};
  std::string name_text;  // after "# name %d = "
  ColumnFormat format;
};

// The output columns: one per name, and the flag column when no name is the flag.
// False after reporting a name without a .cnv short name.
bool PlanColumns(const CCalcArray& calcs, std::vector<OutputColumn>* columns, int* flag_column) {
  *flag_column = -1;
  for (const auto& calc : calcs) {
    OutputColumn c;
    c.variable.calcId = calc->GetCalcID();
    c.variable.ordinal = calc->GetOrdinal();
    c.variable.units = calc->GetUnitID();
    if (!GetVariableNameFromID(&c.variable)) {
      Report("Error, variable " + calc->FullName() + " has no .cnv name", "");
      return false;
    }
    const int id = c.variable.calcId;
    const std::string long_name = (id == 86 || id == 87) && !calc->GetName().empty() ? calc->GetName() : calc->FullName();
    c.name_text = std::string(c.variable.name) + ": " + long_name;
    if (id == kFlagCalcId && *flag_column < 0) *flag_column = static_cast<int>(columns->size());
    columns->push_back(std::move(c));
  }
  if (*flag_column < 0) {
    OutputColumn flag;
    std::snprintf(flag.variable.name, sizeof flag.variable.name, "flag");
    flag.variable.calcId = kFlagCalcId;
    flag.variable.units = -1;
    flag.name_text = kFlagNameText;
    *flag_column = static_cast<int>(columns->size());
    columns->push_back(std::move(flag));
  }
  for (OutputColumn& c : *columns) c.format.Set(c.variable.calcId, c.variable.units);
  return true;
}

class TableLoadRun {
 public:
  explicit TableLoadRun(STableLoadData* data) : data_(data) {}

  int Run() {
    AssignMsgWnd(data_->page);
    SendMessage(data_->page, WM_PROGRESS_RANGE, 0, 100);
    const std::string& input = data_->InputPath;
    if (!data_->kScanIntervalValueRange.Accepts(data_->ScanIntervalValue)) {
      Report("Error, scan interval must be greater than 0", "");
      return 0;
    }
    const int unit = data_->ScanIntervalVariable.value;
    if (!STableLoadSettings{}.ScanIntervalVariable.IsInRange(unit)) {
      Report("Error, scan interval variable " + std::to_string(unit) + " is not 0, 1 or 2", "");
      return 0;
    }
    if (!PlanColumns(data_->CalcArray, &columns_, &flag_column_)) return 0;
    names_ = data_->CalcArray.GetSize();
    if (!in_.Open(input)) {
      Report("Error, can't open ", input);
      return 0;
    }
    std::string_view first;
    if (!FindDataLine(&first)) return 0;
    if (static_cast<int>(tokens_.size()) != names_) {
      Report("Error, the data have " + std::to_string(tokens_.size()) + " columns but " + std::to_string(names_) +
                 " column names are set in ",
             input);
      return 0;
    }
    if (!target_.Open(input, data_->OutputPath, OutputKind::kOtherThanInput, data_->CommitWatch)) return 0;
    WriteHeader(kIntervalUnits[unit], FileTimeText(input));
    minimum_.assign(columns_.size(), kSpanStartMinimum);
    maximum_.assign(columns_.size(), kSpanStartMaximum);
    values_.assign(columns_.size(), 0.0);
    WriteRow();
    bool stopped = false;
    const std::size_t fixed_length = static_cast<std::size_t>(names_) * kValueWidth;
    for (;;) {
      if (data_->stop != nullptr && data_->stop->load() != 0) {
        stopped = true;
        break;
      }
      std::string_view line;
      // A row of the suite's own layout is taken without looking for its end: one that
      // reads whole holds no line end. A line peeked at and refused is the same line
      // (or a shorter one) when read: it is not tried again.
      const bool peeked = in_.PeekLine(fixed_length, &line);
      bool fixed = peeked && ReadFixedWidthRow(line);
      if (fixed) {
        in_.TakePeekedLine();
      } else {
        const TextLineReader::Status status = in_.Next(&line);
        if (status == TextLineReader::Status::kEnd) break;
        if (status == TextLineReader::Status::kTooLong) return TooLong();
        fixed = !peeked && ReadFixedWidthRow(line);
      }
      if (fixed) {
        WriteValues();
        SendProgress();
        continue;
      }
      SplitTokens(line, &tokens_);
      if (tokens_.empty() || !BeginsWithNumber(tokens_[0])) {
        ++skipped_;
        continue;
      }
      WriteRow();
      SendProgress();
    }
    return Finish(stopped);
  }

 private:
  bool FindDataLine(std::string_view* line) {
    for (;;) {
      const TextLineReader::Status status = in_.Next(line);
      if (status == TextLineReader::Status::kEnd) {
        Report("Error, data line not found in ", data_->InputPath);
        return false;
      }
      if (status == TextLineReader::Status::kTooLong) {
        TooLong();
        return false;
      }
      SplitTokens(*line, &tokens_);
      if (IsDataLine(tokens_)) return true;
      ++skipped_;
    }
  }

  int TooLong() {
    Report("Error, line " + std::to_string(in_.LineNumber() + 1) + " is too long in ", data_->InputPath);
    target_.Discard();
    return 0;
  }

  void WriteHeader(const char* unit, const std::string& start_time) {
    CnvOutput& out = target_.file();
    const int count = static_cast<int>(columns_.size());
    out.WriteLine("# nquan = " + std::to_string(count));
    nvalues_position_ = ReserveNvaluesLine(out);
    out.WriteLine("# units = specified");
    for (int i = 0; i < count; ++i) out.WriteLine("# name " + std::to_string(i) + " = " + columns_[i].name_text);
    for (int i = 0; i < count; ++i) span_positions_.push_back(ReserveSpanLine(out));
    out.WriteLine(std::string("# interval = ") + unit + ": " + FormatG(data_->ScanIntervalValue));
    out.WriteLine("# start_time = " + start_time);
    out.WriteLine(std::string("# bad_flag =") + kBadFlagText);
    out.WriteLine(EngineDateLine("tableload"));
    out.WriteLine(PathHeaderLine("# tableload_in = ", {data_->InputPath}));
    skipped_position_ = out.ReserveLine(kReservedCountWidth);
    damaged_position_ = out.ReserveLine(kReservedCountWidth);
    out.WriteLine("# file_type = ascii");
    out.WriteLine("*END*");
  }

  // Reads a row laid out as the suite writes its own rows, one value to each field of
  // kValueWidth bytes, into values_ without splitting it into tokens. Only a row whose
  // tokens are certain to be its fields is taken: every field after the first begins
  // with a blank, and every field reads as one number, blanks or tabs around it (a field
  // holding any other separator does not read). The first token must begin with a
  // number, as on every data line. False for any other row, which is split into tokens.
  // A row taken holds nothing but numbers, blanks and tabs, so never a line end.
  bool ReadFixedWidthRow(std::string_view line) {
    const auto count = static_cast<std::size_t>(names_);
    if (count == 0 || line.size() != count * kValueWidth) return false;
    for (std::size_t j = 1; j < count; ++j)
      if (line[j * kValueWidth] != ' ') return false;
    std::size_t first = 0;
    while (first < static_cast<std::size_t>(kValueWidth) && (line[first] == ' ' || line[first] == '\t')) ++first;
    std::size_t last = first;
    while (last < static_cast<std::size_t>(kValueWidth) && line[last] != ' ' && line[last] != '\t') ++last;
    if (!BeginsWithNumber(line.substr(first, last - first))) return false;
    // A value that is not finite reads as the bad flag, as a token of it does.
    if (reader_.ReadRow(line, names_, values_.data()) != RowForm::kFixedWidth) return false;
    for (std::size_t j = count; j < columns_.size(); ++j) values_[j] = 0.0;  // the appended flag column
    return true;
  }

  // Reads the row of tokens_ into values_ and writes it.
  void WriteRow() {
    const bool damaged = static_cast<int>(tokens_.size()) != names_;
    if (damaged) ++damaged_;
    for (std::size_t j = 0; j < columns_.size(); ++j) {
      double v = kBadFlag;
      if (damaged) {
        v = kBadFlag;
      } else if (j < tokens_.size()) {
        if (!ReadColumnNumber(tokens_[j], static_cast<int>(j), reader_, &v)) v = kBadFlag;
      } else {
        v = 0.0;  // the appended flag column
      }
      values_[j] = v;
    }
    WriteValues();
  }

  // Widens the spans by values_ and writes them as a row, each value formatted straight
  // into the output's buffer (a row too wide for its room is built aside).
  void WriteValues() {
    const std::size_t count = columns_.size();
    // Locals, so that the texts written through `at` are not taken to change them.
    const double* const values = values_.data();
    const OutputColumn* const columns = columns_.data();
    WidenSpans(values, count, minimum_.data(), maximum_.data());
    CnvOutput& out = target_.file();
    char* at = out.StartLine(count * kValueTextCapacity, row_);
    for (std::size_t j = 0; j < count; ++j) at = columns[j].format.FormatTo(values[j], at);
    out.FinishLine(at);
    ++rows_;
  }

  void SendProgress() {
    const std::int64_t length = in_.Length();
    const int percent = length > 0 ? static_cast<int>(in_.Position() * 100 / length) : 100;
    if (percent <= percent_) return;
    percent_ = percent;
    SendMessage(data_->page, WM_PROGRESS_POS, static_cast<WPARAM>(percent), 0);
  }

  int Finish(bool stopped) {
    in_.Close();
    if (stopped && target_.IsInput()) {
      target_.Discard();
      return 1;
    }
    CnvOutput& out = target_.file();
    bool patched = PatchNvaluesLine(out, nvalues_position_, rows_);
    for (std::size_t i = 0; i < span_positions_.size(); ++i)
      patched = PatchSpanLine(out, span_positions_[i], static_cast<int>(i), columns_[i].variable.calcId,
                              columns_[i].variable.units, minimum_[i], maximum_[i]) &&
                patched;
    patched = out.PatchLine(skipped_position_, "# tableload_skipped_lines = " + std::to_string(skipped_),
                            kReservedCountWidth) &&
              patched;
    patched = out.PatchLine(damaged_position_, "# tableload_damaged_rows = " + std::to_string(damaged_),
                            kReservedCountWidth) &&
              patched;
    if (!patched || !target_.Commit()) {
      Report("Error, can't write ", data_->OutputPath);
      target_.Discard();
      return 0;
    }
    return 1;
  }

  STableLoadData* data_;
  TextLineReader in_;
  OutputTarget target_;
  std::vector<OutputColumn> columns_;
  int flag_column_ = -1;
  int names_ = 0;
  std::vector<std::string_view> tokens_;
  RowValueReader reader_;  // of the rows and of the number tokens of each column
  std::vector<double> values_, minimum_, maximum_;
  std::vector<char> row_;  // the text of a row too wide to build in the output's buffer
  std::int64_t nvalues_position_ = -1, skipped_position_ = -1, damaged_position_ = -1;
  std::vector<std::int64_t> span_positions_;
  long rows_ = 0;
  long skipped_ = 0;
  long damaged_ = 0;
  int percent_ = -1;
};

}  // namespace

}  // namespace castflow::tableload

int DoTableLoad(STableLoadData* data) {
  if (data == nullptr) return 0;
  castflow::tableload::TableLoadRun run(data);
  return run.Run();
}
