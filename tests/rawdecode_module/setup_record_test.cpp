// The module's setup record: defaults, the .psa form read back field for field, damaged
// elements replaced by their defaults, and the old .psu form.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <tuple>
#include <vector>

#include "framework/core/xml_read_errors.h"
#include "modules/RawDecode/raw_decode_module.h"
#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"
#include "tests/rawdecode_module/raw_files.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Gives the fields values away from their defaults, such as 345 scans where the default is 1, so
// that a setting lost in a copy or a file shows up as a difference. The variable list must be
// empty on entry, because depth is reached by its index.
void SetEveryField(CRawDecodePsu& s) {
  s.ProcessScansToEnd = 0;
  s.ScansToSkip = 12;
  s.ScansToProcess = 345;
  s.MergeHeaderFile = 1;
  s.OutputFormat.SetValue(1);
  s.FromCast.SetValue(1);
  s.CreateFile.SetValue(2);
  s.ScanRangeSource.SetValue(1);
  s.ScanRangeOffset = -1.25;
  s.ScanRangeDuration = 3.5;
  AddCoreVariables(s.CalcArray);
  AddVariable(s.CalcArray, 17, 0, 31);  // depth, with its latitude parameter
  // The five core variables take the places 0 to 4, so the depth just added is at 5. The cast is
  // valid only for that element.
  static_cast<CDepthCalc*>(s.CalcArray.GetAt(5))->SetLatitude(-45.5);
}

TEST(RawDecodeSetupRecord, DefaultsAndIdentity) {
  CRawDecodePsu s;
  EXPECT_EQ(s.GetModuleID(), 6);
  EXPECT_EQ(s.GetDefaultFileName(), "RawDecode.psa");
  EXPECT_EQ(s.GetRootName(), "Raw_Decode");
  SetEveryField(s);
  // Clears a record that was fully changed, so the comparison with a new one shows what was not
  // reset.
  s.ClearDataSetup();
  const CRawDecodePsu fresh;
  EXPECT_TRUE(s == fresh);
  EXPECT_EQ(s.ProcessScansToEnd, 1);
  EXPECT_EQ(s.ScansToProcess, 1);
  EXPECT_EQ(s.ScanRangeSource.value, 3);
  EXPECT_EQ(s.ScanRangeDuration, 2.0);
  EXPECT_TRUE(s.CalcArray.IsEmpty());
}

TEST(RawDecodeSetupRecord, CopiesAreDeepAndEveryFieldCountsForEquality) {
  CRawDecodePsu a;
  SetEveryField(a);
  CRawDecodePsu b;
  b = a;
  EXPECT_TRUE(a == b);
  // Different pointers show that the variables were copied as objects; with shared ones, changing
  // the copy would change the original too.
  ASSERT_NE(a.CalcArray.GetAt(0), b.CalcArray.GetAt(0)) << "the copy owns its own variables";
  // The changes cover a plain number, ranged choices, a floating-point value, a property inside
  // one variable and the length of the list.
  const std::function<void(CRawDecodePsu&)> changes[] = {
      [](CRawDecodePsu& s) { s.ScansToSkip = 13; },
      [](CRawDecodePsu& s) { s.FromCast.SetValue(0); },
      [](CRawDecodePsu& s) { s.CreateFile.SetValue(1); },
      [](CRawDecodePsu& s) { s.ScanRangeDuration = 3.25; },
      [](CRawDecodePsu& s) { s.CalcArray.GetAt(1)->SetOrdinal(1); },
      [](CRawDecodePsu& s) { s.CalcArray.RemoveAt(4); },
  };
  for (const auto& change : changes) {
    // A new copy for each change, so that one difference alone has to make the records unequal.
    CRawDecodePsu c = a;
    change(c);
    EXPECT_TRUE(c != a);
  }
}

