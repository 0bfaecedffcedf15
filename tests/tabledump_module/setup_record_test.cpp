// The module's program setup record: defaults, comparison, the .psa form written and read
// back, a .psa of older versions, and old .psu files built byte by byte.
#include <gtest/gtest.h>

#include <functional>

#include "modules/TableDump/table_dump_module.h"
#include "platform/quantity/calc.h"
#include "tests/support/answer_script.h"
#include "tests/support/psu_builder.h"
#include "tests/support/temp_home.h"
#include "tests/tabledump_module/small_cast.h"

namespace castflow::test {
namespace {

// Every data setting away from its default.
void SetEverySetting(CTableDumpPsu& setup) {
  setup.HeaderFile = 0;
  setup.DataFile = 1;
  setup.ExcludedMarkedBad = 1;
  setup.LinesPerPage = 25;
  setup.LabelColumns.SetValue(LABELS_TOP_OF_PAGE);
  setup.ColumnSeparator.SetValue(SEPARATOR_SEMICOLON);
  setup.JulianDaysConvFmt.SetValue(JULIAN_DAY_MONTH_YEAR);
  setup.AddFirstColumn = 1;
  setup.ConvertTime = 1;
  setup.FirstColumnName = "Station";
  setup.FirstColumnValue = "ST 01";
  setup.ReplaceBadFlag = 1;
  // -99.5 has an exact binary form, so it can be compared with == after a trip through text.
  setup.BadFlagValue = -99.5;
  ThreeVariables(setup);
}

class TableDumpSetupRecordTest : public ::testing::Test {
 protected:
  TempHome home_;
  MessageBoxScript boxes_;
  // Declared last, so the module is built after the temporary home and the box script and
  // destroyed before them.
  CTableDump module_;
};

TEST_F(TableDumpSetupRecordTest, DefaultsAndIdentity) {
  CTableDumpPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 2);
  EXPECT_EQ(setup.GetDefaultFileName(), "TableDump.psa");
  EXPECT_EQ(setup.GetRootName(), "Table_Dump");
  EXPECT_EQ(setup.HeaderFile, 1);
  EXPECT_EQ(setup.DataFile, 1);
  EXPECT_EQ(setup.ExcludedMarkedBad, 0);
  EXPECT_EQ(setup.LinesPerPage, 60);
  // CRangedInt takes value, low, high and initial value: here label mode 2 in a range of 0 to 2.
  EXPECT_EQ(setup.LabelColumns, CRangedInt(2, 0, 2, 2));
  EXPECT_EQ(setup.ColumnSeparator, CRangedInt(0, 0, 3, 0));
  EXPECT_EQ(setup.JulianDaysConvFmt, CRangedInt(0, 0, 4, 0));
  EXPECT_EQ(setup.AddFirstColumn, 0);
  EXPECT_EQ(setup.ConvertTime, 0);
  EXPECT_EQ(setup.FirstColumnName, "");
  EXPECT_EQ(setup.FirstColumnValue, "");
  EXPECT_EQ(setup.ReplaceBadFlag, 0);
  EXPECT_EQ(setup.BadFlagValue, 9.99e+29);
  EXPECT_TRUE(setup.CalcArray.IsEmpty());
  EXPECT_TRUE(setup.SelectArray.empty());

