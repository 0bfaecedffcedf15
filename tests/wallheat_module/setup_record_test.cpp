// The module's program setup record: defaults, copy and comparison, the .psa form written
// and read back, damaged or refused elements, and the .psu form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "modules/WallHeat/wall_heat_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/psa_text.h"
#include "tests/support/setup_record_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Checks the setup record by itself and through its two stored forms. Customise fills a record
// with values that mostly differ from the defaults, index 0 being the primary sensor and 1 the
// secondary. For the .psa form the record goes through a module into a text file, which may be
// damaged on the way, and is read by a fresh module. For the .psu form it goes through an archive
// in memory.
void Customise(CWallHeat_Psu& s) {
  s.Correct[0] = 0;
  s.TempSensor[0] = 1;
  s.Alpha[0] = 0.0;
  s.Tau[0] = 0.5;
  s.Correct[1] = 1;
  s.TempSensor[1] = 0;
  // The test of refused elements finds what it damages by the printed values 0.5, 1 and 0.042, so
  // a change here must be repeated there.
  s.Alpha[1] = 0.042;
  s.Tau[1] = 9.25;
}

using WallHeatSetupRecordTest = SetupRecordTest<CWallHeat>;

TEST_F(WallHeatSetupRecordTest, IdentityDefaultsResetCopyAndComparison) {
  CWallHeat_Psu setup;
  EXPECT_EQ(setup.GetModuleID(), 5);
  EXPECT_EQ(setup.GetDefaultFileName(), "WallHeat.psa");
  EXPECT_EQ(setup.GetRootName(), "Wall_Heat");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(setup.Correct[i], 1);
    EXPECT_EQ(setup.TempSensor[i], i);
    EXPECT_EQ(setup.Alpha[i], 0.03);
    EXPECT_EQ(setup.Tau[i], 7.0);
  }
  CWallHeat_Psu changed;
  Customise(changed);
  EXPECT_NE(changed, setup);
  CWallHeat_Psu copy;
  copy = changed;
  EXPECT_EQ(copy, changed);
  // A difference of 0.0000001 already makes the records unequal.
  copy.Tau[1] = 9.2500001;
  EXPECT_NE(copy, changed);
  // Resetting one sensor switches its correction off, while a new record has it on. Only
  // ClearDataSetup brings Correct back to 1.
  changed.ResetSensor(1);
  EXPECT_EQ(changed.Correct[1], 0);
  EXPECT_EQ(changed.TempSensor[1], 1);
  EXPECT_EQ(changed.Alpha[1], 0.03);
  EXPECT_EQ(changed.Tau[1], 7.0);
  changed.ClearDataSetup();
  EXPECT_EQ(changed, setup);
}

TEST_F(WallHeatSetupRecordTest, PsaWrittenAndReadBack) {
  CWallHeat writer;
  Customise(writer.Setup());
  const std::filesystem::path path = home_.root() / "heat.psa";
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  const std::string text = ReadWholeFile(path);
  EXPECT_LT(text.find("<Primary>"), text.find("<Secondary>"));
  EXPECT_NE(text.find("<TA_TimeConstant value=\"9.25\""), std::string::npos) << text;
  CWallHeat reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), writer.Setup());
}

TEST_F(WallHeatSetupRecordTest, RefusedAndMissingElementsTakeDefaults) {
  std::filesystem::path path;
  // The macro ends the test if the helper fails fatally; path is declared outside because it is
  // needed afterwards.
  ASSERT_NO_FATAL_FAILURE(path = WriteChanged("heat.psa", Customise));
  // Primary: a negative 1/beta and a temperature sensor 2; secondary: alpha not finite.
  ReplaceInFile(path, "<TA_TimeConstant value=\"0.5\"", "<TA_TimeConstant value=\"-1\"");
  ReplaceInFile(path, "<TempSensor value=\"1\"", "<TempSensor value=\"2\"");
  ReplaceInFile(path, "<TA_Amplitude value=\"0.042\"", "<TA_Amplitude value=\"nan\"");
  // Elements are listed by name without their sensor: the first two are the primary's, the last
  // the secondary's.
  boxes_.ExpectContaining("Program Setup File Serialization Error",
                          "Missing or bad elements:\n\nTempSensor, TA_TimeConstant, TA_Amplitude.");
  CWallHeat reader;
  // Refused elements are reported in the box, but the read still succeeds.
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  const CWallHeat_Psu& s = reader.Setup();
  EXPECT_EQ(s.TempSensor[0], 0);
  EXPECT_EQ(s.Tau[0], 7.0);
  EXPECT_EQ(s.Alpha[0], 0.0);  // alpha 0 is accepted
  EXPECT_EQ(s.Alpha[1], 0.03);
  EXPECT_EQ(s.Tau[1], 9.25);

  // A missing sensor element keeps the sensor's values.
  ReplaceInFile(path, "<Secondary>[\\s\\S]*</Secondary>", "");
  // The primary's refused values are still in the file, so only the end of the list is matched.
  boxes_.ExpectContaining("Program Setup File Serialization Error", "Secondary.");
  CWallHeat second;
  // 0.5 is neither the default 0.03 nor the customised 0.042, so finding it afterwards proves that
  // it was kept.
  second.Setup().Alpha[1] = 0.5;
  ASSERT_TRUE(second.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(second.Setup().Alpha[1], 0.5);
}

TEST_F(WallHeatSetupRecordTest, PsuFormWithRefusedValuesAsDefaults) {
  CWallHeat_Psu stored;
  Customise(stored);
  stored.Alpha[1] = -2.0;
  stored.TempSensor[0] = 7;
  CArchive out;
  stored.Serialize(out);
  // The same Serialize writes to an archive made empty and reads from one made with bytes.
  CArchive in(out.TakeBytes(), "old.psu");
  CWallHeat_Psu loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded.Correct[0], 0);
  // The 7 comes back as 0 and the alpha of -2 as 0.03, while the values stored around them arrive
  // unchanged.
  EXPECT_EQ(loaded.TempSensor[0], 0);
  EXPECT_EQ(loaded.Tau[0], 0.5);
  EXPECT_EQ(loaded.Alpha[1], 0.03);
  EXPECT_EQ(loaded.Tau[1], 9.25);
}

}  // namespace
}  // namespace castflow::test
