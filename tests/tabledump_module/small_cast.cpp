/*
 * Builds the tests' data in code: SmallCast fills rows by column name and has CnvText turn them
 * into file text, while ThreeVariables replaces a setup's variables and their select flags
 * together.
 */
#include "tests/tabledump_module/small_cast.h"

#include <memory>

#include "modules/TableDump/table_dump_psu.h"
#include "platform/quantity/calc.h"
#include "tests/support/cnv_fixture.h"

namespace castflow::test {

std::string SmallCast(const std::vector<std::string>& columns) {
  CnvContent content;
  for (const std::string& name : columns) content.columns.push_back({name, name + " column"});
  for (int scan = 0; scan < 3; ++scan) {
    std::vector<double> row;
    for (const std::string& name : columns) row.push_back(name == "flag" ? 0.0 : 1.0 + scan);
    content.rows.push_back(row);
  }
  return CnvText(content);
}

void ThreeVariables(CTableDumpPsu& setup) {
  Empty(setup.CalcArray);
  for (auto [id, unit] : {std::pair{65, 3}, std::pair{81, 6}, std::pair{20, -1}}) {
    auto calc = std::make_unique<CCalc>(id);
    calc->SetUnitID(unit);
    setup.CalcArray.Add(std::move(calc));
  }
  // One flag for each variable above, in the same order, so the lengths must match.
  setup.SelectArray = {1, 0, 1};
}

}  // namespace castflow::test