  // Clearing the data setup keeps the files.
  setup.InputDir = "/data/leg1";
  SetEverySetting(setup);
  setup.ClearDataSetup();
  // The cleared record must equal a fresh one with the same input folder, so a setting that
  // ClearDataSetup leaves behind fails the comparison.
  CTableDumpPsu expected;
  expected.InputDir = "/data/leg1";
  EXPECT_EQ(setup, expected);
}

TEST_F(TableDumpSetupRecordTest, EverySettingTakesPartInComparisonExactly) {
  // Each change starts from SetEverySetting and has to move its one field off the value set there,
  // as LinesPerPage goes from 25 to 26. The bad flag moves by only 0.00001, so a comparison with a
  // wider tolerance would miss it. In CalcArray only the unit of the second variable changes, from
  // 6 to 7.
  const std::vector<std::pair<const char*, std::function<void(CTableDumpPsu&)>>> changes = {
      {"HeaderFile", [](CTableDumpPsu& s) { s.HeaderFile = 1; }},
      {"DataFile", [](CTableDumpPsu& s) { s.DataFile = 0; }},
      {"ExcludedMarkedBad", [](CTableDumpPsu& s) { s.ExcludedMarkedBad = 0; }},
      {"LinesPerPage", [](CTableDumpPsu& s) { s.LinesPerPage = 26; }},
      {"LabelColumns", [](CTableDumpPsu& s) { s.LabelColumns.SetValue(0); }},
      {"ColumnSeparator", [](CTableDumpPsu& s) { s.ColumnSeparator.SetValue(1); }},
      {"JulianDaysConvFmt", [](CTableDumpPsu& s) { s.JulianDaysConvFmt.SetValue(2); }},
      {"AddFirstColumn", [](CTableDumpPsu& s) { s.AddFirstColumn = 0; }},
      {"ConvertTime", [](CTableDumpPsu& s) { s.ConvertTime = 0; }},
      // A change of letter case only is a change.
      {"FirstColumnName", [](CTableDumpPsu& s) { s.FirstColumnName = "STATION"; }},
      {"FirstColumnValue", [](CTableDumpPsu& s) { s.FirstColumnValue = "st 01"; }},
      {"ReplaceBadFlag", [](CTableDumpPsu& s) { s.ReplaceBadFlag = 0; }},
      {"BadFlagValue", [](CTableDumpPsu& s) { s.BadFlagValue = -99.50001; }},
      {"CalcArray", [](CTableDumpPsu& s) { s.CalcArray.GetAt(1)->SetUnitID(7); }},
      {"SelectArray", [](CTableDumpPsu& s) { s.SelectArray[1] = 1; }},
  };
  for (const auto& [name, change] : changes) {
    CTableDumpPsu original;
    SetEverySetting(original);
    CTableDumpPsu changed = original;
    // The untouched copy must be equal first, so that the difference after the change comes from
    // that one field.
    EXPECT_EQ(changed, original) << name;
    change(changed);
    EXPECT_NE(changed, original) << name;
    CTableDumpPsu copy;
    // Assignment onto an existing record is checked apart from the copy construction above.
    copy = changed;
    EXPECT_EQ(copy, changed) << name;
  }
}

TEST_F(TableDumpSetupRecordTest, PsaWrittenAndReadBackHoldsEverySettingInOrder) {
  CTableDumpPsu& written = module_.Setup();
  written.InputDir = (home_.root() / "in").string();
  written.InputFileArray.Add("cast1.cnv");
  SetEverySetting(written);
  const std::string path = (home_.root() / "TableDump.psa").string();
  ASSERT_TRUE(module_.WritePsaFile(path.c_str()));

  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("<Table_Dump"), std::string::npos);
  // The search starts at LastProcessed, so the module's settings have to follow it in the file.
  std::size_t at = text.find("<LastProcessed");
  ASSERT_NE(at, std::string::npos);
  for (const char* element : {"HeaderFile", "DataFile", "ExcludedMarkedBad", "LinesPerPage", "LabelColumns",
                              "ColumnSeparator", "JulianDaysConvFmt", "AddFirstColumn", "ConvertTime",
                              "FirstColumnName", "FirstColumnValue", "ReplaceBadFlag", "BadFlagValue", "CalcArray",
                              "SelectArray"}) {
    // Each search begins where the last element was found, so an element written too early is not
    // found and counts as missing.
    const std::size_t next = text.find(std::string("<") + element, at);
    ASSERT_NE(next, std::string::npos) << element << " missing or out of order";
    at = next;
  }
  // This is the flag of the temperature, the 0 in the {1, 0, 1} that ThreeVariables sets.
  EXPECT_NE(text.find("<ArrayItem index=\"1\" value=\"0\""), std::string::npos) << text;

