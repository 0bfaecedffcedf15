// VARIABLE_TABLE: the .cnv short variable names with their calculation ids, ordinals and
// unit ids, in the order the lookups search them.
#pragma once

struct VARIABLE_TABLE_ROW {
  char name[20];     // zero-terminated short name; empty in the end row
  int calcId;
  int ordinal;
  int units;         // unit id; -1 no unit; -2 the next two columns by unit system
  int metricUnits;   // 0 unless units is -2
  int englishUnits;  // 0 unless units is -2
};

namespace castflow {
constexpr int kVariableTableRows = 381;  // without the end row
}  // namespace castflow

// 381 rows and the end row, whose name is empty.
extern const VARIABLE_TABLE_ROW VARIABLE_TABLE[castflow::kVariableTableRows + 1];
