// The most data columns a .cnv or .ros header may give. Far beyond any instrument, it keeps
// a damaged or hostile count from costing the pages and engines time and memory: every
// reader refuses a larger "# nquan" before it does any work for the columns.
#pragma once

namespace castflow {

constexpr int kMaxColumns = 100000;

// Why the header checks refuse a larger count, or more column name lines.
inline constexpr char kTooManyColumnsError[] = "Header entry 'nquan' exceeds the limit of 100000 columns";
inline constexpr char kTooManyNamesError[] = "Header entries 'name' exceed the limit of 100000 columns";

}  // namespace castflow
