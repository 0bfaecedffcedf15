// The run of an engine that reads one .cnv file and writes one .cnv file of the same
// scans with some columns changed, some columns added, or some rows edited: smoothing,
// alignment, thermal correction, spike editing, derived columns.
//
// A run goes:
//
//   CnvPassThrough run(data, "lagshift");            // the engine's record and word
//   if (!run.Open()) return 0;                       // input header read and checked
//   run.MatchVariables(calcs, &columns) ...          // the setup's variables as columns
//   run.MarkChanged(column); run.InsertColumn(...);  // what the output changes
//   if (!run.WriteHeader(parameter_lines)) return run.Fail();
//   CnvScan scan;
//   while ((r = run.ReadScan(scan)) == ScanRead::kScan) run.WriteRow(values, &scan);
//   return r == ScanRead::kFailed ? run.Fail() : run.Finish(r == ScanRead::kStopped);
//
// The output header is the input header line by line, except: "# nvalues" and the
// "# span" lines are reserved and patched at the end (rows written, each column's
// minimum and maximum without bad values); with inserted columns "# nquan" and the
// "# name" lines are renumbered; just before "# file_type" come "# <word>_date",
// "# <word>_in" and the engine's parameter lines. Rows keep the input's form: ASCII
// through one prepared ColumnFormat per column (a column the engine leaves alone is
// copied as its input text), binary as 4-byte values. The output goes through an
// OutputTarget, so a failed run, or a stopped run whose output is its input, leaves
// every file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv_input/cnv_input.h"
#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/engine_header_check.h"
#include "engines/CnvFile/output_target.h"
#include "framework/core/module_data.h"
#include "framework/variables/column_format.h"
#include "platform/quantity/calc_array.h"

namespace castflow {

// One scan as read.
struct CnvScan {
  std::vector<double> values;  // one per input column
  std::string text;            // the row's text when it is 11 characters a value; else empty
};

enum class ScanRead {
  kScan,     // a scan was read
  kEnd,      // no scan left
  kStopped,  // the stop flag was set; nothing was read
  kFailed,   // a damaged row (reported)
};

class CnvPassThrough {
 public:
  // `word` names the engine's header lines: "# <word>_date", "# <word>_in".
  CnvPassThrough(SModuleData* data, std::string word);
  CnvPassThrough(const CnvPassThrough&) = delete;
  CnvPassThrough& operator=(const CnvPassThrough&) = delete;

  // ---- Input ----
  // Starts the progress range, opens the input, reads and checks its header, and opens
  // the output target. False after reporting why (the bin averaging engine's texts).
  // `companions`: the other files the run reads, which the output may not replace.
  bool Open(HeaderEnd end = HeaderEnd::kAfterAnyLines, const std::vector<std::filesystem::path>& companions = {});
  const CnvHeader& Header() const { return header_; }
  int InputColumns() const { return header_.nquan; }
  const std::vector<VARIABLE>& Columns() const { return header_.variables; }
  bool Binary() const { return header_.binary; }
  const std::string& InputPath() const { return data_->InputPath; }

  // The column of each setup variable, in the array's order: same calc id, ordinal and
  // unit id (calc ids 86 and 87 also the same label), each the first column not matched
  // yet. False after reporting "Error, variable <FullName> not found in <input>".
  bool MatchVariables(const CCalcArray& calcs, std::vector<int>* columns);
  // The first column of that calc id and ordinal; -1 when none.
  int FindColumn(int calcId, int ordinal) const;
  // The header interval, which must be in seconds and greater than 0. False after
  // reporting why.
  bool SampleIntervalSeconds(double* seconds);

  // ---- Output columns (before WriteHeader) ----
  // Inserts a column before input column `before` (InputColumns() appends it). `nameText`
  // is its name line after " = " ("N2: Brunt-Vaisala Frequency [rad^2/s^2]"). Columns
  // inserted before the same column keep the order of the calls. Returns the inserted
  // column's place among the insertions (0, 1, ...); OutputIndexOfInserted gives its
  // output index once all are inserted.
  int InsertColumn(int before, const VARIABLE& variable, const std::string& nameText);
  int OutputColumns() const { return static_cast<int>(out_columns_.size()); }
  const std::vector<VARIABLE>& OutputVariables() const { return out_columns_; }
  // Output index of an input column, and of the n-th inserted column.
  int OutputIndexOf(int inputColumn) const { return input_to_output_[inputColumn]; }
  int OutputIndexOfInserted(int n) const { return inserted_to_output_[n]; }
  // An input column whose values the engine changes: its input text is never copied.
  void MarkChanged(int inputColumn);

  // ---- Header pass ----
  // Writes the output header with the engine's parameter lines (whole lines, "# ..."),
  // which follow "# <word>_in". False after reporting a write failure.
  bool WriteHeader(const std::vector<std::string>& parameterLines);
  // A parameter line known only once the rows are written ("# heavecut_marked = 12"):
  // WriteHeader reserves `width` blanks for it after the parameter lines, and Finish
  // writes over them the text last given to SetLateLine.
  void ReserveLateLine(std::size_t width) { late_width_ = width; }
  void SetLateLine(std::string text) { late_text_ = std::move(text); }
  // Text that follows the input path in "# <word>_in" (an engine's other input file).
  void SetInputLineNote(std::string note) { input_note_ = std::move(note); }

