#include "engines/CnvFile/pass_through.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv/column_spans.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/date_text.h"
#include "engines/CnvFile/engine_header_check.h"
#include "engines/CnvFile/header_path_line.h"
#include "engines/CnvFile/row_count_check.h"
#include "framework/cnv/reserved_lines.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"

namespace castflow {

namespace {

bool SameLabel(const CCalc& calc, const std::string& longName) {
  if (calc.GetCalcID() != 86 && calc.GetCalcID() != 87) return true;
  return calc.GetName().empty() || calc.GetName() == longName;
}

}  // namespace

CnvPassThrough::CnvPassThrough(SModuleData* data, std::string word) : data_(data), word_(std::move(word)) {}

void CnvPassThrough::ReportError(const std::string& text, const std::string& name) {
  DisplayErrorText(text.c_str(), name.c_str());
}

bool CnvPassThrough::Open(HeaderEnd end, const std::vector<std::filesystem::path>& companions) {
  AssignMsgWnd(data_->page);
  SendMessage(data_->page, WM_PROGRESS_RANGE, 0, 100);
  const std::string& input = data_->InputPath;
  if (!in_.Open(input)) {
    ReportError("Error, can't open ", input);
    return false;
  }
  if (!ReadEngineInputHeader(in_, *data_, &header_, end)) {
    in_.Close();
    return false;
  }
  changed_.assign(static_cast<std::size_t>(header_.nquan), 0);
  inserted_.clear();
  LayOutColumns();
  if (!target_.Open(input, data_->OutputPath, OutputKind::kSameAsInput, data_->CommitWatch, companions)) {
    in_.Close();
    return false;
  }
  out_ = &target_.file();
  return true;
}

bool CnvPassThrough::MatchVariables(const CCalcArray& calcs, std::vector<int>* columns) {
  columns->clear();
  std::vector<char> taken(static_cast<std::size_t>(header_.nquan), 0);
  for (const auto& calc : calcs) {
    int found = -1;
    for (int i = 0; i < header_.nquan && found < 0; ++i) {
      const VARIABLE& v = header_.variables[i];
      if (!taken[i] && v.calcId == calc->GetCalcID() && v.ordinal == calc->GetOrdinal() &&
          v.units == calc->GetUnitID() && SameLabel(*calc, header_.long_names[i]))
        found = i;
    }
    if (found < 0) {
      ReportError("Error, variable " + calc->FullName() + " not found in ", data_->InputPath);
      return false;
    }
    taken[found] = 1;
    columns->push_back(found);
  }
  return true;
}

int CnvPassThrough::FindColumn(int calcId, int ordinal) const {
  for (int i = 0; i < header_.nquan; ++i)
    if (header_.variables[i].calcId == calcId && header_.variables[i].ordinal == ordinal) return i;
  return -1;
}

bool CnvPassThrough::SampleIntervalSeconds(double* seconds) {
  if (!HasHeaderEntry(header_, "interval")) {
    ReportError("Error, # interval line missing in header of ", data_->InputPath);
    return false;
  }
  if (header_.interval_unit != "seconds") {
    ReportError("Error, sample interval must be seconds.  Interval is ", header_.interval_unit);
    return false;
  }
  if (!header_.has_interval || !std::isfinite(header_.interval) || header_.interval <= 0.0) {
    ReportError("Error, sample interval must be greater than 0 in ", data_->InputPath);
    return false;
  }
  *seconds = header_.interval;
  return true;
}

int CnvPassThrough::InsertColumn(int before, const VARIABLE& variable, const std::string& nameText) {
  if (before < 0 || before > header_.nquan) before = header_.nquan;
  inserted_.push_back({before, variable, nameText});
  LayOutColumns();
  return static_cast<int>(inserted_.size()) - 1;
}

void CnvPassThrough::MarkChanged(int inputColumn) {
  if (inputColumn >= 0 && inputColumn < header_.nquan) changed_[inputColumn] = 1;
}

// Input columns in order, each preceded by the columns inserted before it, then the ones
// appended.
void CnvPassThrough::LayOutColumns() {
  out_columns_.clear();
  output_source_.clear();
  input_to_output_.assign(static_cast<std::size_t>(header_.nquan), -1);
  inserted_to_output_.assign(inserted_.size(), -1);
  for (int i = 0; i <= header_.nquan; ++i) {
    for (std::size_t n = 0; n < inserted_.size(); ++n) {
      if (inserted_[n].before != i) continue;
      inserted_to_output_[n] = static_cast<int>(out_columns_.size());
      out_columns_.push_back(inserted_[n].variable);
      output_source_.push_back(-1);
    }
    if (i == header_.nquan) break;
    input_to_output_[i] = static_cast<int>(out_columns_.size());
    out_columns_.push_back(header_.variables[i]);
    output_source_.push_back(i);
  }
}

bool CnvPassThrough::WriteHeader(const std::vector<std::string>& parameterLines) {
  CnvOutput& out = *out_;
  const bool renumber = !inserted_.empty();
  const int count = OutputColumns();
  // A repeated nvalues line is dropped: one placeholder, the one patched at the end.
  bool names_written = false, spans_written = false, nvalues_written = false;
  for (const std::string& line : header_.lines) {
    const std::string_view key = HeaderEntryKey(line);
    if (key == "nquan") {
      out.WriteLine(renumber ? "# nquan = " + std::to_string(count) : line);
    } else if (key == "nvalues") {
      if (nvalues_written) continue;
      nvalues_written = true;
      nvalues_position_ = ReserveNvaluesLine(out);
    } else if (key == "span") {
      if (spans_written) continue;
      spans_written = true;
      span_positions_.clear();
      for (int i = 0; i < count; ++i) span_positions_.push_back(ReserveSpanLine(out));
    } else if (renumber && key == "name") {
      if (names_written) continue;
      names_written = true;
      for (int j = 0; j < count; ++j) {
        const int source = output_source_[j];
        std::string text;
        if (source >= 0) {
          text = header_.name_texts[source];
        } else {
          for (std::size_t n = 0; n < inserted_.size(); ++n)
            if (inserted_to_output_[n] == j) text = inserted_[n].name_text;
        }
        out.WriteLine("# name " + std::to_string(j) + " = " + text);
      }
    } else if (key == "file_type") {
      out.WriteLine(EngineDateLine(word_));
      std::vector<std::string> in_paths = {data_->InputPath};
      if (!input_note_.empty()) in_paths.push_back(input_note_);
      out.WriteLine(PathHeaderLine("# " + word_ + "_in = ", in_paths));
      for (const std::string& p : parameterLines) out.WriteLine(p);
      if (late_width_ > 0) late_position_ = out.ReserveLine(late_width_);
      out.WriteLine(line);
    } else {
      out.WriteLine(line);
    }
  }
  out.WriteLine("*END*");

  // Row writing: one prepared format per output column; unchanged columns of fixed-width
  // ASCII rows are copied as their text.
  formats_.clear();
  row_pieces_.clear();
  keep_text_ = false;
  for (int j = 0; j < count; ++j) {
    formats_.emplace_back(out_columns_[j].calcId, out_columns_[j].units);
    int source = output_source_[j];
    int copy_from = -1;
    if (!header_.binary && source >= 0 && !changed_[source]) {
      copy_from = source;
      keep_text_ = true;
    }
    // A column joins the piece before it when both are formatted, or both copied from
    // neighbouring input columns.
    RowPiece* last = row_pieces_.empty() ? nullptr : &row_pieces_.back();
    const bool joins = last != nullptr && (copy_from < 0 ? last->copy_from < 0
                                                         : last->copy_from >= 0 && copy_from == last->copy_from + last->count);
    if (joins) {
      ++last->count;
    } else {
      row_pieces_.push_back({j, 1, copy_from});
    }
  }
  minimum_.assign(static_cast<std::size_t>(count), kSpanStartMinimum);
  maximum_.assign(static_cast<std::size_t>(count), kSpanStartMaximum);
  // Room for every column at its longest, so that values are written straight into it.
  row_room_ = static_cast<std::size_t>(count) * kValueTextCapacity;
  if (out.Failed()) {
    ReportError("Error, can't write ", data_->OutputPath);
    return false;
  }
  return true;
}

// The text of a row read as the fixed layout, for the unchanged columns WriteRow copies;
// a row read as values separated by blanks has no such texts.
inline void CnvPassThrough::KeepRowText(RowForm form, std::string_view row, CnvScan& scan) const {
  if (form != RowForm::kFixedWidth) {
    scan.text.clear();
    return;
  }
  if (!keep_text_) return;
  // The same length row after row: the text's room is kept.
  if (scan.text.size() != row.size()) scan.text.resize(row.size());
  std::memcpy(scan.text.data(), row.data(), row.size());
}

bool CnvPassThrough::ParseRow(std::string_view row, CnvScan& scan) {
  const int n = header_.nquan;
  scan.values.resize(static_cast<std::size_t>(n));
  const RowForm form = reader_.ReadRow(row, n, scan.values.data());
  KeepRowText(form, row, scan);
  return form != RowForm::kUnread;
}

bool CnvPassThrough::ParseColumns(std::string_view row, CnvScan& scan, const std::vector<int>& columns) {
  scan.values.resize(static_cast<std::size_t>(header_.nquan));
  scan.text.clear();
  return reader_.ReadColumns(row, header_.nquan, columns.data(), static_cast<int>(columns.size()), scan.values.data());
}

// The commonest row, 11 characters a value and CR LF, is taken without looking for its
// end first (see PeekFixedWidthRow).
inline bool CnvPassThrough::ReadFixedWidthScan(CnvScan& scan, const std::vector<int>* columns) {
  scan.values.resize(static_cast<std::size_t>(header_.nquan));
  if (columns != nullptr) {
    scan.text.clear();
    return ReadFixedWidthColumns(in_, header_.nquan, columns->data(), static_cast<int>(columns->size()),
                                 scan.values.data(), reader_);
  }
  const std::string_view row = PeekFixedWidthRow(in_, header_.nquan);
  if (row.data() == nullptr) return false;
  const RowForm form = reader_.ReadRow(row, header_.nquan, scan.values.data());
  if (form == RowForm::kUnread) return false;
  KeepRowText(form, row, scan);
  SkipFixedWidthRow(in_, row);
  return true;
}

// The commonest row is read here, without the rest of the reader around it.
inline ScanRead CnvPassThrough::Read(CnvScan& scan, const std::vector<int>* columns) {
  if (Stopped()) return ScanRead::kStopped;
  if (!header_.binary && ReadFixedWidthScan(scan, columns)) return Counted();
  return ReadOther(scan, columns);
}

ScanRead CnvPassThrough::ReadScan(CnvScan& scan) { return Read(scan, nullptr); }

ScanRead CnvPassThrough::ReadScanColumns(CnvScan& scan, const std::vector<int>& columns) {
  return Read(scan, &columns);
}

ScanRead CnvPassThrough::AtEnd() {
  // Once: a later pass over the rows that ends early finds a file changed while it was
  // read, which the engine reports in its own words.
  if (rows_checked_) return ScanRead::kEnd;
  rows_checked_ = true;
  return CheckRowCount(header_.nvalues, scans_read_, *data_) ? ScanRead::kEnd : ScanRead::kFailed;
}

inline ScanRead CnvPassThrough::Counted() {
  ++scans_read_;
  if (!hold_progress_ && in_.Tell() >= progress_due_) SendProgress();
  return ScanRead::kScan;
}

ScanRead CnvPassThrough::ReadOther(CnvScan& scan, const std::vector<int>* columns) {
  bool ok = true;
  if (header_.binary) {
    std::size_t bytes = static_cast<std::size_t>(header_.nquan) * kBinaryValueBytes;
    std::size_t available = 0;
    const char* record = in_.ReadBytes(bytes, &available);
    if (record == nullptr) {
      if (available == 0) return AtEnd();
      ok = false;
    } else {
      scan.values.resize(static_cast<std::size_t>(header_.nquan));
      scan.text.clear();
      if (columns == nullptr) {
        DecodeBinaryRow(record, header_.variables.data(), header_.nquan, scan.values.data());
      } else {
        for (int c : *columns)
          scan.values[static_cast<std::size_t>(c)] =
              DecodeBinaryValue(record + c * kBinaryValueBytes, header_.variables[static_cast<std::size_t>(c)].calcId);
      }
    }
  } else {
    std::string_view row;
    LineStatus status = in_.ReadLine(row, kMaxRowLength);
    if (status == LineStatus::kEnd) return AtEnd();
    if (status == LineStatus::kTooLong) {
      ok = false;
    } else if (row.find_first_not_of(" \t\r\x1a") == std::string_view::npos) {
      // A blank last line (an editor's trailing line end) ends the data too.
      if (in_.Tell() >= in_.Length()) return AtEnd();
      ok = false;
    } else {
      ok = columns == nullptr ? ParseRow(row, scan) : ParseColumns(row, scan, *columns);
    }
  }
  if (!ok) {
    ReportError("Error, damaged data row at scan " + std::to_string(scans_read_ + 1) + " in ", data_->InputPath);
    return ScanRead::kFailed;
  }
  return Counted();
}

void CnvPassThrough::SendProgress() {
  std::int64_t length = in_.Length();
  const int band = progress_to_ - progress_from_;
  int percent = progress_from_ + (length > 0 ? static_cast<int>(in_.Tell() * band / length) : band);
  if (percent > percent_) {
    percent_ = percent;
    SendMessage(data_->page, WM_PROGRESS_POS, static_cast<WPARAM>(percent), 0);
  }
  // The first position that gives a greater percent; until then there is nothing to send.
  const std::int64_t next = percent_ + 1 - progress_from_;
  progress_due_ = length > 0 && band > 0 && next > 0 ? (next * length + band - 1) / band : 0;
}

bool CnvPassThrough::SeekScan(std::int64_t position, long long scansRead) {
  if (!in_.Seek(position)) return false;
  scans_read_ = scansRead;
  return true;
}

namespace {

// Copies the texts of a piece of unchanged columns. A piece of one or two columns, the
// columns an engine leaves alone between its own, is copied in two overlapping moves
// without a call.
void CopyTexts(char* to, const char* from, std::size_t length) {
  if (length < 8 || length > 32) {
    std::memcpy(to, from, length);
  } else if (length >= 16) {
    char first[16], last[16];
    std::memcpy(first, from, 16);
    std::memcpy(last, from + length - 16, 16);
    std::memcpy(to, first, 16);
    std::memcpy(to + length - 16, last, 16);
  } else {
    char first[8], last[8];
    std::memcpy(first, from, 8);
    std::memcpy(last, from + length - 8, 8);
    std::memcpy(to, first, 8);
    std::memcpy(to + length - 8, last, 8);
  }
}

}  // namespace

void CnvPassThrough::WriteRow(const double* values, const CnvScan* source) {
  const int count = OutputColumns();
  ++rows_;
  WidenSpans(values, static_cast<std::size_t>(count), minimum_.data(), maximum_.data());
  if (header_.binary) {
    char bytes[kBinaryValueBytes];
    for (int j = 0; j < count; ++j) {
      EncodeBinaryValue(values[j], out_columns_[j].calcId, bytes);
      out_->WriteBytes(bytes, sizeof bytes);
    }
    return;
  }
  const bool copy = source != nullptr && !source->text.empty();
  // Each column is written in place after the last, straight into the output's buffer:
  // kValueTextCapacity bytes for each, so the room left always holds the next one at its
  // longest. A row too wide for that room is built aside.
  char* at = out_->StartLine(row_room_, row_aside_);
  // The columns' formats held in a local: the texts written through `at` could otherwise
  // alias the vector's pointer, and every column would load it again.
  const ColumnFormat* const formats = formats_.data();
  // Without the row's text every column is formatted.
  const RowPiece everyColumn{0, count, -1};
  const RowPiece* piece = copy ? row_pieces_.data() : &everyColumn;
  const RowPiece* const end = copy ? piece + row_pieces_.size() : piece + 1;
  for (; piece != end; ++piece) {
    if (piece->copy_from >= 0) {
      // Unchanged columns: their texts as they were read, as one piece.
      const auto length = static_cast<std::size_t>(piece->count) * kValueWidth;
      CopyTexts(at, source->text.data() + static_cast<std::size_t>(piece->copy_from) * kValueWidth, length);
      at += length;
    } else {
      for (int j = piece->first, last = j + piece->count; j < last; ++j) at = formats[j].FormatTo(values[j], at);
    }
  }
  out_->FinishLine(at);
}

int CnvPassThrough::Finish(bool stopped) {
  CnvOutput& out = *out_;
  bool patched = nvalues_position_ < 0 || PatchNvaluesLine(out, nvalues_position_, rows_);
  if (late_position_ >= 0) patched = out.PatchLine(late_position_, late_text_, late_width_) && patched;
  for (std::size_t i = 0; i < span_positions_.size(); ++i)
    patched = PatchSpanLine(out, span_positions_[i], static_cast<int>(i), out_columns_[i].calcId,
                            out_columns_[i].units, minimum_[i], maximum_[i]) &&
              patched;
  in_.Close();
  if (stopped && target_.IsInput()) {
    // The input stays as it was.
    target_.Discard();
    return 1;
  }
  if (!patched || !target_.Commit()) {
    ReportError("Error, can't write ", data_->OutputPath);
    target_.Discard();
    return 0;
  }
  return 1;
}

bool CnvPassThrough::Complete() {
  CnvOutput& out = *out_;
  bool written = nvalues_position_ < 0 || PatchNvaluesLine(out, nvalues_position_, rows_);
  for (std::size_t i = 0; i < span_positions_.size(); ++i)
    written = PatchSpanLine(out, span_positions_[i], static_cast<int>(i), out_columns_[i].calcId,
                            out_columns_[i].units, minimum_[i], maximum_[i]) &&
              written;
  in_.Close();
  if (!out.Close() || !written) {
    ReportError("Error, can't write ", data_->OutputPath);
    return false;
  }
  return true;
}

bool CnvPassThrough::CommitOutputs(const std::vector<CnvPassThrough*>& runs) {
  std::vector<OutputTarget*> targets;
  for (CnvPassThrough* run : runs) targets.push_back(&run->target_);
  const OutputTarget* failed = nullptr;
  if (OutputTarget::CommitTogether(targets, &failed)) return true;
  for (CnvPassThrough* run : runs)
    if (&run->target_ == failed || (failed == nullptr && run == runs.back()))
      ReportError("Error, can't write ", run->data_->OutputPath);
  return false;
}

void CnvPassThrough::SetProgressBand(int from, int to) {
  progress_from_ = from;
  progress_to_ = to;
  percent_ = from - 1;
  progress_due_ = 0;
}

int CnvPassThrough::Fail() {
  target_.Discard();
  in_.Close();
  return 0;
}

}  // namespace castflow
