// Bounds a stored calc array must keep; beyond them a file is damaged, not large.
#pragma once

namespace castflow {

constexpr int kMaxStoredCalcs = 1024;
constexpr int kMaxStoredOrdinal = 1000;

// A calculation id that names a variable.
bool IsStoredCalcId(int calcId);

}  // namespace castflow
