// The module's setup record: defaults, the .psa form read back field for field, the old
// .psu form, the input extension and the names of the output files.
#include <gtest/gtest.h>

#include <functional>

#include "modules/BottleTally/bottle_tally_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Moves each data field off its default, so that a field lost in copying, writing or reading shows
// up as a difference. SelectArray has one entry for each of the three averaged variables.
void SetEveryField(CBottleTallyPsu& s) {
  s.OutputMinMaxValues = 1;
  AddVariable(s.AverageCalcArray, 65, 0, 3);
  AddVariable(s.AverageCalcArray, 81, 0, 6);
  AddVariable(s.AverageCalcArray, 12, 0, 4);
  s.SelectArray = {1, 0, 1};
  AddVariable(s.DeriveCalcArray, 70, 0, 1);
  AddVariable(s.DeriveCalcArray, 15, 1, 54);
}

TEST(BottleTallySetupRecord, DefaultsIdentityAndEquality) {
  CBottleTallyPsu s;
  EXPECT_EQ(s.GetModuleID(), 12);
  EXPECT_EQ(s.GetDefaultFileName(), "BottleTally.psa");
  EXPECT_EQ(s.GetRootName(), "Bottle_Summary");
  SetEveryField(s);
  CBottleTallyPsu copy;
  copy = s;
  EXPECT_TRUE(copy == s);
  // Equal contents would not reveal shared variables, so the addresses are compared. The loop
  // below relies on this too: it changes a variable through its pointer, and a shared one would
  // change in s as well and compare equal.
  ASSERT_NE(copy.AverageCalcArray.GetAt(0), s.AverageCalcArray.GetAt(0)) << "the copy owns its own variables";
  // Each entry changes a single field, so a field left out of the comparison fails on its own.
  const std::function<void(CBottleTallyPsu&)> changes[] = {
      [](CBottleTallyPsu& p) { p.OutputMinMaxValues = 0; },
      [](CBottleTallyPsu& p) { p.SelectArray[1] = 1; },
      [](CBottleTallyPsu& p) { p.AverageCalcArray.GetAt(2)->SetOrdinal(1); },
      [](CBottleTallyPsu& p) { p.DeriveCalcArray.RemoveAt(0); },
  };
  for (const auto& change : changes) {
    CBottleTallyPsu c = s;
    change(c);
    EXPECT_TRUE(c != s);
  }
  s.ClearDataSetup();
  EXPECT_TRUE(s == CBottleTallyPsu());
  EXPECT_TRUE(s.SelectArray.empty());
}

TEST(BottleTallySetupRecord, PsaRoundTripInOrderAndSelectArrayOnlyWithAList) {
  TempHome home;
  MessageBoxScript boxes;
  CBottleTally writer;
  SetEveryField(writer.Setup());
  const std::string path = (home.root() / "tally.psa").string();
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  const std::string text = ReadWholeFile(path);
  std::size_t at = text.find("<Bottle_Summary");
  ASSERT_NE(at, std::string::npos);
  for (const char* name : {"<OutputMinMaxValues value=\"1\"", "<AverageCalcArray", "<SelectArray",
                           "<ArrayItem index=\"2\" value=\"1\"", "<DeriveCalcArray"}) {
    // Each search starts at the previous hit, so the elements must be found in the listed order
    // and not merely somewhere in the file.
    const std::size_t found = text.find(name, at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found;
  }
  CBottleTally reader;
  ASSERT_EQ(reader.LoadProgramSetup(path.c_str(), TRUE), 1);
  EXPECT_TRUE(reader.Setup() == writer.Setup());

  writer.Setup().ClearDataSetup();
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  EXPECT_EQ(ReadWholeFile(path).find("SelectArray"), std::string::npos);
  // The reader still holds the full setup from the first load, so equality shows that loading
  // empties the old lists, even SelectArray, which has no element in this file.
  ASSERT_EQ(reader.LoadProgramSetup(path.c_str(), TRUE), 1);
  EXPECT_TRUE(reader.Setup() == writer.Setup());
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(BottleTallySetupRecord, OldPsuFormAndAFileThatEndsEarly) {
  CBottleTallyPsu written;
  SetEveryField(written);
  // An archive made without bytes stores and one made from bytes loads; Serialize does both, so
  // the two directions have to keep the same field order.
  CArchive out;
  written.Serialize(out);
  const std::vector<std::uint8_t> bytes = out.TakeBytes();
  CBottleTallyPsu read;
  CArchive in(bytes);
  read.Serialize(in);
  EXPECT_TRUE(read == written);

  CBottleTallyPsu untouched;
  // With the last 10 bytes gone, loading throws part of the way through. The record must still
  // equal a default one, so nothing read before the failure may stay in it.
  CArchive cut(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 10));
  EXPECT_ANY_THROW(untouched.Serialize(cut));
  EXPECT_TRUE(untouched == CBottleTallyPsu());
}

TEST(BottleTallyModule, InputFilesMustBeBottleFiles) {
  MessageBoxScript boxes;
  CBottleTally module;
  EXPECT_TRUE(module.CheckInputFile("cast1.ros"));
  EXPECT_TRUE(module.CheckInputFile("/data/CAST1.ROS"));
  // The box has to be expected before the call that shows it.
  boxes.Expect("Command Line Error, '/I' Option",
               "Must terminate the Bottle Summary program.\nInput files must use a '.ros' extension.");
  EXPECT_FALSE(module.CheckInputFile("cast1.cnv"));
}

TEST(BottleTallyModule, OutputNamesEndInBtl) {
  CBottleTallyPsu s;
  s.OutputDir = "/data/out";
  s.InputFileArray.Add("cast1.ros");
  s.NameAppend = "_b";
  // An empty output name falls back to the input file's name. A .btl ending in either case is
  // removed before the suffix is added, so "sum.BTL" gives sum_b.btl; another ending counts as
  // part of the name, so "sum.txt" gives sum.txt_b.btl.
  const struct {
    const char* outputFile;
    const char* expected;
  } cases[] = {
      {"", "/data/out/cast1_b.btl"},
      {"sum.btl", "/data/out/sum_b.btl"},
      {"sum.BTL", "/data/out/sum_b.btl"},
      {"sum.txt", "/data/out/sum.txt_b.btl"},
      {"sum", "/data/out/sum_b.btl"},
  };
  for (const auto& c : cases) {
    s.OutputFile = c.outputFile;
    EXPECT_EQ(s.GetOutputFilePath(0, "btl"), c.expected) << c.outputFile;
  }
}

}  // namespace
}  // namespace castflow::test
