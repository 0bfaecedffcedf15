// The module's program setup record: defaults, copy and comparison, the .psa form written
// and read back, damaged .psa elements, and old .psu files built byte by byte.
#include <gtest/gtest.h>

#include <functional>

#include "modules/LayerMean/layer_mean_module.h"
#include "tests/support/psu_builder.h"
#include "tests/support/answer_script.h"
#include "tests/support/psa_text.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Every data setting away from its default.
void SetEverySetting(CLayerMeanPsu& setup) {
  // Each value must differ from its default, or a setting lost in copying or reading would go
  // unnoticed; a new setting needs a line here too. The fractions, such as 3.125, are exact in
  // binary, so they can be compared with == after a round trip through text.
  setup.BinType = BIN_TYPE_DEPTH_NO_INTERPOLATION;
  setup.BinSize = 2.5;
  setup.IncludeNumberScans = 1;
  setup.ExcludeMarkedBad = 0;
  setup.ScansToSkip = 24;
  setup.CastToProcess.SetValue(CAST_UP);
  setup.IncludeSurfaceBin = 1;
  setup.SurfaceBinMinVal = 0.25;
  setup.SurfaceBinMaxVal = 3.125;
  setup.SurfaceBinVal = 1.5;
}

// Members are built in this order and destroyed in reverse, so the temporary home and the box
// script are in place for the whole life of the module.
class LayerMeanSetupRecordTest : public ::testing::Test {
 protected:
  TempHome home_;
  MessageBoxScript boxes_;
  CLayerMean module_;
};

TEST_F(LayerMeanSetupRecordTest, DefaultsIdentityAndClearDataSetup) {
  CLayerMeanPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 3);
  EXPECT_EQ(setup.GetDefaultFileName(), "LayerMean.psa");
  EXPECT_EQ(setup.GetRootName(), "Layer_Mean");
  EXPECT_EQ(setup.BinType, BIN_TYPE_PRESSURE);
  EXPECT_EQ(setup.BinSize, 1.0);
  EXPECT_EQ(setup.IncludeNumberScans, 0);
  EXPECT_EQ(setup.ExcludeMarkedBad, 1);
  EXPECT_EQ(setup.ScansToSkip, 0);
  // The arguments are value, low, high and initial value: choice 0 out of 0 to 2, with 0 to return
  // to.
  EXPECT_EQ(setup.CastToProcess, CRangedInt(0, 0, 2, 0));
  EXPECT_EQ(setup.IncludeSurfaceBin, 0);
  EXPECT_EQ(setup.SurfaceBinMinVal, 0.0);
  EXPECT_EQ(setup.SurfaceBinMaxVal, 0.0);
  EXPECT_EQ(setup.SurfaceBinVal, 0.0);

  // Clearing the data setup keeps the files.
  setup.InputDir = "/data/leg1";
  setup.InputFileArray.Add("cast01.cnv");
  SetEverySetting(setup);
  setup.ClearDataSetup();
  // The expected record is a fresh one given the same folder and file, so a single comparison
  // shows both that the data settings went back to their defaults and that the file list stayed.
  EXPECT_EQ(setup, [] {
    CLayerMeanPsu expected;
    expected.InputDir = "/data/leg1";
    expected.InputFileArray.Add("cast01.cnv");
    return expected;
  }());
}

TEST_F(LayerMeanSetupRecordTest, EverySettingTakesPartInComparisonAndCopy) {
  // Each entry changes one member of a default record, so a member left out of the comparison or
  // the assignment fails under its own name. The bin size moves from 1.0 to 1.0000001 to show that
  // sizes are compared exactly, without a tolerance.
  const std::vector<std::pair<const char*, std::function<void(CLayerMeanPsu&)>>> changes = {
      {"BinType", [](CLayerMeanPsu& s) { s.BinType = BIN_TYPE_TIME_HOURS; }},
      {"BinSize", [](CLayerMeanPsu& s) { s.BinSize = 1.0000001; }},
      {"IncludeNumberScans", [](CLayerMeanPsu& s) { s.IncludeNumberScans = 1; }},
      {"ExcludeMarkedBad", [](CLayerMeanPsu& s) { s.ExcludeMarkedBad = 0; }},
      {"ScansToSkip", [](CLayerMeanPsu& s) { s.ScansToSkip = 3; }},
      {"CastToProcess", [](CLayerMeanPsu& s) { s.CastToProcess.SetValue(CAST_DOWN); }},
      {"IncludeSurfaceBin", [](CLayerMeanPsu& s) { s.IncludeSurfaceBin = 1; }},
      {"SurfaceBinMinVal", [](CLayerMeanPsu& s) { s.SurfaceBinMinVal = -0.5; }},
      {"SurfaceBinMaxVal", [](CLayerMeanPsu& s) { s.SurfaceBinMaxVal = 2.0; }},
      {"SurfaceBinVal", [](CLayerMeanPsu& s) { s.SurfaceBinVal = 1.0; }},
      {"OutputDir", [](CLayerMeanPsu& s) { s.OutputDir = "/elsewhere"; }},
  };
  for (const auto& [name, change] : changes) {
    CLayerMeanPsu original;
    CLayerMeanPsu changed = original;
    EXPECT_EQ(changed, original) << name;
    change(changed);
    EXPECT_NE(changed, original) << name;
    // The copy starts from the defaults, so it can equal the changed record only if the assignment
    // carries the one member that differs.
    CLayerMeanPsu copy;
    copy = changed;
    EXPECT_EQ(copy, changed) << name;
  }
  // The count of processed files alone is no change of the setup, but it is copied.
  CLayerMeanPsu a, b;
  b.LastProcessed = 4;
  EXPECT_EQ(a, b);
  a = b;
  EXPECT_EQ(a.LastProcessed, 4);
}

