// The text import module's setup record (.psa and .psu forms, refused intervals) and the
// column count of text files with the boxes it shows.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "modules/TableLoad/table_load_file_page.h"
#include "modules/TableLoad/table_load_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Checks the setup record's defaults, its round trip through a .psa file and through a binary
// archive, and what both readers do with an interval that is not above zero. The second test feeds
// text files to ColumnCount and compares the count and the error box. Both tests share the
// fixture's box script, where an expected box must be queued before the call that shows it.
class TableLoadSetupTest : public ::testing::Test {
 protected:
  TempHome home_;
  MessageBoxScript boxes_;
};

// Everything is set before the move, which hands the object over to the array.
void AddName(CCalcArray& calcs, int calcId, int ordinal, int unit, const std::string& label = "") {
  auto calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unit);
  calc->SetName(label);
  calcs.Add(std::move(calc));
}

TEST_F(TableLoadSetupTest, RecordDefaultsPsaPsuAndRefusedIntervals) {
  CTableLoadPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 1);
  EXPECT_EQ(setup.GetDefaultFileName(), "TableLoad.psa");
  EXPECT_EQ(setup.GetRootName(), "Table_Load");
  EXPECT_EQ(setup.ScanIntervalVariable.value, 0);
  EXPECT_EQ(setup.ScanIntervalValue, 0.5);
  EXPECT_TRUE(setup.CalcArray.IsEmpty());

  CTableLoad writer;
  // Both values differ from the defaults 0 and 0.5, so a reader that loaded nothing would fail the
  // comparison.
  writer.Setup().ScanIntervalVariable.SetValue(1);
  writer.Setup().ScanIntervalValue = 0.25;
  AddName(writer.Setup().CalcArray, 65, 0, 3);
  AddName(writer.Setup().CalcArray, 86, 2, -1, "Fluorescence [mg/m^3]");
  const std::filesystem::path path = home_.root() / "load.psa";
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  CTableLoad reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), writer.Setup());
  EXPECT_EQ(reader.Setup().CalcArray.GetAt(1)->GetName(), "Fluorescence [mg/m^3]");

  // An interval of 0 in a .psa is an unreadable element: the default is kept.
  std::string text = ReadWholeFile(path);
  // If the pattern matched nothing, the file would still hold 0.25 and the check for 0.5 below
  // would fail.
  text = std::regex_replace(text, std::regex("<ScanIntervalValue value=\"0.25\""), "<ScanIntervalValue value=\"0\"");
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(path, std::ios::binary) << text;
  boxes_.ExpectContaining("Program Setup File Serialization Error", "ScanIntervalValue.");
  CTableLoad damaged;
  // The read still succeeds and keeps the rest of the record, both column names included.
  ASSERT_TRUE(damaged.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(damaged.Setup().ScanIntervalValue, 0.5);
  EXPECT_EQ(damaged.Setup().CalcArray.GetSize(), 2);

  CTableLoadPsu stored = writer.Setup();
  // The archive form takes the negative value when writing; reading puts 0.5 in its place and goes
  // on to the names stored with it.
  stored.ScanIntervalValue = -1.0;
  CArchive out;
  stored.Serialize(out);
  CArchive in(out.TakeBytes(), "old.psu");
  CTableLoadPsu loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded.ScanIntervalVariable.value, 1);
  EXPECT_EQ(loaded.ScanIntervalValue, 0.5);
  EXPECT_TRUE(loaded.CalcArray == writer.Setup().CalcArray);
}

// The separator goes before every number but the first: Numbers(3) gives "0.5 1.5 2.5" and a line
// end.
std::string Numbers(int count, const char* separator = " ") {
  std::string line;
  for (int i = 0; i < count; ++i) line += (i ? separator : "") + std::to_string(i) + ".5";
  return line + "\n";
}

TEST_F(TableLoadSetupTest, ColumnCountOfTextFiles) {
  std::string text200;
  for (int i = 0; i < 200; ++i) text200 += "header line " + std::to_string(i) + "\n";
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += std::string(15, ' ') + "1234.5678";  // 24 characters a column
  struct Case {
    const char* what;
    std::string content;
    int columns;
    std::string box;  // text of the "Input File Error" box, "" for none
  };
  // A count of 30 is the highest accepted; 31 gives 0 and a box. Two different boxes tell a file
  // that ends before any data line from one with 200 text lines ahead of its data.
  const std::vector<Case> cases = {
      {"header lines, then commas and blanks", "Cast 7\nStation: 12, 3\n1.0, 2.0 3.0,4.0  5\n", 5, ""},
      {"colons", "1:2:3\n", 3, ""},
      {"30 columns", Numbers(30), 30, ""},
      {"a 720-character line of 30 columns", wide + "\r\n", 30, ""},
      {"31 columns", Numbers(31), 0, "There are more than 30 columns of data in t.asc."},
      {"200 text lines", text200 + "1 2\n", 0, "Data line not found in t.asc."},
      {"text only", "a b\nc d\n", 0, "Unexpected end of file in t.asc."},
  };
  // Each case overwrites the same t.asc, which is why all the box texts name that file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = home_.WriteFile("t.asc", c.content).string();
    if (!c.box.empty()) boxes_.Expect("Input File Error", c.box);
    EXPECT_EQ(tableload_module::ColumnCount(path), c.columns);
  }
  // Here the box shows the full path, not just the file name as in the cases above.
  const std::string missing = (home_.root() / "none.asc").string();
  boxes_.Expect("Input File Error", missing + " could not be opened.");
  EXPECT_EQ(tableload_module::ColumnCount(missing), 0);
  CTableLoad module;
  // No such file was created: the name alone decides, and the extension may be in capitals.
  EXPECT_TRUE(module.CheckInputFile("cast.ASC"));
}

}  // namespace
}  // namespace castflow::test
