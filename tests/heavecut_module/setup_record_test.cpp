// The module's program setup record: defaults, copy and comparison, the .psa form written
// and read back, a .psa from before the soak settings, refused elements, and the .psu
// form.
#include <gtest/gtest.h>

#include "modules/HeaveCut/heave_cut_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/psa_text.h"
#include "tests/support/psu_builder.h"
#include "tests/support/setup_record_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Each value differs from its default, so a field that is not written, read or copied shows up in
// a comparison. The soak depths still keep their order, 3 below 8 below 16. The tests below search
// the written file for some of these numbers, so a change here must be made there too.
void Customise(CHeaveCutPsu& s) {
  s.MinVelocityType.value = MIN_VELOCITY_PERCENT_OF_MEAN;
  s.MinCTD_Velocity = 0.1;
  s.TimeWindowSize = 120;
  s.PercentMeanSpeed = 35;
  s.SurfaceSoakDepth = 8;
  s.SurfaceSoakDepthMin = 3;
  s.SurfaceSoakDepthMax = 16;
  s.RemoveSurfaceSoak = 0;
  s.UseDeckPressure = 0;
  s.ExcludeMarkedBad = 0;
}

class HeaveCutSetupRecordTest : public SetupRecordTest<CHeaveCut> {
 protected:
  // Gives the path of a fresh file holding the customised setup, which the tests then edit as text
  // to make incomplete or bad files.
  std::filesystem::path WriteCustomised() { return WriteChanged("h.psa", Customise); }
};

TEST_F(HeaveCutSetupRecordTest, IdentityDefaultsCopyAndComparison) {
  CHeaveCutPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 10);
  EXPECT_EQ(setup.GetDefaultFileName(), "HeaveCut.psa");
  EXPECT_EQ(setup.GetRootName(), "Heave_Cut");
  EXPECT_EQ(setup.MinVelocityType, CRangedInt(0, 0, 1, 0));
  EXPECT_EQ(setup.MinCTD_Velocity, 0.25);
  EXPECT_EQ(setup.TimeWindowSize, 300.0);
  EXPECT_EQ(setup.PercentMeanSpeed, 20.0);
  EXPECT_EQ(setup.SurfaceSoakDepth, 10.0);
  EXPECT_EQ(setup.SurfaceSoakDepthMin, 5.0);
  EXPECT_EQ(setup.SurfaceSoakDepthMax, 20.0);
  // With flags of 0 or 1, the sum is 3 only when all three are on.
  EXPECT_EQ(setup.RemoveSurfaceSoak + setup.UseDeckPressure + setup.ExcludeMarkedBad, 3);
  CHeaveCutPsu changed;
  Customise(changed);
  EXPECT_NE(changed, setup);
  CHeaveCutPsu copy;
  copy = changed;
  EXPECT_EQ(copy, changed);
  // The comparison is exact: a difference of 0.0000001 already makes two setups unequal.
  copy.SurfaceSoakDepthMax = 16.0000001;
  EXPECT_NE(copy, changed);
  // Clearing has to bring every customised field back to what a newly built setup holds.
  changed.ClearDataSetup();
  EXPECT_EQ(changed, setup);
}

TEST_F(HeaveCutSetupRecordTest, PsaWrittenAndReadBackInOrder) {
  const auto path = WriteCustomised();
  // The space after SurfaceSoakDepth keeps that entry from matching SurfaceSoakDepthMin or
  // SurfaceSoakDepthMax, whose names begin alike. The outer macro is needed because a fatal
  // failure inside a helper returns from the helper only.
  ASSERT_NO_FATAL_FAILURE(ExpectInOrder(ReadWholeFile(path), {"<MinVelocityType", "<MinCTD_Velocity", "<TimeWindowSize",
                                                              "<PercentMeanSpeed", "<ExcludeMarkedBad",
                                                              "<RemoveSurfaceSoak", "<UseDeckPressure",
                                                              "<SurfaceSoakDepth ", "<SurfaceSoakDepthMin",
                                                              "<SurfaceSoakDepthMax"}));
  CHeaveCut reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  // The expected setup also comes from a whole module, so the fields Customise leaves alone start
  // out the same on both sides.
  CHeaveCut expected;
  Customise(expected.Setup());
  EXPECT_EQ(reader.Setup(), expected.Setup());
}