TEST_F(LayerMeanSetupRecordTest, PsaWrittenAndReadBackHoldsEverySettingInTableOrder) {
  CLayerMeanPsu& written = module_.Setup();
  written.InputDir = (home_.root() / "in").string();
  written.InputFileArray.Add("cast01.cnv");
  written.InputFileArray.Add("cast02.cnv");
  written.OutputDir = (home_.root() / "out").string();
  written.NameAppend = "_avg";
  SetEverySetting(written);
  const std::string path = (home_.root() / "LayerMean.psa").string();
  ASSERT_TRUE(module_.WritePsaFile(path.c_str()));

  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("<Layer_Mean"), std::string::npos);
  std::size_t at = text.find("<LastProcessed");
  ASSERT_NE(at, std::string::npos);
  for (const char* element : {"BinType", "BinSize", "IncludeNumberScans", "ExcludeMarkedBad", "ScansToSkip",
                              "CastToProcess", "IncludeSurfaceBin", "SurfaceBinMinVal", "SurfaceBinMaxVal",
                              "SurfaceBinVal"}) {
    // Each search starts where the previous element was found, so an element written too early is
    // missed and reported like one that is absent. The bracket and the blank around the name make
    // it match as a whole.
    const std::size_t next = text.find(std::string("<") + element + " ", at);
    ASSERT_NE(next, std::string::npos) << element << " missing or out of order";
    at = next;
  }
  // The value 2 is CAST_UP, and the range and initial value are stored beside it as attributes,
  // with high before low.
  EXPECT_NE(text.find("<CastToProcess value=\"2\" high=\"2\" low=\"0\" initialValue=\"0\""), std::string::npos) << text;

  // A new object reads the file, so nothing can be left over from the module that wrote it.
  CLayerMean reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_TRUE(reader.IsSetupFileOk());
  EXPECT_EQ(reader.Setup(), written);
  EXPECT_EQ(reader.Setup().SurfaceBinMaxVal, 3.125);
}

TEST_F(LayerMeanSetupRecordTest, MissingAndBadElementsAreReportedAndTakeTheirDefaults) {
  SetEverySetting(module_.Setup());
  const std::filesystem::path path = home_.root() / "damaged.psa";
  ASSERT_TRUE(module_.WritePsaFile(path.c_str()));
  std::string text = ReadWholeFile(path);
  // BinSize removed, ScansToSkip not a number, CastToProcess without its initial value.
  const std::size_t size = text.find("<BinSize");
  // Erases from the opening bracket up to and including the closing one, hence the + 1.
  text.erase(size, text.find('>', size) + 1 - size);
  const std::size_t skip = text.find("<ScansToSkip value=\"24\"");
  ASSERT_NE(skip, std::string::npos) << text;
  // 23 is the length of the text searched for above, from the bracket to the quote after 24, so
  // the rest of the element stays as it was.
  text.replace(skip, 23, "<ScansToSkip value=\"many\"");
  const std::size_t initial = text.find(" initialValue=\"0\"");
  // 17 characters cover the leading blank, the attribute name, the equals sign and the quoted 0.
  text.erase(initial, 17);
  WriteWholeFile(path, text);

  CLayerMean reader;
  // The reader starts away from the defaults, so a default found afterwards was put there by the
  // reading. The bin size 7.0 differs from the default 1.0 and from the 2.5 that was erased, which
  // tells the three sources apart.
  SetEverySetting(reader.Setup());
  reader.Setup().BinSize = 7.0;
  boxes_.Expect("Program Setup File Serialization Error",
                "3 errors occurred when reading the file\n\n" + path.string() +
                    ".\n\nMissing or bad elements:\n\nBinSize, ScansToSkip, CastToProcess.\n\nThese have been replaced "
                    "by default values.");
  // Bad elements do not make the read fail: it returns true, and the damage shows in the box and
  // in IsSetupFileOk.
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_FALSE(reader.IsSetupFileOk()) << "the next Exit writes the file again";
  EXPECT_EQ(reader.Setup().BinSize, 1.0);
  EXPECT_EQ(reader.Setup().ScansToSkip, 0);
  EXPECT_EQ(reader.Setup().CastToProcess.value, CAST_UP_AND_DOWN);
  // The elements that were sound are read.
  EXPECT_EQ(reader.Setup().BinType, BIN_TYPE_DEPTH_NO_INTERPOLATION);
  EXPECT_EQ(reader.Setup().SurfaceBinVal, 1.5);
}

