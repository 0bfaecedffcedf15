// Program setup files through the module object: .psa reading with every result and its
// box, safe writing, and the conversion of old .psu files.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "tests/framework_core/psu_bytes.h"
#include "tests/framework_core/test_module/test_module.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

using castflow::test::MessageBoxScript;
using castflow::test::ReadWholeFile;
using castflow::test::TempHome;

namespace {

// The cast is unchecked and holds because CTestModule's setup record is a CTestModulePsu. The
// reference is good only while the module keeps that record.
CTestModulePsu& RecordOf(CTestModule& module) { return *static_cast<CTestModulePsu*>(module.m_pSetup.get()); }

// A good .psa of the test module, written by the module itself.
std::string WriteGoodPsa(const TempHome& home, const std::string& name, int factor = 3) {
  // The file comes from the module's own writer, so it follows the format of the current build.
  // Tests that need a faulty file damage this text instead of keeping a copy of their own.
  CTestModule module;
  RecordOf(module).InputDir = home.root().string();
  RecordOf(module).InputFileArray.Add("one.cnv");
  RecordOf(module).LastProcessed = 0;
  RecordOf(module).Factor = factor;
  const std::string path = (home.root() / name).string();
  EXPECT_TRUE(module.WritePsaFile(path.c_str()));
  return path;
}

// Changes the first match only. If the text is not found, the test fails here, which keeps a case
// from passing on a file that was never altered.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Removes the whole element <name .../> from the text.
std::string WithoutElement(const std::string& text, const std::string& name) {
  // Matches the start of the tag and cuts up to the next "/>", so it suits only elements without
  // children, and no earlier element's name may begin with the same letters.
  const std::size_t start = text.find("<" + name);
  EXPECT_NE(start, std::string::npos) << name;
  const std::size_t end = text.find("/>", start);
  return text.substr(0, start) + text.substr(end + 2);
}

std::string WritePsu(const TempHome& home, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // Building the string from the byte range keeps zero bytes, which the binary form is full of.
  return home.WriteFile(name, std::string(bytes.begin(), bytes.end())).string();
}

}  // namespace

TEST(SetupFiles, WriteThenReadGivesTheSameSetup) {
  TempHome home;
  MessageBoxScript boxes;
  // 4 differs from the usual 3 of WriteGoodPsa and from the 1 that ClearDataSetup leaves, so the
  // value checked below must come from the file.
  const std::string path = WriteGoodPsa(home, "good.psa", 4);
  CTestModule module;
  EXPECT_TRUE(module.OpenSetupFile(path.c_str(), TRUE));
  EXPECT_EQ(module.m_SetupPath, path);
  EXPECT_TRUE(module.IsSetupFileOk());
  EXPECT_TRUE(module.HasPsaPath());
  EXPECT_EQ(RecordOf(module).Factor, 4);
  ASSERT_EQ(RecordOf(module).InputFileArray.GetSize(), 1);
  EXPECT_EQ(RecordOf(module).InputFileArray.GetAt(0), "one.cnv");
}

TEST(SetupFiles, MissingBaseElementLoadsWithDefaultsAndAsksForASave) {
  TempHome home;
  const std::string good = WriteGoodPsa(home, "good.psa");
  // LastProcessed belongs to the base part of the record. Its loss is repaired with a default and
  // the read succeeds, unlike the loss of the module's own Factor in the next test.
  const std::string path =
      home.WriteFile("partial.psa", WithoutElement(ReadWholeFile(good), "LastProcessed")).string();
  MessageBoxScript boxes;
  boxes.Expect("Program Setup File Serialization Error",
               "1 errors occurred when reading the file\n\n" + path +
                   ".\n\nMissing or bad elements:\n\nLastProcessed.\n\nThese have been replaced by default values.");
  CTestModule module;
  EXPECT_TRUE(module.ReadPsaFile(path.c_str(), FALSE));
  EXPECT_EQ(module.m_SetupPath, path);
  EXPECT_FALSE(module.IsSetupFileOk());  // the next Exit writes the file again
}

