// The module's program setup record: defaults, copy and comparison, the .psa form written
// and read back, a damaged "ValArray" (never garbage), and old .psu files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>

#include "framework/core/xml_read_errors.h"
#include "modules/LagShift/lag_shift_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/psa_text.h"
#include "tests/support/setup_record_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// The tests take a setup record through filling, copying, comparing, writing and reading back, in
// the .psa text form and the older .psu archive form. AddVariable appends to CalcArray and
// AdvanceValues together, which keeps the two parallel, and ThreeVariables builds the sample that
// most tests share. DamagedPsa writes that sample and then edits its text, so a damaged file
// differs from a good one in a single place. Problems while reading show up as a queued message
// box, and in one test as a severity kept by CXmlReadErrors.
void AddVariable(CLagShift_Psu& setup, int calcId, int ordinal, int unit, double advance) {
  auto calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unit);
  setup.CalcArray.Add(std::move(calc));
  setup.AdvanceValues.push_back(advance);
}

// Temperature, conductivity and salinity with advances of 0.073, -0.5 and 0.
void ThreeVariables(CLagShift_Psu& setup) {
  AddVariable(setup, 81, 0, 6, 0.073);
  AddVariable(setup, 12, 0, 4, -0.5);
  AddVariable(setup, 70, 0, 1, 0.0);
}

class LagShiftSetupRecordTest : public SetupRecordTest<CLagShift> {
 protected:
  // The .psa of ThreeVariables with `edit` applied to its text.
  std::string DamagedPsa(const std::function<std::string(std::string)>& edit) {
    const std::filesystem::path path = WriteChanged("shift.psa", ThreeVariables);
    EditFileText(path, edit);
    return path.string();
  }
};

TEST_F(LagShiftSetupRecordTest, IdentityDefaultsCopyAndComparison) {
  CLagShift_Psu setup;
  EXPECT_EQ(setup.GetModuleID(), 0);
  EXPECT_EQ(setup.GetDefaultFileName(), "LagShift.psa");
  EXPECT_EQ(setup.GetRootName(), "Lag_Shift");
  EXPECT_TRUE(setup.CalcArray.IsEmpty());
  EXPECT_TRUE(setup.AdvanceValues.empty());
  EXPECT_FALSE(setup.HasAdvance());

  ThreeVariables(setup);
  EXPECT_TRUE(setup.HasAdvance());
  CLagShift_Psu copy;
  copy = setup;
  EXPECT_EQ(copy, setup);
  copy.AdvanceValues[2] = -0.0;  // equal by value, not bit for bit
  EXPECT_NE(copy, setup);
  copy = setup;
  // The copy must own its variable objects. If both records shared them, this change would reach
  // setup too and the two would still compare equal.
  copy.CalcArray.GetAt(1)->SetUnitID(41);
  EXPECT_NE(copy, setup);
  setup.ClearDataSetup();
  EXPECT_EQ(setup, CLagShift_Psu());
}

TEST_F(LagShiftSetupRecordTest, PsaWrittenAndReadBack) {
  CLagShift writer;
  ThreeVariables(writer.Setup());
  const std::filesystem::path path = home_.root() / "shift.psa";
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("<ValArray size=\"3\">"), std::string::npos) << text;
  // The variables must stand ahead of their advances in the file.
  EXPECT_LT(text.find("<CalcArray"), text.find("<ValArray"));
  CLagShift reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), writer.Setup());

  // Without variables there is no ValArray.
  CLagShift empty;
  ASSERT_TRUE(empty.WritePsaFile(path.c_str()));
  EXPECT_EQ(ReadWholeFile(path).find("ValArray"), std::string::npos);
  // The same reader still holds three advances from the first read, so an empty list afterwards
  // shows that reading clears old values when the file has no ValArray.
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_TRUE(reader.Setup().AdvanceValues.empty());
}

TEST_F(LagShiftSetupRecordTest, DamagedValArrayKeepsZeroFromTheFirstBadItemOn) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> edit;
    std::vector<double> values;
  };
  // Reading stops at the first bad item instead of skipping it. The last case shows this best:
  // -0.5 is still intact in the file as the second value, yet it comes out as 0 because the first
  // value is "inf".
  const std::vector<Case> cases = {
      {"second item missing",
       [](std::string t) { return std::regex_replace(t, std::regex("<ValArrayItem index=\"1\"[^>]*/>"), ""); },
       {0.073, 0.0, 0.0}},
      {"second value unreadable",
       [](std::string t) { return std::regex_replace(t, std::regex("value=\"-0.5\""), "value=\"abc\""); },
       {0.073, 0.0, 0.0}},
      {"first value not finite",
       [](std::string t) { return std::regex_replace(t, std::regex("value=\"0.073\""), "value=\"inf\""); },
       {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = DamagedPsa(c.edit);
    boxes_.ExpectContaining("Program Setup File Serialization Error", "Missing or bad elements:\n\nValArray.");
    CLagShift reader;
    ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
    // The damage stays within the advances: all three variables are kept, and the list still has
    // one value for each of them.
    EXPECT_EQ(reader.Setup().CalcArray.GetSize(), 3);
    EXPECT_EQ(reader.Setup().AdvanceValues, c.values);
  }
}

TEST_F(LagShiftSetupRecordTest, MissingValArrayMakesTheSetupUnusable) {
  // The pattern uses [\s\S] because a dot does not match line breaks here, and the element spans
  // several lines.
  const std::string path = DamagedPsa(
      [](std::string t) { return std::regex_replace(t, std::regex("<ValArray[\\s\\S]*</ValArray>"), ""); });
  CLagShift reader;
  // The reader is filled beforehand, so it does not start from an empty record when the damaged
  // file is read.
  ThreeVariables(reader.Setup());
  boxes_.ExpectContaining("Program Setup File Serialization Error", "Bad elements:\n\nValArray.");
  reader.ReadPsaFile(path.c_str(), TRUE);
  // Variables without any ValArray count as worse than a bad item inside one, so the test looks at
  // the severity, not at the return value.
  EXPECT_GE(CXmlReadErrors::GetInstance()->GetSeverity(), 2);
}

TEST_F(LagShiftSetupRecordTest, PsuFormReadBackWithUnusableAdvancesAsZero) {
  CLagShift_Psu stored;
  ThreeVariables(stored);
  // This replaces the salinity's 0 with a value that is not a number, which must not survive
  // loading.
  stored.AdvanceValues[2] = NAN;
  CArchive out;
  stored.Serialize(out);
  CArchive in(out.TakeBytes(), "old.psu");
  CLagShift_Psu loaded;
  loaded.Serialize(in);
  // Variables and advances are compared separately, because the records differ on purpose: NaN was
  // stored and 0 is expected back.
  EXPECT_EQ(loaded.CalcArray, stored.CalcArray);
  EXPECT_EQ(loaded.AdvanceValues, (std::vector<double>{0.073, -0.5, 0.0}));
}

}  // namespace
}  // namespace castflow::test
