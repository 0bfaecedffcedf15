#include "tests/tabledump_module/small_cast.h"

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

}  // namespace castflow::test
