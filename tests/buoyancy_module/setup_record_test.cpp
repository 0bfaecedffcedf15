// The module's program setup record: defaults, copy and comparison, the .psa form written
// and read back, refused elements, and the .psu form.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "modules/Buoyancy/buoyancy_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

void Customise(CBuoyancyPsu& s) {
  s.BuoyancyVariable.value = BUOYANCY_USE_GRAVITY;
  s.Latitude = -12.5;
  s.Gravity = 9.81;
  s.WindowSize = 2.5;
  s.StabilityE_1 = 1;
  s.StabilityE_2 = 1;
  s.BuoyancyFreq1 = 1;
  s.BuoyancyFreq2 = 0;
}

class BuoyancySetupRecordTest : public ::testing::Test {
 protected:
  TempHome home_;
  MessageBoxScript boxes_;
};

TEST_F(BuoyancySetupRecordTest, IdentityDefaultsCopyAndComparison) {
  CBuoyancyPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 4);
  EXPECT_EQ(setup.GetDefaultFileName(), "Buoyancy.psa");
  EXPECT_EQ(setup.GetRootName(), "Buoyancy");
  EXPECT_EQ(setup.BuoyancyVariable, CRangedInt(0, 0, 1, 0));
  EXPECT_EQ(setup.Latitude, 30.0);
  EXPECT_EQ(setup.Gravity, 9.79324);
  EXPECT_EQ(setup.WindowSize, 10.0);
  EXPECT_EQ(setup.StabilityE_1 + setup.StabilityE_2 + setup.BuoyancyFreq1, 0);
  EXPECT_EQ(setup.BuoyancyFreq2, 1);
  CBuoyancyPsu changed;
  Customise(changed);
  EXPECT_NE(changed, setup);
  CBuoyancyPsu copy;
  copy = changed;
  EXPECT_EQ(copy, changed);
  copy.WindowSize = 2.5000001;
  EXPECT_NE(copy, changed);
  changed.ClearDataSetup();
  EXPECT_EQ(changed, setup);
}

TEST_F(BuoyancySetupRecordTest, PsaWrittenAndReadBack) {
  CBuoyancy writer;
  Customise(writer.Setup());
  const std::filesystem::path path = home_.root() / "b.psa";
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  const std::string text = ReadWholeFile(path);
  const char* order[] = {"<BuoyancyVariable", "<Latitude value=\"-12.5\"", "<Gravity", "<WindowSize value=\"2.5\"",
                         "<StabilityE_1",     "<StabilityE_2",           "<BuoyancyFreq1", "<BuoyancyFreq2"};
  std::size_t at = 0;
  for (const char* element : order) {
    const std::size_t next = text.find(element);
    ASSERT_NE(next, std::string::npos) << element;
    EXPECT_GT(next, at) << element;
    at = next;
  }
  CBuoyancy reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), writer.Setup());
}

TEST_F(BuoyancySetupRecordTest, RefusedElementsTakeTheirDefaults) {
  CBuoyancy writer;
  Customise(writer.Setup());
  const std::filesystem::path path = home_.root() / "b.psa";
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  std::string text = ReadWholeFile(path);
  text = std::regex_replace(text, std::regex("<WindowSize value=\"2.5\""), "<WindowSize value=\"0\"");
  text = std::regex_replace(text, std::regex("<Gravity value=\"9.81\""), "<Gravity value=\"0\"");
  text = std::regex_replace(text, std::regex("<Latitude value=\"-12.5\""), "<Latitude value=\"nan\"");
  std::ofstream(path, std::ios::binary) << text;
  boxes_.ExpectContaining("Program Setup File Serialization Error",
                          "Missing or bad elements:\n\nLatitude, Gravity, WindowSize.");
  CBuoyancy reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup().Latitude, 30.0);
  EXPECT_EQ(reader.Setup().Gravity, 9.79324);
  EXPECT_EQ(reader.Setup().WindowSize, 10.0);
  EXPECT_EQ(reader.Setup().StabilityE_2, 1);
}

TEST_F(BuoyancySetupRecordTest, PsuFormWithRefusedValuesAsDefaults) {
  CBuoyancyPsu stored;
  Customise(stored);
  CArchive out;
  stored.Serialize(out);
  CArchive in(out.TakeBytes(), "old.psu");
  CBuoyancyPsu loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded, stored);

  stored.WindowSize = -1;
  stored.Gravity = 0;
  CArchive out2;
  stored.Serialize(out2);
  CArchive in2(out2.TakeBytes(), "old.psu");
  loaded.Serialize(in2);
  EXPECT_EQ(loaded.WindowSize, 10.0);
  EXPECT_EQ(loaded.Gravity, 9.79324);
  EXPECT_EQ(loaded.Latitude, -12.5);
}

}  // namespace
}  // namespace castflow::test