  CTableDump reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_TRUE(reader.IsSetupFileOk());
  EXPECT_EQ(reader.Setup(), written);

  // Without variables there are no select flags to write.
  written.ClearDataSetup();
  ASSERT_TRUE(module_.WritePsaFile(path.c_str()));
  EXPECT_EQ(ReadWholeFile(path).find("SelectArray"), std::string::npos);
  // The reader still holds the three variables from the first reading, so equality also shows that
  // reading replaces old contents.
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_TRUE(reader.IsSetupFileOk());
  EXPECT_EQ(reader.Setup(), written);
}

TEST_F(TableDumpSetupRecordTest, OlderPsaWithoutConvertTimeReadsWithoutError) {
  SetEverySetting(module_.Setup());
  const std::filesystem::path path = home_.root() / "older.psa";
  ASSERT_TRUE(module_.WritePsaFile(path.c_str()));
  std::string text = ReadWholeFile(path);
  const std::size_t at = text.find("<ConvertTime");
  // Cuts from the element's start up to and including its closing '>', so the file looks as if the
  // setting had never been written.
  text.erase(at, text.find('>', at) + 1 - at);
  WriteWholeFile(path, text);

  CTableDump reader;
  // Set to 1 first, so that the 0 below must come from the reading and isn't just the value of a
  // new record.
  reader.Setup().ConvertTime = 1;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));  // no box: the script fails on any
  EXPECT_TRUE(reader.IsSetupFileOk());
  EXPECT_EQ(reader.Setup().ConvertTime, 0);
  // BadFlagValue is written after ConvertTime, so its value shows that the gap did not upset what
  // follows.
  EXPECT_EQ(reader.Setup().BadFlagValue, -99.5);
}

TEST_F(TableDumpSetupRecordTest, DamagedSelectFlagsMakeTheSetupUnusable) {
  SetEverySetting(module_.Setup());
  const std::filesystem::path path = home_.root() / "damaged.psa";
  ASSERT_TRUE(module_.WritePsaFile(path.c_str()));
  std::string text = ReadWholeFile(path);
  const std::size_t lines = text.find("<LinesPerPage value=\"25\"");
  ASSERT_NE(lines, std::string::npos);
  // The text found is 24 characters long and is replaced by as many, so only the number becomes
  // unreadable.
  text.replace(lines, 24, "<LinesPerPage value=\"xx\"");
  const std::size_t flags = text.find("<SelectArray");
  // The 14 is the length of the closing SelectArray tag, so the whole element goes.
  text.erase(flags, text.find("</SelectArray>") + 14 - flags);
  WriteWholeFile(path, text);

  CTableDump reader;
  // Both bad elements are gathered into one box, in file order.
  boxes_.ExpectContaining("Program Setup File Serialization Error", "Bad elements:\n\nLinesPerPage, SelectArray.");
  EXPECT_FALSE(reader.ReadPsaFile(path.c_str(), TRUE));
  // The CalcArray element was left intact in the file, yet the array ends up empty: the variables
  // are dropped along with their missing flags.
  EXPECT_TRUE(reader.Setup().CalcArray.IsEmpty());
  EXPECT_TRUE(reader.Setup().SelectArray.empty());
}

