/*
 * Builds small bottle files and setups for the page tests. The constructor writes the sample
 * configuration first, because WriteSetup puts its path into each setup; WriteRos turns the rows
 * of BottleFile into text on disk.
 */
#include "tests/bottletally_module/pages_fixture.h"

#include "platform/rigsetup/con_samples.h"

namespace castflow::test {

std::vector<std::string> UsualColumns() { return {"prDM", "t090C", "c0S/m", "sal00", "nbf", "flag"}; }

CnvContent BottleFile(const std::vector<std::string>& names) {
  CnvContent content;
  for (const std::string& name : names) content.columns.push_back({name, "a column"});
  for (int scan = 0; scan < 4; ++scan) {
    std::vector<double> row;
    // The integer division gives scans 0 and 1 bottle 1, and scans 2 and 3 bottle 2.
    for (const std::string& name : names)
      row.push_back(name == "nbf" ? 1 + scan / 2 : name == "flag" ? 0.0 : 10.0 + scan);
    content.rows.push_back(row);
  }
  return content;
}

BottleTallyPagesTest::BottleTallyPagesTest() {
  con_ = (home_.root() / "deck.con").string();
  std::string error;
  EXPECT_TRUE(WriteSampleConFile(con_, 8, &error)) << error;
}

std::string BottleTallyPagesTest::WriteRos(const std::string& relative, const std::vector<std::string>& names) {
  return WriteCnv(relative, CnvText(BottleFile(names)));
}

std::string BottleTallyPagesTest::WriteSetup(const std::string& relative, const std::string& inputDir,
                                             const std::vector<std::string>& inputs,
                                             const std::function<void(CBottleTallyPsu&)>& adjust) {
  return BottleTallyPages::WriteSetup(relative, inputDir, inputs, inputDir, [&](CBottleTallyPsu& s) {
    s.InstrumentPath = con_;
    // Runs after the configuration path is set, so a test can replace that path too; an empty
    // function is skipped.
    if (adjust) adjust(s);
  });
}

}  // namespace castflow::test