  // ---- Rows ----
  // Reads the next scan. Polls the stop flag before every scan and moves the progress by
  // file position.
  ScanRead ReadScan(CnvScan& scan);
  // The same, reading only the values of `columns` (the others are left as they were,
  // and a damage elsewhere in the row goes unseen): a quick first pass over the rows.
  ScanRead ReadScanColumns(CnvScan& scan, const std::vector<int>& columns);
  // Scans read so far (the number of the last scan read, from 1).
  long long ScansRead() const { return scans_read_; }
  // The file position of the next scan, and a return to one (re-reading a block): the
  // scan count goes back to `scansRead`, the count when that position was taken.
  std::int64_t ScanPosition() const { return in_.Tell(); }
  bool SeekScan(std::int64_t position, long long scansRead);
  // The part of the progress bar that reading the whole input fills, in percent (an
  // engine reading its input twice gives each pass half); 0 to 100 unless set.
  void SetProgressBand(int from, int to);
  // While held, reading moves no progress (the passes of a block that is read again
  // before it is written); the bar then follows the writing pass.
  void HoldProgress(bool hold) { hold_progress_ = hold; }

  // Writes one output row: values[0 .. OutputColumns()-1]. With `source`, the scan the
  // row was built from, unchanged input columns are copied as their input text.
  void WriteRow(const double* values, const CnvScan* source = nullptr);
  long RowsWritten() const { return rows_; }

  // ---- End ----
  // Patches the reserved lines and puts the output in place; 1. A stopped run whose
  // output is its input leaves the input untouched. 0 after reporting a write failure.
  int Finish(bool stopped);
  // Discards the output; 0.
  int Fail();

  // ---- Several outputs from one input ----
  // A run that writes more than one file (one pass-through per output) puts none in
  // place before all are complete: Complete on each, then CommitOutputs on them all (or
  // Fail on each when one did not complete). Complete patches the reserved lines, closes
  // the input and writes the output out in full; false after reporting a write failure.
  bool Complete();
  // Puts completed outputs in place as one (OutputTarget::CommitTogether), the last given
  // last; false after reporting why, with none of those not yet renamed put in place.
  static bool CommitOutputs(const std::vector<CnvPassThrough*>& runs);

  // Reports "text" followed by "name" to the run's page.
  static void ReportError(const std::string& text, const std::string& name);

 private:
  void LayOutColumns();
  bool Stopped() const { return data_->stop != nullptr && data_->stop->load() != 0; }
  void SendProgress();
  bool ParseRow(std::string_view row, CnvScan& scan);
  bool ParseColumns(std::string_view row, CnvScan& scan, const std::vector<int>& columns);
  void KeepRowText(RowForm form, std::string_view row, CnvScan& scan) const;
  bool ReadFixedWidthScan(CnvScan& scan, const std::vector<int>* columns);
  ScanRead Read(CnvScan& scan, const std::vector<int>* columns);
  // A row that is not of the fixed width, or a binary record.
  ScanRead ReadOther(CnvScan& scan, const std::vector<int>* columns);
  // The end of the rows: kEnd, or kFailed (reported) when fewer rows than the header's count.
  ScanRead AtEnd();
  // Counts a scan read and moves the progress.
  ScanRead Counted();

  SModuleData* data_;
  std::string word_;
  std::string input_note_;
  CnvHeader header_;
  CnvInput in_;
  RowValueReader reader_;
  OutputTarget target_;
  CnvOutput* out_ = nullptr;

  // Output columns: the input columns with the inserted ones.
  struct Inserted {
    int before;
    VARIABLE variable;
    std::string name_text;
  };
  std::vector<Inserted> inserted_;
  std::vector<VARIABLE> out_columns_;
  std::vector<int> output_source_;     // input column of each output column, -1 inserted
  std::vector<int> input_to_output_;
  std::vector<int> inserted_to_output_;
  std::vector<char> changed_;          // per input column
  std::vector<ColumnFormat> formats_;  // per output column
  // The output columns of a text row in pieces: neighbours copied together from the text of
  // consecutive input columns, or neighbours that are formatted.
  struct RowPiece {
    int first;      // output column
    int count;
    int copy_from;  // input column of the first text copied; -1: formatted
  };
  std::vector<RowPiece> row_pieces_;
  bool keep_text_ = false;

  // Reserved lines and spans.
  std::size_t late_width_ = 0;
  std::int64_t late_position_ = -1;
  std::string late_text_;
  std::int64_t nvalues_position_ = -1;
  std::vector<std::int64_t> span_positions_;
  std::vector<double> minimum_, maximum_;

  long long scans_read_ = 0;
  bool rows_checked_ = false;  // the first pass to the end had the header's count of rows
  long rows_ = 0;
  int percent_ = -1;
  std::int64_t progress_due_ = 0;  // the file position from which the percent may grow
  int progress_from_ = 0;
  int progress_to_ = 100;
  bool hold_progress_ = false;
  std::size_t row_room_ = 0;     // the longest text of a row
  std::vector<char> row_aside_;  // a row too wide for the output's buffer
};

}  // namespace castflow
