// The module's program setup record: defaults, copy and comparison, the .psa form written
// and read back, refused settings and a damaged "SelectArray" (never garbage), and the
// .psu form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>

#include "framework/core/xml_read_errors.h"
#include "modules/SpikeTrim/spike_trim_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/psa_text.h"
#include "tests/support/setup_record_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

void Customise(CSpikeTrimPsu& setup) {
  AddTemperatureConductivitySalinity(setup.CalcArray);
  setup.SelectArray = {1, 0, 1};
  setup.StdDevPassOne = 2.5;
  setup.StdDevPassTwo = 12.0;
  setup.ScansPerBlock = 48;
  setup.MinDelta = 0.01;
  setup.ExcludeMarkedBad = 0;
}

class SpikeTrimSetupRecordTest : public SetupRecordTest<CSpikeTrim> {
 protected:
  // The .psa of Customise with `edit` applied to its text.
  std::string EditedPsa(const std::function<std::string(std::string)>& edit) {
    // The file is written first and then changed in place, so an edit that returns its text
    // untouched gives the plain .psa.
    const std::filesystem::path path = WriteChanged("trim.psa", Customise);
    EditFileText(path, edit);
    return path.string();
  }
};

TEST_F(SpikeTrimSetupRecordTest, IdentityDefaultsCopyAndComparison) {
  CSpikeTrimPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 18);
  EXPECT_EQ(setup.GetDefaultFileName(), "SpikeTrim.psa");
  EXPECT_EQ(setup.GetRootName(), "Spike_Trim");
  EXPECT_EQ(setup.StdDevPassOne, 2.0);
  EXPECT_EQ(setup.StdDevPassTwo, 20.0);
  EXPECT_EQ(setup.ScansPerBlock, 100);
  EXPECT_EQ(setup.MinDelta, 0.0);
  EXPECT_EQ(setup.ExcludeMarkedBad, 1);
  EXPECT_FALSE(setup.HasSelection());
  CSpikeTrimPsu changed;
  Customise(changed);
  EXPECT_TRUE(changed.HasSelection());
  CSpikeTrimPsu copy;
  copy = changed;
  EXPECT_EQ(copy, changed);
  // Sets the one flag that was 0. The records must now differ, which proves that the comparison
  // looks inside the array and that the copy has an array of its own.
  copy.SelectArray[1] = 1;
  EXPECT_NE(copy, changed);
  // Clearing must undo all that Customise did, since the result is compared with a freshly made
  // record.
  changed.ClearDataSetup();
  EXPECT_EQ(changed, setup);
}

TEST_F(SpikeTrimSetupRecordTest, PsaWrittenAndReadBack) {
  const std::string path = EditedPsa([](std::string t) { return t; });
  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("<StdDevPassOne value=\"2.5\""), std::string::npos) << text;
  // Indexes count from 0, so index 2 is the third flag of {1, 0, 1}.
  EXPECT_NE(text.find("<ArrayItem index=\"2\" value=\"1\""), std::string::npos) << text;
  // Pins the order of the elements: the plain settings, then the variables, then the flags that
  // belong to them.
  EXPECT_LT(text.find("<ExcludeMarkedBad"), text.find("<CalcArray"));
  EXPECT_LT(text.find("<CalcArray"), text.find("<SelectArray"));
  CSpikeTrim reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  CSpikeTrimPsu expected;
  Customise(expected);
  expected.InputDir = reader.Setup().InputDir;
  EXPECT_EQ(reader.Setup().SelectArray, expected.SelectArray);
  EXPECT_EQ(reader.Setup().ScansPerBlock, 48);
  EXPECT_EQ(reader.Setup().MinDelta, 0.01);
}

