// Value texts and binary values of .cnv data rows, without locale and without copies.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/cnv/cnv_format.h"
#include "framework/variables/variable_functions.h"

namespace castflow {

// Reads one value text, blanks around it allowed: the double std::from_chars gives for
// it (a '+' in front allowed), the common texts without from_chars. False when it is not
// one number.
bool ParseValueText(std::string_view text, double* value);

// Reads one value of a data row: as ParseValueText, except that a text that is not a
// finite number ("nan", "inf") is `bad`, so that it never enters a sum or a range.
bool ParseRowValue(std::string_view text, double* value, double bad = kBadFlag);

// What the fields of each column of one file looked like last. The readers of fixed-width
// rows read a field laid out like the one above it without more checks; a reader of one
// file's rows keeps its own layouts (the functions without them share one set per thread).
struct FieldShapeTable;
class FixedWidthLayouts {
 public:
  FixedWidthLayouts();
  ~FixedWidthLayouts();
  FixedWidthLayouts(const FixedWidthLayouts&) = delete;
  FixedWidthLayouts& operator=(const FixedWidthLayouts&) = delete;

  // The layouts of nquan columns.
  FieldShapeTable* For(int nquan) { return nquan <= count_ ? table_.get() : Grow(nquan); }
  // The same when they are held already, else null.
  FieldShapeTable* Held(int nquan) const { return nquan <= count_ ? table_.get() : nullptr; }

 private:
  FieldShapeTable* Grow(int nquan);
  std::unique_ptr<FieldShapeTable> table_;
  int count_ = 0;
};

// Reads an ASCII row of the suite's fixed layout, 11 characters a value. False when the
// row is of another length or a value does not read.
bool ParseFixedWidthRow(std::string_view row, int nquan, double* values);
bool ParseFixedWidthRow(std::string_view row, int nquan, double* values, FixedWidthLayouts& layouts);

// Reads the value text of column `column` (of `ncolumns`) of a table, as ParseValueText
// does; a text no longer than a field goes through the column's kept layout.
bool ParseColumnValueText(std::string_view text, int column, int ncolumns, FixedWidthLayouts& layouts,
                          double* value);

// Reads the `nquan` values of one ASCII row (line end removed). Rows written by the suite
// are 11 characters a value; other rows are read as values separated by blanks.
// False when the row does not hold exactly nquan numbers.
bool ParseAsciiRow(std::string_view row, int nquan, double* values);

// Reads only value `column` of an ASCII row of `nquan` values.
bool ParseAsciiValue(std::string_view row, int nquan, int column, double* value);
bool ParseAsciiValue(std::string_view row, int nquan, int column, double* value, FixedWidthLayouts& layouts);
// Reads value columns[k] of the row into values[columns[k]], for each of the `count`
// columns in turn; false at the first that does not read.
bool ParseAsciiValues(std::string_view row, int nquan, const int* columns, int count, double* values,
                      FixedWidthLayouts& layouts);

// Decodes one binary record of nquan little-endian 4-byte values: float32, or int32 for
// a column of calc id 85. A float that is not finite is `bad`, as in ParseRowValue.
void DecodeBinaryRow(const char* record, const VARIABLE* variables, int nquan, double* values);
double DecodeBinaryValue(const char* bytes, int calcId, double bad = kBadFlag);

// Encodes one value as the 4 bytes of a binary record (an int32 truncated towards zero,
// limited to the int32 range, for calc id 85; else a float32).
void EncodeBinaryValue(double value, int calcId, char* bytes);

// Appends the 11-character text of `value` for its variable to `row`.
void AppendValueText(std::string& row, int calcId, int unitId, double value);

}  // namespace castflow