TEST_F(HeaveCutSetupRecordTest, PsaWithoutSoakElementsReadsWithoutError) {
  const auto path = WriteCustomised();
  // The pattern wants the value attribute right after the name, so removing SurfaceSoakDepth does
  // not take the minimum or maximum with it.
  for (const char* name :
       {"RemoveSurfaceSoak", "UseDeckPressure", "SurfaceSoakDepth", "SurfaceSoakDepthMin", "SurfaceSoakDepthMax"})
    ReplaceInFile(path, std::string("<") + name + " value=\"[^\"]*\"\\s*/>", "");
  // Proves the elements are really gone. The holder below is given the same soak values the file
  // had, so its checks would pass even if they had been read from the file.
  ASSERT_EQ(ReadWholeFile(path).find("Soak"), std::string::npos);
  CHeaveCut reader;  // no box expected
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  const CHeaveCutPsu& s = reader.Setup();
  // 35 comes from the file and shows that the rest was read; the soak values after it are those
  // the new module started with.
  EXPECT_EQ(s.PercentMeanSpeed, 35.0);
  EXPECT_EQ(s.RemoveSurfaceSoak, 1);
  EXPECT_EQ(s.UseDeckPressure, 1);
  EXPECT_EQ(s.SurfaceSoakDepth, 10.0);
  EXPECT_EQ(s.SurfaceSoakDepthMin, 5.0);
  EXPECT_EQ(s.SurfaceSoakDepthMax, 20.0);

  // Read over a setup that holds other soak settings: the absent elements keep them.
  CHeaveCut holder;
  holder.Setup().RemoveSurfaceSoak = 0;
  holder.Setup().SurfaceSoakDepth = 8;
  holder.Setup().SurfaceSoakDepthMin = 3;
  holder.Setup().SurfaceSoakDepthMax = 16;
  ASSERT_TRUE(holder.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(holder.Setup().PercentMeanSpeed, 35.0);
  EXPECT_EQ(holder.Setup().RemoveSurfaceSoak, 0);
  EXPECT_EQ(holder.Setup().SurfaceSoakDepth, 8.0);
  EXPECT_EQ(holder.Setup().SurfaceSoakDepthMin, 3.0);
  EXPECT_EQ(holder.Setup().SurfaceSoakDepthMax, 16.0);
}

TEST_F(HeaveCutSetupRecordTest, RefusedElementsTakeTheirDefaults) {
  const auto path = WriteCustomised();
  ReplaceInFile(path, "<TimeWindowSize value=\"120\"", "<TimeWindowSize value=\"0\"");
  ReplaceInFile(path, "<PercentMeanSpeed value=\"35\"", "<PercentMeanSpeed value=\"-4\"");
  // 30 is a valid number by itself but not below the depth of 8, so it is refused for its relation
  // to another element.
  ReplaceInFile(path, "<SurfaceSoakDepthMin value=\"3\"", "<SurfaceSoakDepthMin value=\"30\"");
  // One box names all three elements, and the read below still succeeds.
  boxes_.ExpectContaining("Program Setup File Serialization Error",
                          "Missing or bad elements:\n\nTimeWindowSize, PercentMeanSpeed, SurfaceSoakDepthMin.");
  CHeaveCut reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  const CHeaveCutPsu& s = reader.Setup();
  EXPECT_EQ(s.TimeWindowSize, 300.0);
  EXPECT_EQ(s.PercentMeanSpeed, 20.0);
  // Only the refused minimum changes: 8 and 16 stay as read, and the default of 5 still fits
  // between the limits, below 8.
  EXPECT_EQ(s.SurfaceSoakDepth, 8.0);
  EXPECT_EQ(s.SurfaceSoakDepthMin, 5.0);
  EXPECT_EQ(s.SurfaceSoakDepthMax, 16.0);
}

// An old .psu, written byte by byte: the base part, a version int, the ranged int, three
// doubles and ExcludeMarkedBad; no soak settings.
TEST_F(HeaveCutSetupRecordTest, OldPsuHoldsNoSoakSettings) {
  PsuBuilder psu;
  // The values carry no names, so their order and types alone tell the reader what they are; one
  // left out would shift all that follow.
  psu.Int(1).String("Heave Cut").String("/data/in").Strings({"a.cnv"}).String("/data/out").String("").String("")
      .Int(0);
  // The first 1 is the version; the ranged int is the four after it, value 1 in the range 0 to 1
  // with initial value 0.
  psu.Int(1).Int(1).Int(0).Int(1).Int(0);  // MinVelocityType: value, low, high, initialValue
  // Minimum velocity 0.1, a time window of 0 that must be refused, percent 35, then
  // ExcludeMarkedBad off.
  psu.Double(0.1).Double(0.0).Double(35.0).Int(0);
  CArchive in(psu.Bytes(), "old.psu");
  CHeaveCutPsu loaded;
  // 7 is neither the default of 5 nor in the file, so the last check can tell a kept value from a
  // reset one.
  loaded.SurfaceSoakDepthMin = 7;
  loaded.Serialize(in);
  EXPECT_EQ(loaded.InputDir, "/data/in");
  EXPECT_EQ(loaded.MinVelocityType.value, MIN_VELOCITY_PERCENT_OF_MEAN);
  EXPECT_EQ(loaded.MinCTD_Velocity, 0.1);
  EXPECT_EQ(loaded.TimeWindowSize, 300.0);  // 0 refused: the default
  EXPECT_EQ(loaded.PercentMeanSpeed, 35.0);
  EXPECT_EQ(loaded.ExcludeMarkedBad, 0);
  EXPECT_EQ(loaded.RemoveSurfaceSoak, 1);
  EXPECT_EQ(loaded.SurfaceSoakDepthMin, 7.0);  // not in the file: kept
}

}  // namespace
}  // namespace castflow::test