// A value the Data Setup page would refuse is a bad element as well: it is named in the
// report and takes its default, while the sound elements are read. A choice outside the
// module's own options takes its default whatever range the file stored with it.
TEST_F(LayerMeanSetupRecordTest, ValuesOutOfRangeAreBadElementsAndTakeTheirDefaults) {
  struct Case {
    const char* element;
    const char* value;
  };
  const Case cases[] = {{"BinSize", "0"}, {"BinSize", "-2.5"}, {"ScansToSkip", "-1"}, {"BinType", "7"}};
  const std::filesystem::path path = home_.root() / "refused.psa";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " = " + c.value);
    // The file is written anew for each case, so the previous bad value is gone and the box must
    // report exactly one error.
    WriteChangedPsa<CLayerMean>(path, SetEverySetting);
    // The pattern is a regular expression that matches whatever value the element holds, so it
    // serves all the elements in the table.
    ReplaceInFile(path, std::string("<") + c.element + " value=\"[^\"]*\"",
                  std::string("<") + c.element + " value=\"" + c.value + "\"");
    CLayerMean reader;
    boxes_.Expect("Program Setup File Serialization Error",
                  "1 errors occurred when reading the file\n\n" + path.string() +
                      ".\n\nMissing or bad elements:\n\n" + c.element +
                      ".\n\nThese have been replaced by default values.");
    ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
    CLayerMeanPsu expected;
    SetEverySetting(expected);
    const SLayerMeanSettings defaults;
    // The expected record keeps every changed setting except the refused one. A reader that gave
    // up at the first bad element, or reset the whole record, would fail the comparison.
    if (std::string(c.element) == "BinSize") expected.BinSize = defaults.BinSize;
    if (std::string(c.element) == "ScansToSkip") expected.ScansToSkip = defaults.ScansToSkip;
    if (std::string(c.element) == "BinType") expected.BinType = defaults.BinType;
    // Comparing through SLayerMeanSettings limits the check to the data settings and leaves file
    // names and folders out of it.
    EXPECT_TRUE(static_cast<const SLayerMeanSettings&>(reader.Setup()) == expected);
  }

  WriteChangedPsa<CLayerMean>(path, SetEverySetting);
  // The value 5 lies inside the stored range up to 9 but outside the module's own 0 to 2, so
  // trusting the range in the file would let it through.
  ReplaceInFile(path, "<CastToProcess value=\"2\" high=\"2\"", "<CastToProcess value=\"5\" high=\"9\"");
  CLayerMean reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));  // no box: the script fails on any
  // The whole ranged value is compared, so the stored high of 9 must be gone as well as the 5.
  EXPECT_EQ(reader.Setup().CastToProcess, SLayerMeanSettings{}.CastToProcess);
  EXPECT_EQ(reader.Setup().BinSize, 2.5);
}

// The base part of a .psu, then the module part as the old program wrote it.
PsuBuilder OldSetup(const std::string& inputDir, const std::string& outputDir) {
  // The values are appended without names, so a reader can tell them apart only by order and type,
  // and one call out of place would shift everything after it. The reading test below shows where
  // they land: the last number of the base part is LastProcessed, and the last line holds
  // IncludeSurfaceBin followed by the surface minimum, maximum and value.
  PsuBuilder psu;
  psu.Int(1).String("Layer Mean").String(inputDir).Strings({"cast01.cnv", "cast02.cnv"}).String(outputDir)
      .String("_bin").String("").Int(1);
  psu.Int(1).Int(BIN_TYPE_TIME_SECONDS).Double(0.5).Int(1).Int(0).Int(12);
  psu.Int(2).Int(0).Int(2).Int(0);  // CastToProcess: value, low, high, initialValue
  psu.Int(1).Double(0.5).Double(2.5).Double(1.5);
  return psu;
}