TEST_F(SpikeTrimSetupRecordTest, RefusedSettingsTakeTheirDefaults) {
  struct Case {
    const char* from;
    const char* to;
    const char* element;
  };
  // The first string is a regular expression and has to match the text the writer produces: 12.0
  // is written as "12". Each row damages one element and leaves the others as Customise set them.
  const Case cases[] = {
      {"<StdDevPassOne value=\"2.5\"", "<StdDevPassOne value=\"0\"", "StdDevPassOne"},
      {"<StdDevPassTwo value=\"12\"", "<StdDevPassTwo value=\"-3\"", "StdDevPassTwo"},
      {"<ScansPerBlock value=\"48\"", "<ScansPerBlock value=\"0\"", "ScansPerBlock"},
      {"<MinDelta value=\"0.01\"", "<MinDelta value=\"nan\"", "MinDelta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const std::string path = EditedPsa([&](std::string t) { return std::regex_replace(t, std::regex(c.from), c.to); });
    boxes_.ExpectContaining("Program Setup File Serialization Error", c.element);
    CSpikeTrim reader;
    // A refused setting does not fail the read: the file still loads, with the box naming the
    // element.
    ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
    const CSpikeTrimPsu& s = reader.Setup();
    // Each field may hold Customise's value or its default. A refused 0 or -3 taken over as read
    // would match neither, and nan compares equal to nothing.
    EXPECT_TRUE(s.StdDevPassOne == 2.5 || s.StdDevPassOne == 2.0);
    EXPECT_TRUE(s.StdDevPassTwo == 12.0 || s.StdDevPassTwo == 20.0);
    EXPECT_TRUE(s.ScansPerBlock == 48 || s.ScansPerBlock == 100);
    EXPECT_TRUE(s.MinDelta == 0.01 || s.MinDelta == 0.0);
    // Severity 1 goes with a file that is still usable; the damaged array below must reach at
    // least 2.
    EXPECT_EQ(CXmlReadErrors::GetInstance()->GetSeverity(), 1);
  }
}

TEST_F(SpikeTrimSetupRecordTest, DamagedSelectArrayMakesTheSetupUnusable) {
  // Cuts out the item with index 1, so the list jumps from 0 to 2 while CalcArray still has its
  // three variables.
  const std::string path = EditedPsa(
      [](std::string t) { return std::regex_replace(t, std::regex("<ArrayItem index=\"1\"[^>]*/>"), ""); });
  boxes_.ExpectContaining("Program Setup File Serialization Error", "SelectArray");
  CSpikeTrim reader;
  // The result is not checked here; the severity, kept in a shared instance, is what tells how bad
  // the read was.
  reader.ReadPsaFile(path.c_str(), TRUE);
  EXPECT_GE(CXmlReadErrors::GetInstance()->GetSeverity(), 2);
  // Whatever the module keeps, every variable has a flag.
  EXPECT_EQ(reader.Setup().SelectArray.size(), static_cast<std::size_t>(reader.Setup().CalcArray.GetSize()));
}

TEST_F(SpikeTrimSetupRecordTest, PsuFormReadBackWithRefusedValuesAtTheirDefaults) {
  CSpikeTrimPsu stored;
  Customise(stored);
  // Serialize works in both directions: an archive made empty collects the bytes, and one made
  // from those bytes gives them back.
  CArchive out;
  stored.Serialize(out);
  CArchive in(out.TakeBytes(), "old.psu");
  CSpikeTrimPsu loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded, stored);

  // The bad values go straight into the record, and writing lets them through, so it is the
  // reading side that has to refuse them.
  stored.StdDevPassOne = -1.0;
  stored.ScansPerBlock = -5;
  stored.MinDelta = INFINITY;
  CArchive out2;
  stored.Serialize(out2);
  CArchive in2(out2.TakeBytes(), "old.psu");
  // Reads into the record that already holds 2.5, 48 and 0.01. Finding 2.0, 100 and 0.0 afterwards
  // shows that a refused value is replaced by its default and does not leave the earlier one
  // standing.
  loaded.Serialize(in2);
  EXPECT_EQ(loaded.StdDevPassOne, 2.0);
  EXPECT_EQ(loaded.ScansPerBlock, 100);
  EXPECT_EQ(loaded.MinDelta, 0.0);
  // The values stored beside the refused ones still arrive, so a refusal does not put the reader
  // out of step with the bytes that follow.
  EXPECT_EQ(loaded.StdDevPassTwo, 12.0);
  EXPECT_EQ(loaded.SelectArray, (std::vector<int>{1, 0, 1}));
}

}  // namespace
}  // namespace castflow::test
