#include "tests/derive_module/derive_pages_fixture.h"

#include "platform/rigsetup/con_samples.h"

namespace castflow::test {

DerivePagesTest::DerivePagesTest() {
  module_ = new CDerive;
  derive_module::SetPagesBuiltHook([this](CDeriveFilePage& file, CDeriveDataPage& data) {
    file_ = &file;
    data_ = &data;
  });
  std::string error;
  con_ = (home_.root() / "cast.con").string();
  EXPECT_TRUE(WriteSampleConFile(con_, 8, &error)) << error;
}

DerivePagesTest::~DerivePagesTest() {
  derive_module::SetPagesBuiltHook(nullptr);
  module_->ExternalRelease();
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

std::string DerivePagesTest::WriteCnv(const std::string& relative, const CnvContent& content) {
  return home_.WriteFile(relative, CnvText(content)).string();
}

void DerivePagesTest::LoadSetup(const std::vector<std::string>& inputs,
                                const std::function<void(CDerivePsu&)>& adjust) {
  CDerive writer;
  writer.Setup().InstrumentPath = con_;
  writer.Setup().InputDir = home_.root().string();
  for (const std::string& name : inputs) writer.Setup().InputFileArray.Add(name);
  writer.Setup().OutputDir = Dir("out");
  if (adjust) adjust(writer.Setup());
  const std::string path = (home_.root() / "Derive.psa").string();
  EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
  EXPECT_EQ(module_->LoadProgramSetup(path.c_str(), TRUE), 1);
}

BOOL DerivePagesTest::RunSheet(std::function<void()> steps, BOOL autoStart) {
  WhenSheetUp(std::move(steps));
  return module_->Run(autoStart, FALSE, FALSE);
}

}  // namespace castflow::test
