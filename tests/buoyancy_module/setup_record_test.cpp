// The module's program setup record: defaults, copy and comparison, the .psa form written
// and read back, refused elements, and the .psu form.
#include <gtest/gtest.h>

#include "modules/Buoyancy/buoyancy_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/psa_text.h"
#include "tests/support/psu_builder.h"
#include "tests/support/setup_record_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Every field leaves its default, including BuoyancyFreq2, which goes from 1 to 0, so a field that
// is not copied, written or read cannot pass unnoticed.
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

class BuoyancySetupRecordTest : public SetupRecordTest<CBuoyancy> {
 protected:
  std::filesystem::path WriteCustomised() { return WriteChanged("b.psa", Customise); }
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
  // One sum covers the three flags that start at 0; only BuoyancyFreq2 starts at 1, so a new setup
  // already has one output chosen.
  EXPECT_EQ(setup.StabilityE_1 + setup.StabilityE_2 + setup.BuoyancyFreq1, 0);
  EXPECT_EQ(setup.BuoyancyFreq2, 1);
  CBuoyancyPsu changed;
  Customise(changed);
  EXPECT_NE(changed, setup);
  CBuoyancyPsu copy;
  copy = changed;
  EXPECT_EQ(copy, changed);
  // Comparison of doubles is exact: a difference of 0.0000001 already makes the records unequal.
  copy.WindowSize = 2.5000001;
  EXPECT_NE(copy, changed);
  changed.ClearDataSetup();
  EXPECT_EQ(changed, setup);
}

TEST_F(BuoyancySetupRecordTest, PsaWrittenAndReadBack) {
  std::filesystem::path path;
  // A fatal failure inside a helper only leaves that helper. The macro ends the test as well,
  // before an unusable path is read.
  ASSERT_NO_FATAL_FAILURE(path = WriteCustomised());
  ASSERT_NO_FATAL_FAILURE(ExpectInOrder(ReadWholeFile(path), {"<BuoyancyVariable", "<Latitude value=\"-12.5\"",
                                                              "<Gravity", "<WindowSize value=\"2.5\"", "<StabilityE_1",
                                                              "<StabilityE_2", "<BuoyancyFreq1", "<BuoyancyFreq2"}));
  CBuoyancy reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  CBuoyancyPsu expected;
  Customise(expected);
  EXPECT_EQ(reader.Setup(), expected);
}

TEST_F(BuoyancySetupRecordTest, RefusedElementsTakeTheirDefaults) {
  std::filesystem::path path;
  ASSERT_NO_FATAL_FAILURE(path = WriteCustomised());
  // The values are damaged in another order than the box lists them: the message follows the order
  // of the elements in the record, Latitude first.
  ReplaceInFile(path, "<WindowSize value=\"2.5\"", "<WindowSize value=\"0\"");
  ReplaceInFile(path, "<Gravity value=\"9.81\"", "<Gravity value=\"0\"");
  ReplaceInFile(path, "<Latitude value=\"-12.5\"", "<Latitude value=\"nan\"");
  boxes_.ExpectContaining("Program Setup File Serialization Error",
                          "Missing or bad elements:\n\nLatitude, Gravity, WindowSize.");
  CBuoyancy reader;
  // Refused elements do not make the load fail. Each takes its default while the rest stay as
  // read, which StabilityE_2 shows: it is 1 here, and its default is 0.
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup().Latitude, 30.0);
  EXPECT_EQ(reader.Setup().Gravity, 9.79324);
  EXPECT_EQ(reader.Setup().WindowSize, 10.0);
  EXPECT_EQ(reader.Setup().StabilityE_2, 1);
}

// Old .psu files, written byte by byte: the base part, a version int, the ranged int,
// three doubles and four ints.
TEST_F(BuoyancySetupRecordTest, OldPsuFormWithRefusedValuesAsDefaults) {
  // The order of the calls is the order of the bytes, so it has to match what Serialize reads.
  // Only gravity and window vary, since the second file needs bad values for just these two.
  auto build = [](double gravity, double window) {
    PsuBuilder psu;
    psu.Int(1).String("Buoyancy").String("/data/in").Strings({"a.cnv"}).String("/data/out").String("_n").String("")
        .Int(0);
    psu.Int(1).Int(1).Int(0).Int(1).Int(0);  // BuoyancyVariable: value, low, high, initialValue
    // Neighbouring flags differ, so a reader that skipped or swapped one would give a wrong value
    // in the checks below.
    psu.Double(-12.5).Double(gravity).Double(window).Int(1).Int(0).Int(1).Int(0);
    return psu.Bytes();
  };
  CArchive in(build(9.81, 2.5), "old.psu");
  CBuoyancyPsu loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded.InputDir, "/data/in");
  EXPECT_EQ(loaded.NameAppend, "_n");
  EXPECT_EQ(loaded.BuoyancyVariable, CRangedInt(1, 0, 1, 0));
  EXPECT_EQ(loaded.Latitude, -12.5);
  EXPECT_EQ(loaded.Gravity, 9.81);
  EXPECT_EQ(loaded.WindowSize, 2.5);
  EXPECT_EQ(loaded.StabilityE_1, 1);
  EXPECT_EQ(loaded.StabilityE_2, 0);
  EXPECT_EQ(loaded.BuoyancyFreq1, 1);
  EXPECT_EQ(loaded.BuoyancyFreq2, 0);

  // Values the page would refuse take their defaults, silently.
  CArchive refused(build(0.0, 0.0), "old.psu");
  // Loads into the record that already holds 9.81 and 2.5, so the checks tell a default that was
  // really set from an old value left in place.
  loaded.Serialize(refused);
  EXPECT_EQ(loaded.Gravity, 9.79324);
  EXPECT_EQ(loaded.WindowSize, 10.0);
}

}  // namespace
}  // namespace castflow::test
