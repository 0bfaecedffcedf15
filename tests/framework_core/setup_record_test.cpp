// The base setup record: defaults, copies, comparison, derived paths and both file forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/xml/xml_document.h"
#include "tests/framework_core/psu_bytes.h"
#include "tests/framework_core/test_module/test_module.h"
#include "tests/support/temp_home.h"

using castflow::test::TempHome;

namespace {

// Sets LastProcessed to 1 and Factor to 7, where the defaults are 0 and 1, so a field dropped by a
// copy or a file round trip shows up as a difference. The directory passed in has to exist,
// because SetDefaults falls back to the working directory otherwise.
CTestModulePsu SampleRecord(const std::string& dir) {
  CTestModulePsu record;
  record.SetDefaults(&dir);
  record.InputFileArray.Add("cast1.cnv");
  record.InputFileArray.Add("Cast2.CNV");
  record.OutputDir = dir + "/out";
  record.NameAppend = "_a";
  record.OutputFile = "";
  record.LastProcessed = 1;
  record.Factor = 7;
  return record;
}

}  // namespace

TEST(SetupRecord, DefaultsUseTheGivenDirectoryOnlyWhenItExists) {
  TempHome home;
  const std::string dir = home.root().string();
  CTestModulePsu record;
  // The record is filled first, so the empty and zero checks below prove that SetDefaults clears
  // old values and does not just leave what the constructor set.
  record.InputFileArray.Add("x.cnv");
  record.NameAppend = "_x";
  record.LastProcessed = 4;
  record.SetDefaults(&dir);
  EXPECT_EQ(record.InputDir, dir);
  EXPECT_EQ(record.OutputDir, dir);
  EXPECT_EQ(record.InputFileArray.GetSize(), 0);
  EXPECT_EQ(record.NameAppend, "");
  EXPECT_EQ(record.LastProcessed, 0);

  // Nothing creates this subdirectory in the fresh temporary home, so the record has to fall back
  // to the directory the test process runs in.
  const std::string missing = dir + "/missing";
  record.SetDefaults(&missing);
  EXPECT_EQ(record.InputDir, std::filesystem::current_path().string());
}

TEST(SetupRecord, EqualityIgnoresLastProcessedButCopyKeepsIt) {
  TempHome home;
  CTestModulePsu a = SampleRecord(home.root().string());
  CTestModulePsu b;
  b = a;
  EXPECT_EQ(b.LastProcessed, 1);
  EXPECT_TRUE(a == b);
  // The two records now differ in LastProcessed alone, 1 against 0, and must still count as equal:
  // it tells how far a run got and is not a setting.
  b.LastProcessed = 0;
  EXPECT_TRUE(a == b);
  b.OutputFile = "x.cnv";
  EXPECT_FALSE(a == b);
  // Copying again puts OutputFile back, so the input name changed next is the one remaining
  // difference.
  b = a;
  b.InputFileArray.SetAt(1, "cast2.cnv");  // names compare exactly, case included
  EXPECT_FALSE(a == b);
}

TEST(SetupRecord, DerivedPaths) {
  struct Case {
    const char* input;
    const char* outputFile;
    const char* append;
    const char* expected;
    const char* stem;  // what modules writing files of other kinds add their extensions to
  };
  // OutputFile, when given, replaces the input name. A .cnv ending is removed in any letter case
  // and written back in lower case after the appended text: "result.CNV" with "_x" gives
  // "result_x.cnv". Another extension stays in the .cnv path but not in the stem: "out.txt" with
  // "_a" gives "out.txt_a.cnv" and "out_a". Just the last extension goes, so "a.b.cnv" keeps
  // "a.b".
  const Case cases[] = {
      {"data.cnv", "", "_a", "/out/data_a.cnv", "/out/data_a"},
      {"data.cnv", "out.txt", "_a", "/out/out.txt_a.cnv", "/out/out_a"},
      {"data.cnv", "result.CNV", "_x", "/out/result_x.cnv", "/out/result_x"},
      {"a.b.cnv", "", "", "/out/a.b.cnv", "/out/a.b"},
      {"noext", "", "", "/out/noext.cnv", "/out/noext"},
      {"Mixed.Cnv", "", "_s", "/out/Mixed_s.cnv", "/out/Mixed_s"},
  };
  for (const Case& c : cases) {
    CTestModulePsu record;
    record.InputDir = "/in";
    record.OutputDir = "/out";
    record.InputFileArray.Add(c.input);
    record.OutputFile = c.outputFile;
    record.NameAppend = c.append;
    EXPECT_EQ(record.GetOutputFilePath(0), c.expected) << c.input << " " << c.outputFile;
    EXPECT_EQ(record.GetOutputStem(0), c.stem) << c.input << " " << c.outputFile;
    EXPECT_EQ(record.GetInputFilePath(0), std::string("/in/") + c.input);
  }
  CTestModulePsu empty;
  EXPECT_EQ(empty.GetInputFilePath(0), "");  // no file: the pages' missing-file checks see none
}