// The base part of a .psu, then the module part as the old program wrote it.
PsuBuilder OldSetup(bool withVariables) {
  // This form is a bare run of values without names, so the order and number of calls are the
  // format itself: one value too many or too few would shift all that follows.
  PsuBuilder psu;
  psu.Int(1).String("Table Dump").String("/data/in").Strings({"cast1.cnv"}).String("/data/out").String("_t")
      .String("").Int(0);
  psu.Int(1).Int(1).Int(1).Int(1).Int(30);  // version, HeaderFile, DataFile, ExcludedMarkedBad, LinesPerPage
  psu.Int(0).Int(0).Int(2).Int(2);          // LabelColumns: value, low, high, initialValue
  psu.Int(1).Int(0).Int(3).Int(0);          // ColumnSeparator
  psu.Int(3).Int(0).Int(4).Int(0);          // JulianDaysConvFmt
  // AddFirstColumn, its name and value, ReplaceBadFlag and BadFlagValue. ConvertTime, which the
  // .psa puts right after AddFirstColumn, has no place here.
  psu.Int(1).String("Station").String("ST01").Int(1).Double(-1.0);
  if (withVariables) {
    // Calc array: count, then per object calc id, ordinal, unit id, label and no
    // parameters; then one select flag per object.
    psu.Count(2).Int(65).Int(0).Int(3).String("").Count(0).Int(20).Int(0).Int(-1).String("").Count(0);
    // The flags carry no count of their own; the two variables above set how many there are.
    psu.Int(0).Int(1);
  } else {
    psu.Count(0);
  }
  return psu;
}

TEST_F(TableDumpSetupRecordTest, OldPsuWithVariablesReadsTheirSelectFlags) {
  const std::filesystem::path psu = home_.root() / "vars.psu";
  WriteWholeFile(psu, OldSetup(true).Bytes());
  boxes_.ExpectContaining("Program Setup File New Format", "has been converted to");
  ASSERT_TRUE(module_.OpenSetupFile(psu.c_str(), TRUE));
  // Stops on a wrong size, since GetAt(1) below needs a second variable.
  ASSERT_EQ(module_.Setup().CalcArray.GetSize(), 2);
  EXPECT_EQ(module_.Setup().CalcArray.GetAt(1)->GetCalcID(), 20);
  EXPECT_EQ(module_.Setup().SelectArray, (std::vector<int>{0, 1}));
}

TEST_F(TableDumpSetupRecordTest, OldPsuIsReadWithoutConvertTime) {
  const std::filesystem::path psu = home_.root() / "old.psu";
  WriteWholeFile(psu, OldSetup(false).Bytes());
  // The converted file takes the same folder and stem with the extension .psa.
  const std::string psa = (home_.root() / "old.psa").string();
  boxes_.Expect("Program Setup File New Format", psu.string() + "\n\thas been converted to\n" + psa + ".");
  ASSERT_TRUE(module_.OpenSetupFile(psu.c_str(), TRUE));
  const CTableDumpPsu& setup = module_.Setup();
  EXPECT_EQ(setup.NameAppend, "_t");
  EXPECT_EQ(setup.HeaderFile, 1);
  EXPECT_EQ(setup.ExcludedMarkedBad, 1);
  EXPECT_EQ(setup.LinesPerPage, 30);
  // Value 0 beside initial value 2: all four stored numbers are taken over, not only the value.
  EXPECT_EQ(setup.LabelColumns, CRangedInt(0, 0, 2, 2));
  EXPECT_EQ(setup.ColumnSeparator.value, SEPARATOR_TAB);
  EXPECT_EQ(setup.JulianDaysConvFmt.value, JULIAN_MONTH_DAY_YEAR);
  EXPECT_EQ(setup.AddFirstColumn, 1);
  EXPECT_EQ(setup.FirstColumnName, "Station");
  EXPECT_EQ(setup.FirstColumnValue, "ST01");
  EXPECT_EQ(setup.ReplaceBadFlag, 1);
  EXPECT_EQ(setup.BadFlagValue, -1.0);
  EXPECT_EQ(setup.ConvertTime, 0);
  EXPECT_TRUE(setup.CalcArray.IsEmpty());

  // The conversion must also have saved a .psa on disk, and reading that gives the same settings
  // as the .psu did.
  CTableDump reader;
  ASSERT_TRUE(reader.ReadPsaFile(psa.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), setup);
}

}  // namespace
}  // namespace castflow::test
