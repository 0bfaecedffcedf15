/*
 * Builds the data the page tests run on: a configuration file made once per test, casts with plain
 * constant values, and a .psa that joins the two. LoadSetup applies the caller's changes last, so
 * they can override the configuration path.
 */
#include "tests/derive_module/derive_pages_fixture.h"

#include "platform/rigsetup/con_samples.h"

namespace castflow::test {

DerivePagesTest::DerivePagesTest() {
  std::string error;
  con_ = (home_.root() / "cast.con").string();
  EXPECT_TRUE(WriteSampleConFile(con_, 8, &error)) << error;
}

CnvContent DerivePagesTest::Cast(std::initializer_list<const char*> columns, int scans, const std::string& interval) {
  CnvContent c;
  for (const char* name : columns) c.columns.push_back({name, std::string(name) + " long"});
  c.interval = interval;
  for (int i = 0; i < scans; ++i) {
    std::vector<double> row;
    for (const CnvColumn& col : c.columns) {
      if (col.name == "prDM") row.push_back(2.0 * i);
      else if (col.name[0] == 't') row.push_back(10.0);
      else if (col.name[0] == 'c') row.push_back(3.5);
      else if (col.name == "sal00") row.push_back(35.0);
      else row.push_back(0.0);
    }
    c.rows.push_back(row);
  }
  return c;
}

void DerivePagesTest::LoadSetup(const std::vector<std::string>& inputs,
                                const std::function<void(CDerivePsu&)>& adjust) {
  WriteSetup("Derive.psa", home_.root().string(), inputs, Dir("out"), [&](CDerivePsu& s) {
    s.InstrumentPath = con_;
    if (adjust) adjust(s);
  });
}

}  // namespace castflow::test
