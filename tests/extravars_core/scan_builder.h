// A scan of named .cnv columns for the formula tests: the columns by short name, their
// values, and the roles the engine would give them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engines/ExtraVarsCore/scan_quantities.h"

namespace castflow::test {

struct ScanBuilder {
  std::vector<VARIABLE> columns;
  std::vector<double> values;
  derive::InputFacts facts;

  // Adds a column by its short name (metric names) with its value.
  ScanBuilder& Add(const char* name, double value) {
    VARIABLE v{};
    std::strncpy(v.name, name, sizeof v.name - 1);
    if (GetVariableIDFromName(&v, 0) == 0) ADD_FAILURE() << "unknown name " << name;
    columns.push_back(v);
    values.push_back(value);
    return *this;
  }
  // Fixes the roles; the returned quantities hold pointers into this builder.
  derive::ScanQuantities Build() {
    facts.columns = columns.data();
    facts.roles = derive::ColumnRoles();
    for (std::size_t i = 0; i < columns.size(); ++i) AssignColumnRole(facts.roles, static_cast<int>(i), columns[i]);
    derive::ScanQuantities q(facts);
    q.Set(values.data());
    return q;
  }
};

inline derive::DerivedVariable Var(int calcId, int ordinal, int unitId) {
  derive::DerivedVariable v;
  v.calcId = calcId;
  v.ordinal = ordinal;
  v.unitId = unitId;
  return v;
}

}  // namespace castflow::test