TEST(SetupFiles, UnusableSetupIsRefusedAndClearsTheDataSetup) {
  TempHome home;
  const std::string good = WriteGoodPsa(home, "good.psa", 8);
  const std::string path = home.WriteFile("bad.psa", WithoutElement(ReadWholeFile(good), "Factor")).string();
  MessageBoxScript boxes;
  boxes.Expect("Program Setup File Serialization Error",
               "An error occurred while reading file " + path +
                   ".\nBad elements:\n\nFactor.\n\nYou will be asked to create a default file.");
  CTestModule module;
  // The record holds 6 and the intact file held 8, so the 1 expected below can only come from the
  // reset.
  RecordOf(module).Factor = 6;
  EXPECT_FALSE(module.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(RecordOf(module).Factor, 1);  // ClearDataSetup
  EXPECT_EQ(module.m_SetupPath, "");
}

TEST(SetupFiles, AnotherModulesRootNamesThatModuleOnce) {
  TempHome home;
  const std::string good = WriteGoodPsa(home, "good.psa");
  std::string text = ReadWholeFile(good);
  // Two replacements are needed because "<Lag_Shift" does not match the closing tag. With only one
  // changed, the file would fail as bad XML before its root name was looked at.
  text = Replace(Replace(text, "<Lag_Shift", "<Bottle_Summary"), "</Lag_Shift>", "</Bottle_Summary>");
  const std::string path = home.WriteFile("other.psa", text).string();
  MessageBoxScript boxes;
  boxes.Expect("Wrong Type of Program Setup File",
               path + " is a program setup file for the Bottle Summary program.");
  CTestModule module;
  // Set beforehand so that the check below can tell an untouched flag from one that was cleared.
  module.SetSetupFileOk(TRUE);
  EXPECT_FALSE(module.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_TRUE(module.IsSetupFileOk());  // a refused file changes nothing
}

TEST(SetupFiles, UnknownRootIsNamed) {
  TempHome home;
  const std::string path =
      home.WriteFile("odd.psa", "<?xml version=\"1.0\"?>\n<Something><InputDir value=\"/\"/></Something>\n").string();
  MessageBoxScript boxes;
  // This root belongs to no known module, so the box gives the raw element name, where the test
  // above expects a program's display name.
  boxes.Expect("Program Setup File Error", "File " + path + " has root element Something. Expected Lag_Shift.");
  CTestModule module;
  EXPECT_FALSE(module.ReadPsaFile(path.c_str(), FALSE));
}

TEST(SetupFiles, ParseErrorsAreAlwaysShownOpenErrorsOnlyOnRequest) {
  TempHome home;
  const std::string notXml = home.WriteFile("broken.psa", "<Lag_Shift>\n  <InputDir value=\"x\">\n").string();
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // already end.
  const std::string garbage = home.WriteFile("garbage.psa", std::string("\x00\xff\x13\x88<<>>\x01", 10)).string();
  const std::string missing = (home.root() / "missing.psa").string();
  CTestModule module;
  {
    // Both reads pass FALSE and still have to show their boxes, since the files could be opened
    // and only their contents are bad.
    MessageBoxScript boxes;
    boxes.ExpectContaining("Program Setup File Error", "Error on line ");
    boxes.ExpectContaining("Program Setup File Error", "garbage.psa");
    EXPECT_FALSE(module.ReadPsaFile(notXml.c_str(), FALSE));
    EXPECT_FALSE(module.ReadPsaFile(garbage.c_str(), FALSE));
  }
  {
    MessageBoxScript boxes;  // no box at all
    EXPECT_FALSE(module.ReadPsaFile(missing.c_str(), FALSE));
  }
  {
    MessageBoxScript boxes;
    boxes.ExpectContaining("Program Setup File Error", "Error opening file " + missing + ".\n\n");
    // The same missing file as above; the TRUE is what brings the box.
    EXPECT_FALSE(module.OpenSetupFile(missing.c_str(), TRUE));
  }
}

TEST(SetupFiles, FailedWriteLeavesTheGoodFileAsItWas) {
  TempHome home;
  const std::string path = WriteGoodPsa(home, "keep.psa", 3);
  const std::string before = ReadWholeFile(path);
  CTestModule module;
  RecordOf(module).Factor = -1;  // its writer fails half-way
  MessageBoxScript boxes;
  boxes.Expect("Program Setup File Error", path + " cannot be opened for writing, contact Tidewell.");
  EXPECT_FALSE(module.WritePsaFile(path.c_str()));
  // Equal contents show that a write which fails after it has begun does not touch the existing
  // file.
  EXPECT_EQ(ReadWholeFile(path), before);
  EXPECT_EQ(module.m_SetupPath, "");

  boxes.Expect("Program Setup File Error", "/no/such/dir/x.psa cannot be opened for writing, contact Tidewell.");
  // A valid factor again, so that the missing folder is the only reason for this failure.
  RecordOf(module).Factor = 2;
  EXPECT_FALSE(module.WritePsaFile("/no/such/dir/x.psa"));
}

TEST(SetupFiles, PsuIsConvertedUnderTheFirstFreeName) {
  TempHome home;
  const std::vector<std::uint8_t> bytes = PsuBytes("Lag Shift", "/data/in", {"c1.cnv", "c2.cnv"}, 1, 5);
  const std::string psu = WritePsu(home, "a.psu", bytes);
  // The plain name and the one with _0 are taken, so the conversion has to settle on a_1.psa and
  // leave both files alone.
  home.WriteFile("a.psa", "taken");
  home.WriteFile("a_0.psa", "taken");
  const std::string converted = (home.root() / "a_1.psa").string();
  MessageBoxScript boxes;
  boxes.Expect("Program Setup File New Format", psu + "\n\thas been converted to\n" + converted + ".");
  CTestModule module;
  EXPECT_TRUE(module.OpenSetupFile(psu.c_str(), TRUE));
  EXPECT_EQ(module.m_SetupPath, converted);
  EXPECT_EQ(ReadWholeFile(home.root() / "a.psa"), "taken");
  EXPECT_EQ(ReadWholeFile(psu), std::string(bytes.begin(), bytes.end()));  // the old file stays

  // A second module reads the converted file, so the values below are those on disk and not those
  // still in memory. The 2 for LastProcessed is the fixed value in PsuBytes.
  CTestModule reread;
  EXPECT_TRUE(reread.OpenSetupFile(converted.c_str(), TRUE));
  EXPECT_EQ(RecordOf(reread).Factor, 5);
  EXPECT_EQ(RecordOf(reread).LastProcessed, 2);
  EXPECT_EQ(RecordOf(reread).InputDir, "/data/in");
  EXPECT_EQ(RecordOf(reread).InputFileArray.GetSize(), 2);
}

TEST(SetupFiles, BadPsuFilesGiveTheirBoxes) {
  TempHome home;
  std::vector<std::uint8_t> truncated = PsuBytes("Lag Shift", "/d", {"c.cnv"});
  // Takes away the 4 bytes of the factor and 2 of the version, so the data ends in the middle of a
  // number.
  truncated.resize(truncated.size() - 6);
  std::vector<std::uint8_t> hugeCount = PsuBytes("Lag Shift", "/d", {});
  // The count starts at byte 17: 4 for the leading int, 10 for "Lag Shift" with its length byte
  // and 3 for "/d" with its own.
  hugeCount[4 + 10 + 3] = 0xFF;  // count 0xFFFF: a 32-bit count follows, far beyond the file
  hugeCount[4 + 10 + 4] = 0xFF;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* caption;
    std::string text;  // after the path
  };
  // The first file is sound but carries another module's name, and the last one has module version
  // 2 instead of 1. The others are broken data: a text that is no setup file, a cut file and an
  // impossible count.
  const Case cases[] = {
      {"other.psu", PsuBytes("Layer Mean", "/d", {}), "Wrong Type of Program Setup File",
       " is a program setup file for the Layer Mean program."},
      {"plain.psu", {'h', 'e', 'l', 'l', 'o'}, "Wrong Type of File", " is not a program setup file."},
      {"cut.psu", truncated, "Program Setup File Serialization Error", "."},
      {"huge.psu", hugeCount, "Program Setup File Serialization Error", "."},
      {"older.psu", PsuBytes("Lag Shift", "/d", {}, 2), "Program Setup File Error",
       " is an older version\nof the program setup file. "},
  };
  for (const Case& c : cases) {
    const std::string path = WritePsu(home, c.name, c.bytes);
    MessageBoxScript boxes;
    // The serialization box has the path inside its sentence, while the other boxes begin with it,
    // so the text column is not used for those rows.
    const bool serialization = std::string(c.caption) == "Program Setup File Serialization Error";
    boxes.Expect(c.caption, serialization ? "Cannot read " + path + "." : path + c.text);
    CTestModule module;
    EXPECT_FALSE(module.OpenSetupFile(path.c_str(), TRUE)) << c.name;
    EXPECT_EQ(module.m_SetupPath, "") << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(home.root() / "other.psa"));  // no conversion

  MessageBoxScript boxes;
  boxes.Expect("Program Setup File Error", "/no/file.psu cannot be opened for reading, contact Tidewell.");
  CTestModule module;
  EXPECT_FALSE(module.OpenSetupFile("/no/file.psu", TRUE));
  // Only one box was scripted, for the call above; with FALSE the same failure has to stay silent.
  EXPECT_FALSE(module.OpenSetupFile("/no/file.psu", FALSE));
}

TEST(SetupFiles, PsaNameForAConversion) {
  TempHome home;
  std::string out;
  // Only a name ending in .psu can be turned into a .psa name; this one is a letter short.
  EXPECT_FALSE(CCastflow::MakePsaFileName(out, "a.ps"));
  EXPECT_TRUE(CCastflow::MakePsaFileName(out, (home.root() / "b.psu").string()));
  EXPECT_EQ(out, (home.root() / "b.psa").string());
  // Takes every name the search may try: -1 stands for plain c.psa, then come c_0.psa to
  // c_999.psa, 1001 files in all. With none free the call must fail and not reuse one.
  for (int i = -1; i <= 999; ++i)
    home.WriteFile(i < 0 ? "c.psa" : "c_" + std::to_string(i) + ".psa", "");
  EXPECT_FALSE(CCastflow::MakePsaFileName(out, (home.root() / "c.psu").string()));
}
