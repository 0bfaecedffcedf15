#include "tests/bottletally_module/pages_fixture.h"

#include "platform/rigsetup/con_samples.h"

namespace castflow::test {

std::vector<std::string> UsualColumns() { return {"prDM", "t090C", "c0S/m", "sal00", "nbf", "flag"}; }

CnvContent BottleFile(const std::vector<std::string>& names) {
  CnvContent content;
  for (const std::string& name : names) content.columns.push_back({name, "a column"});
  for (int scan = 0; scan < 4; ++scan) {
    std::vector<double> row;
    for (const std::string& name : names)
      row.push_back(name == "nbf" ? 1 + scan / 2 : name == "flag" ? 0.0 : 10.0 + scan);
    content.rows.push_back(row);
  }
  return content;
}

BottleTallyPagesTest::BottleTallyPagesTest() {
  module_ = new CBottleTally;
  bottletally_module::SetPagesBuiltHook([this](CBottleTallyFilePage& file, CBottleTallyDataPage& data) {
    file_ = &file;
    data_ = &data;
  });
  con_ = (home_.root() / "deck.con").string();
  std::string error;
  EXPECT_TRUE(WriteSampleConFile(con_, 8, &error)) << error;
}

BottleTallyPagesTest::~BottleTallyPagesTest() {
  bottletally_module::SetPagesBuiltHook(nullptr);
  module_->ExternalRelease();
}

std::string BottleTallyPagesTest::WriteRos(const std::string& relative, const std::vector<std::string>& names) {
  return home_.WriteFile(relative, CnvText(BottleFile(names))).string();
}

std::string BottleTallyPagesTest::WriteSetup(const std::string& relative, const std::string& inputDir,
                                             const std::vector<std::string>& inputs,
                                             const std::function<void(CBottleTallyPsu&)>& adjust) {
  CBottleTally writer;
  writer.Setup().InstrumentPath = con_;
  writer.Setup().InputDir = inputDir;
  for (const std::string& name : inputs) writer.Setup().InputFileArray.Add(name);
  writer.Setup().OutputDir = inputDir;
  if (adjust) adjust(writer.Setup());
  const std::filesystem::path path = home_.root() / relative;
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
  EXPECT_EQ(module_->LoadProgramSetup(path.c_str(), TRUE), 1);
  return path.string();
}

BOOL BottleTallyPagesTest::RunSheet(std::function<void()> steps, BOOL autoStart) {
  WhenSheetUp(std::move(steps));
  return module_->Run(autoStart, FALSE, FALSE);
}

}  // namespace castflow::test
