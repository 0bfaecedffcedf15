/*
 * Moves header lines and scans between a CnvInput and a CnvOutput. GetValues takes a row from the
 * input and hands ASCII text to a RowValueReader, trying the fixed layout before a general line
 * read; StoreValues goes the other way. The fixed-width paths peek first and skip only after the
 * values have read, so a refused row is still there for the next attempt.
 */
#include "framework/cnv/cnv_row_helpers.h"

#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/cnv/cnv_values.h"

// `line` is replaced whatever the result. kLine and kEnd both give 1, so a caller that must stop
// at the header's last line has to look at the text.
int TDWfgets(std::string& line, castflow::CnvInput& in) {
  std::string_view view;
  const castflow::HeaderLineStatus status = castflow::ReadHeaderLine(in, &view);
  line.assign(view);
  switch (status) {
    case castflow::HeaderLineStatus::kLine:
    case castflow::HeaderLineStatus::kEnd:
      return 1;
    case castflow::HeaderLineStatus::kEndOfFile:
      return 0;
    default:
      return -1;
  }
}

bool ReadFixedWidthColumns(castflow::CnvInput& in, int nquan, const int* columns, int count, double* values,
                           castflow::RowValueReader& reader) {
  // Only some columns are parsed, so a line feed in an unread one would go unnoticed without the
  // whole-line check.
  const std::string_view row = PeekFixedWidthRow(in, nquan, true);
  if (row.data() == nullptr || !reader.ReadColumns(row, nquan, columns, count, values)) return false;
  SkipFixedWidthRow(in, row);
  return true;
}

int CopyLine(std::string& line, castflow::CnvInput& in, castflow::CnvOutput& out) {
  int result = TDWfgets(line, in);
  if (result == 1) out.WriteLine(line);
  return result;
}

int GetValues(double* values, const VARIABLE* variables, int nquan, int fileType, castflow::CnvInput& in,
              castflow::RowValueReader* reader) {
  if (nquan <= 0) return -1;
  if (fileType == CNV_BINARY_ROWS) {
    std::size_t bytes = static_cast<std::size_t>(nquan) * castflow::kBinaryValueBytes;
    std::size_t available = 0;
    const char* record = in.ReadBytes(bytes, &available);
    // No bytes left is the normal end; a partial record is damage: with nquan 3, 5 of 12 bytes
    // left give -1.
    if (record == nullptr) return available == 0 ? 0 : -1;
    castflow::DecodeBinaryRow(record, variables, nquan, values);
    return 1;
  }
  if (reader == nullptr) {
    castflow::RowValueReader own;
    return GetValues(values, variables, nquan, fileType, in, &own);
  }
  // A fixed-width row that reads holds no line feed: it is the line ReadLine would give.
  const std::string_view fixed = PeekFixedWidthRow(in, nquan);
  // A failed attempt may already have filled some of `values`; the read below starts again from
  // the first column.
  if (fixed.data() != nullptr && reader->ReadRow(fixed, nquan, values) != castflow::RowForm::kUnread) {
    SkipFixedWidthRow(in, fixed);
    return 1;
  }
  std::string_view row;
  castflow::LineStatus status = in.ReadLine(row, castflow::kMaxRowLength);
  if (status == castflow::LineStatus::kEnd) return 0;
  if (status == castflow::LineStatus::kTooLong) return -1;
  // A blank last line (an editor's trailing line end) ends the data too.
  if (row.find_first_not_of(" \t\r\x1a") == std::string_view::npos) return in.Tell() >= in.Length() ? 0 : -1;
  return reader->ReadRow(row, nquan, values) != castflow::RowForm::kUnread ? 1 : -1;
}

int StoreValues(const double* values, const VARIABLE* variables, int nquan, int fileType, castflow::CnvOutput& out) {
  if (fileType == CNV_BINARY_ROWS) {
    char record[castflow::kBinaryValueBytes];
    for (int i = 0; i < nquan; ++i) {
      castflow::EncodeBinaryValue(values[i], variables[i].calcId, record);
      out.WriteBytes(record, sizeof record);
    }
  } else {
    std::string row;
    row.reserve(static_cast<std::size_t>(nquan) * castflow::kValueWidth + 2);
    for (int i = 0; i < nquan; ++i) castflow::AppendValueText(row, variables[i].calcId, variables[i].units, values[i]);
    out.WriteLine(row);
  }
  // The failure flag covers earlier writes too, and 1 may mean only that the scan is buffered.
  return out.Failed() ? -1 : 1;
}
