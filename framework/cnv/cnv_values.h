// Value texts and binary values of .cnv data rows, without locale and without copies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/cnv/cnv_format.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

// Reads one value text, blanks and tabs around it allowed: the double std::from_chars
// gives for it (a '+' in front allowed). False when it is not one number.
bool ParseValueText(std::string_view text, double* value);

struct FieldShape;

// How a row was read: not at all, as the suite's fixed layout of 11 characters a value, or
// as values separated by blanks.
enum class RowForm { kUnread, kFixedWidth, kSeparated };

// Reads the values of one file's ASCII rows. Most fields of a column keep their shape
// (where the digits, the point, the sign and the exponent stand) from row to row: a field
// of its column's kept shape is read without more checks, and the reader keeps each
// column's last shape for that. Any other field is read by std::from_chars. A value text
// that is not a finite number ("nan", "inf") reads as kBadFlag, so that it never enters a
// sum or a range. One reader per file: the shapes are those of its columns.
class RowValueReader {
 public:
  RowValueReader();
  ~RowValueReader();
  RowValueReader(const RowValueReader&) = delete;
  RowValueReader& operator=(const RowValueReader&) = delete;

  // The nquan values of a row (line end removed): the suite's fixed layout of 11
  // characters a value, else values separated by blanks. kUnread when the row does not
  // hold exactly nquan numbers.
  RowForm ReadRow(std::string_view row, int nquan, double* values);

  // Only values[columns[k]] of such a row, for each of the `count` columns in turn; false
  // at the first that does not read.
  bool ReadColumns(std::string_view row, int nquan, const int* columns, int count, double* values);

  // One value text of column `column` (a field, or a token of a table), as ParseValueText
  // reads it, a text not longer than a field through the column's kept shape. A text
  // that is not a finite number reads as itself here, for the caller to judge.
  bool ReadText(std::string_view text, int column, double* value);

 private:
  // The kept shapes of at least `columns` columns.
  FieldShape* Shapes(int columns);
  FieldShape* Grow(int columns);
  std::vector<FieldShape> shapes_;
};

// Decodes one binary record of nquan little-endian 4-byte values: float32, or int32 for
// a column of calc id 85. A float that is not finite is `bad`.
void DecodeBinaryRow(const char* record, const VARIABLE* variables, int nquan, double* values);
double DecodeBinaryValue(const char* bytes, int calcId, double bad = kBadFlag);

// Encodes one value as the 4 bytes of a binary record (an int32 truncated towards zero,
// limited to the int32 range, for calc id 85; else a float32).
void EncodeBinaryValue(double value, int calcId, char* bytes);

// Appends the 11-character text of `value` for its variable to `row`.
void AppendValueText(std::string& row, int calcId, int unitId, double value);

}  // namespace castflow