TEST(RawDecodeSetupRecord, PsaRoundTripKeepsEverySettingAndVariable) {
  TempHome home;
  MessageBoxScript boxes;
  CRawDecode writer;
  SetEveryField(writer.Setup());
  const std::string path = (home.root() / "convert.psa").string();
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("<Raw_Decode"), std::string::npos);
  // The elements in their order after the base part.
  std::size_t at = 0;
  for (const char* name : {"ProcessScansToEnd", "ScansToSkip", "ScansToProcess", "MergeHeaderFile", "OutputFormat",
                           "FromCast", "CreateFile", "ScanRangeSource", "ScanRangeOffset", "ScanRangeDuration",
                           "CalcArray"}) {
    // The search starts at the previous element, so a name that stands earlier in the file is not
    // found. This checks the order and not only the presence.
    const std::size_t found = text.find(std::string("<") + name, at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found;
  }

  CRawDecode reader;
  ASSERT_EQ(reader.LoadProgramSetup(path.c_str(), TRUE), 1);
  EXPECT_TRUE(reader.Setup() == writer.Setup());
  // The latitude belongs to the depth variable and not to the setup, so it is also compared by
  // value.
  EXPECT_DOUBLE_EQ(static_cast<CDepthCalc*>(reader.Setup().CalcArray.GetAt(5))->GetLatitude(), -45.5);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(RawDecodeSetupRecord, DamagedElementsTakeTheirDefaults) {
  TempHome home;
  CRawDecode writer;
  SetEveryField(writer.Setup());
  const std::string path = (home.root() / "damaged.psa").string();
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  std::string text = ReadWholeFile(path);
  // A choice outside its range and a number that is not one.
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t found = text.find(from);
    ASSERT_NE(found, std::string::npos) << from;
    text.replace(found, from.size(), to);
  };
  // The quotes are part of the searched text, so exactly the value written by SetEveryField is
  // hit. Should the writer's form change, the assertion in replace reports it.
  replace("<ScansToSkip value=\"12\"", "<ScansToSkip value=\"twelve\"");
  replace("<CreateFile value=\"2\"", "<CreateFile value=\"7\"");
  home.WriteFile("damaged.psa", text);

  CRawDecode reader;
  MessageBoxScript boxes;
  boxes.ExpectContaining("Program Setup File Serialization Error", "These have been replaced by default values.");
  // Loading still succeeds: damaged elements are reported in a single box and do not cause the
  // file to be refused.
  EXPECT_EQ(reader.LoadProgramSetup(path.c_str(), TRUE), 1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].find("ScansToSkip"), std::string::npos) << boxes.Shown()[0];
  EXPECT_EQ(reader.Setup().ScansToSkip, 0);
  EXPECT_EQ(reader.Setup().CreateFile.value, 0);
  EXPECT_EQ(reader.Setup().ScansToProcess, 345) << "undamaged settings are kept";
  // Five core variables and the depth.
  EXPECT_EQ(reader.Setup().CalcArray.GetSize(), 6);
}

TEST(RawDecodeSetupRecord, OldPsuFormKeepsTheNewerChoicesAtTheirDefaults) {
  CRawDecodePsu written;
  SetEveryField(written);
  CArchive out;
  // An archive made without bytes takes what is written; one made from bytes, as below, is read
  // from. Serialize is the same call for both directions.
  written.Serialize(out);
  const std::vector<std::uint8_t> bytes = out.TakeBytes();
  CRawDecodePsu read;
  CArchive in(bytes);
  read.Serialize(in);
  EXPECT_EQ(read.ScansToSkip, 12);
  EXPECT_EQ(read.ScansToProcess, 345);
  EXPECT_EQ(read.OutputFormat.value, 1);
  EXPECT_EQ(read.ScanRangeOffset, -1.25);
  EXPECT_TRUE(read.CalcArray == written.CalcArray);
  // These three were set to 1, 2 and 1 before writing, so getting 0, 0 and 3 shows that the old
  // form does not carry them.
  EXPECT_EQ(read.FromCast.value, 0);
  EXPECT_EQ(read.CreateFile.value, 0);
  EXPECT_EQ(read.ScanRangeSource.value, 3);

  // A file that ends early changes nothing.
  CRawDecodePsu untouched;
  // The missing 20 bytes belong to the end of the data, so the reading fails after earlier fields
  // were already read. The record must still hold its defaults: 1 scan to process, not 345.
  CArchive cut(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 20));
  EXPECT_ANY_THROW(untouched.Serialize(cut));
  EXPECT_TRUE(untouched.CalcArray.IsEmpty());
  EXPECT_EQ(untouched.ScansToProcess, 1);
}