TEST(SetupRecord, PsaWriteThenReadGivesAnEqualRecord) {
  TempHome home;
  const std::string path = (home.root() / "t.psa").string();
  CTestModulePsu written = SampleRecord(home.root().string());
  // The characters <, >, & and the quotes have a meaning in XML, so this name comes back unchanged
  // only if the writer escapes them and the reader undoes it.
  written.InputFileArray.Add("name with <&> \"quotes\".cnv");
  written.OutputFile = "single file.cnv";
  written.OutputDir = "/" + std::string(300, 'o');  // longer than a Windows path: kept whole
  {
    // The inner block destroys the writer before the file is read back, first as plain text and
    // then through a reader.
    std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
    ASSERT_EQ(doc->Open(path.c_str()), 0);
    ASSERT_EQ(doc->Write(written.GetRootName().c_str(), &written), 0);
  }
  const std::string text = castflow::test::ReadWholeFile(path);
  for (const char* element : {"Version", "ServerName", "InputDir", "InputFileArray", "ArrayItem", "OutputDir",
                              "NameAppend", "OutputFile", "LastProcessed", "Factor", "Lag_Shift"})
    EXPECT_NE(text.find(element), std::string::npos) << element;

  CTestModulePsu read;
  // The error collector is shared by the whole process and CTestModulePsu::Read returns its
  // result, so failures left by an earlier test must not be counted here.
  CXmlReadErrors::GetInstance()->Reset();
  std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
  ASSERT_EQ(doc->Open(path.c_str()), 0);
  EXPECT_EQ(doc->Read(read.GetRootName().c_str(), &read), 0);
  EXPECT_TRUE(read == written);
  // Checked separately, because operator== skips LastProcessed and would not notice its loss.
  EXPECT_EQ(read.LastProcessed, written.LastProcessed);
  EXPECT_EQ(read.Factor, 7);
}

TEST(SetupRecord, ReadsTheBasePartOfAPsu) {
  const std::string longDir = "/" + std::string(254, 'd');  // 255 characters: 0xFF and a 16-bit length
  // The output directory, the appended name and the LastProcessed of 2 expected below are not
  // arguments of this call. They are fixed in PsuBytes, so both places have to change together.
  CArchive archive(PsuBytes("Lag Shift", longDir, {"a.cnv", "B.cnv"}, 1, 9), "old.psu");
  CTestModulePsu record;
  // Serialize loads the base fields first, then the test module's own version and factor. A
  // version other than 1 would leave here as an OlderSetupVersion exception.
  record.Serialize(archive);
  EXPECT_EQ(record.InputDir, longDir);
  ASSERT_EQ(record.InputFileArray.GetSize(), 2);
  EXPECT_EQ(record.InputFileArray.GetAt(1), "B.cnv");
  EXPECT_EQ(record.OutputDir, "/data/out");
  EXPECT_EQ(record.NameAppend, "_b");
  EXPECT_EQ(record.LastProcessed, 2);
  EXPECT_EQ(record.Factor, 9);
}

TEST(SetupRecord, PsuStoreAndLoadAgree) {
  TempHome home;
  CTestModulePsu written = SampleRecord(home.root().string());
  CArchive store;
  written.Serialize(store);
  // The stored bytes go straight into a loading archive, so the round trip needs no file. It holds
  // as long as Serialize loads its fields in the order in which it stores them.
  CArchive load(store.TakeBytes(), "mem");
  CTestModulePsu read;
  read.Serialize(load);
  EXPECT_TRUE(read == written);
  EXPECT_EQ(read.LastProcessed, 1);
}
