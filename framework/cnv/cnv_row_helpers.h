// The header and row helpers every engine reads and writes .cnv files with.
//
// Results: 1 done; 0 the end of the header or of the data; -1 damaged input (a header
// line that is too long or not ended by CR LF, a row that does not hold nquan numbers,
// a binary record cut short).
#pragma once

#include <string>
#include <string_view>

#include "framework/cnv/cnv_format.h"
#include "framework/cnv_input/cnv_input.h"
#include "framework/cnv/cnv_output.h"
#include "framework/cnv/cnv_values.h"
#include "framework/variables/variable_functions.h"

// Reads one header line (without its CR LF) into `line`.
int TDWfgets(std::string& line, castflow::CnvInput& in);

// Reads one header line into `line` and writes it, with CR LF, to `out`.
int CopyLine(std::string& line, castflow::CnvInput& in, castflow::CnvOutput& out);

// Reads one scan into values[0..nquan-1]. fileType CNV_TEXT_ROWS (3) for ASCII rows,
// CNV_BINARY_ROWS (0) for binary records; the column's calc id picks float32 or int32.
// A reader of many rows passes its file's value reader (without one, each call takes a
// reader of its own).
int GetValues(double* values, const VARIABLE* variables, int nquan, int fileType, castflow::CnvInput& in,
              castflow::RowValueReader* reader = nullptr);

// The next row when it is one of the fixed layout, nquan values of 11 characters and
// CR LF, taken without looking for its end first (empty, data() null, for any other line;
// nothing is moved past). A line feed inside would make one of its values unreadable, so
// a row whose values all read is the line ReadLine gives; `whole` makes sure there is
// none, for a caller that reads only some of the values. Pass it with SkipFixedWidthRow.
inline std::string_view PeekFixedWidthRow(castflow::CnvInput& in, int nquan, bool whole = false) {
  const std::size_t width = static_cast<std::size_t>(nquan) * castflow::kValueWidth;
  if (width > castflow::kMaxRowLength) return {};
  const char* fixed = whole ? in.PeekWholeLineOfLength(width) : in.PeekLineOfLength(width);
  return fixed != nullptr ? std::string_view(fixed, width) : std::string_view();
}
inline void SkipFixedWidthRow(castflow::CnvInput& in, std::string_view row) { in.Skip(row.size() + 2); }

// Reads values[columns[k]] for the `count` columns of the next ASCII row when it is a row
// of the fixed layout (nquan fields of 11 characters, CR LF, no line feed inside) and moves
// past it, without looking for the row's end first. False, nothing taken, for any other
// row, which ReadLine then reads.
bool ReadFixedWidthColumns(castflow::CnvInput& in, int nquan, const int* columns, int count, double* values,
                           castflow::RowValueReader& reader);

// Writes one scan: ASCII rows as 11-character texts and CR LF, binary rows as 4-byte values.
int StoreValues(const double* values, const VARIABLE* variables, int nquan, int fileType, castflow::CnvOutput& out);