// The module part of an old file straight after the base part: ProcessScansToEnd,
// ScansToSkip, ScansToProcess, MergeHeaderFile, OutputFormat as four ints, the offset and
// duration, the variables.
std::vector<std::uint8_t> OldPsuBytes(std::int32_t skip, std::int32_t process, double duration) {
  CRawDecodePsu base;
  CArchive out;
  // The qualified call writes the base class's part alone; the record's own Serialize would add
  // its fields in its own form.
  base.CModulePsu::Serialize(out);
  // The fixed-width types matter, since the reader takes the bytes in step and a wider integer
  // would shift what follows.
  out << std::int32_t{0} << skip << process << std::int32_t{1};
  CRangedInt format{1, 0, 1, 0};
  format.Serialize(out);
  out << 0.5 << duration;
  CCalcArray variables;
  AddCoreVariables(variables);
  ::Serialize(out, variables);
  return out.TakeBytes();
}

TEST(RawDecodeSetupRecord, OldPsuWithoutVersionIsReadInStep) {
  CRawDecodePsu read;
  // Skip and process get different numbers, 100 and 10, so values read from the wrong place would
  // be noticed.
  CArchive in(OldPsuBytes(100, 10, 3.0));
  read.Serialize(in);
  EXPECT_EQ(read.ProcessScansToEnd, 0);
  EXPECT_EQ(read.ScansToSkip, 100);
  EXPECT_EQ(read.ScansToProcess, 10);
  EXPECT_EQ(read.MergeHeaderFile, 1);
  EXPECT_EQ(read.OutputFormat.value, 1);
  EXPECT_EQ(read.ScanRangeOffset, 0.5);
  EXPECT_EQ(read.ScanRangeDuration, 3.0);
  EXPECT_EQ(read.CalcArray.GetSize(), 5);
}

// Values no setup can hold are refused as a file of another layout, never converted.
TEST(RawDecodeSetupRecord, OldPsuWithValuesOutOfRangeIsRefused) {
  TempHome home;
  // Each set breaks one limit and keeps the other two values good: a negative skip, no scans to
  // process, a duration of 0. The Data Setup page refuses the same values.
  for (const auto& [skip, process, duration] : {std::tuple{-5, 10, 3.0}, std::tuple{100, 0, 3.0}, std::tuple{100, 10, 0.0}}) {
    const std::vector<std::uint8_t> bytes = OldPsuBytes(skip, process, duration);
    const auto path = home.root() / "old.psu";
    home.WriteFile("old.psu", std::string(bytes.begin(), bytes.end()));
    CRawDecode reader;
    MessageBoxScript boxes;
    // Two boxes are expected, first about the file itself and then about the option that named it.
    boxes.ExpectContaining("Program Setup File Error", "old.psu is an older version\nof the program setup file.");
    boxes.ExpectContaining("Command Line Error, '/P' Option", "Must terminate the Raw Decode program.");
    EXPECT_EQ(reader.LoadProgramSetup(path.string().c_str(), TRUE), 0) << skip << " " << process << " " << duration;
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(reader.Setup().ScansToSkip, 0);
    // A refused file leaves the reader at its defaults and no converted .psa beside the old one.
    EXPECT_FALSE(std::filesystem::exists(home.root() / "old.psa"));
  }
}

}  // namespace
}  // namespace castflow::test