TEST_F(LayerMeanSetupRecordTest, OldPsuIsReadAndConvertedToPsa) {
  const std::filesystem::path psu = home_.root() / "old.psu";
  WriteWholeFile(psu, OldSetup("/data/in", "/data/out").Bytes());
  const std::string psa = (home_.root() / "old.psa").string();
  boxes_.Expect("Program Setup File New Format", psu.string() + "\n\thas been converted to\n" + psa + ".");
  ASSERT_TRUE(module_.OpenSetupFile(psu.c_str(), TRUE));
  // From here on the module works with the converted file, not with the .psu it was asked to open.
  EXPECT_EQ(module_.m_SetupPath, psa);

  const CLayerMeanPsu& setup = module_.Setup();
  EXPECT_EQ(setup.InputDir, "/data/in");
  EXPECT_EQ(setup.InputFileArray.GetSize(), 2);
  EXPECT_EQ(setup.NameAppend, "_bin");
  EXPECT_EQ(setup.LastProcessed, 1);
  EXPECT_EQ(setup.BinType, BIN_TYPE_TIME_SECONDS);
  EXPECT_EQ(setup.BinSize, 0.5);
  EXPECT_EQ(setup.IncludeNumberScans, 1);
  EXPECT_EQ(setup.ExcludeMarkedBad, 0);
  EXPECT_EQ(setup.ScansToSkip, 12);
  EXPECT_EQ(setup.CastToProcess, CRangedInt(2, 0, 2, 0));
  EXPECT_EQ(setup.IncludeSurfaceBin, 1);
  EXPECT_EQ(setup.SurfaceBinMinVal, 0.5);
  EXPECT_EQ(setup.SurfaceBinMaxVal, 2.5);
  EXPECT_EQ(setup.SurfaceBinVal, 1.5);

  // Reading the new .psa into another module shows that the conversion wrote to disk the same
  // setup that the first one holds in memory.
  CLayerMean reader;
  ASSERT_TRUE(reader.ReadPsaFile(psa.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), setup);
}

// An old .psu meets the same rule: values out of range take their defaults, the rest is read.
TEST_F(LayerMeanSetupRecordTest, OldPsuValuesOutOfRangeTakeTheirDefaults) {
  PsuBuilder psu;
  psu.Int(1).String("Layer Mean").String("/data/in").Strings({"cast01.cnv"}).String("/data/out").String("")
      .String("").Int(0);
  psu.Int(1).Int(9).Double(-0.5).Int(1).Int(0).Int(-4);  // bin type, bin size and skip out of range
  psu.Int(7).Int(0).Int(9).Int(0);                       // CastToProcess 7 of a wider stored range
  psu.Int(1).Double(0.5).Double(2.5).Double(1.5);
  const std::filesystem::path path = home_.root() / "refused.psu";
  WriteWholeFile(path, psu.Bytes());
  // The conversion notice is the one box expected: unlike a damaged .psa, values out of range in a
  // .psu are replaced without an error report.
  boxes_.Expect("Program Setup File New Format",
                path.string() + "\n\thas been converted to\n" + (home_.root() / "refused.psa").string() + ".");
  ASSERT_TRUE(module_.OpenSetupFile(path.c_str(), TRUE));
  const SLayerMeanSettings defaults;
  const CLayerMeanPsu& setup = module_.Setup();
  EXPECT_EQ(setup.BinType, defaults.BinType);
  EXPECT_EQ(setup.BinSize, defaults.BinSize);
  EXPECT_EQ(setup.ScansToSkip, defaults.ScansToSkip);
  EXPECT_EQ(setup.CastToProcess, defaults.CastToProcess);
  EXPECT_EQ(setup.IncludeNumberScans, 1);
  EXPECT_EQ(setup.SurfaceBinMaxVal, 2.5);
}

TEST_F(LayerMeanSetupRecordTest, TruncatedPsuIsRefusedAndChangesNoSetting) {
  std::vector<std::uint8_t> bytes = OldSetup("/data/in", "/data/out").Bytes();
  // The record ends in three doubles of eight bytes, so cutting 12 removes the last one and half
  // of the one before it.
  bytes.resize(bytes.size() - 12);  // ends inside the surface values
  const std::filesystem::path psu = home_.root() / "cut.psu";
  WriteWholeFile(psu, bytes);
  boxes_.Expect("Program Setup File Serialization Error", "Cannot read " + psu.string() + ".");
  EXPECT_FALSE(module_.OpenSetupFile(psu.c_str(), TRUE));
  // The bin type in the file, BIN_TYPE_TIME_SECONDS, comes well before the cut and could be read.
  // Finding the default here shows that values read before the failure do not reach the module's
  // setup.
  EXPECT_EQ(module_.Setup().BinType, BIN_TYPE_PRESSURE);
  EXPECT_EQ(module_.Setup().IncludeSurfaceBin, 0);
  EXPECT_FALSE(std::filesystem::exists(home_.root() / "cut.psa"));
}

}  // namespace
}  // namespace castflow::test
