// The instrument-configuration build: the configuration path and match flag in the setup
// record, its two file forms, the engine record head and the /C setter.
#include <gtest/gtest.h>

#include <memory>

#include "platform/rigsetup/con_samples.h"
#include "platform/xml/xml_document.h"
#include "tests/framework_core/psu_bytes.h"
#include "tests/framework_core/test_module/test_module.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

using castflow::test::TempHome;

// Compilation stops here if the record lacks the two fields, so these tests cannot be built by
// mistake in the plain configuration, where SetInstrumentPath has nothing to set.
static_assert(requires(SModuleData d) { d.InstrumentPath; d.InstrumentMatch; }, "the instrument head is in use");

TEST(InstrumentBuild, PsaCarriesTheConfigurationBeforeTheInputs) {
  TempHome home;
  const std::string path = (home.root() / "con.psa").string();
  CTestModulePsu written;
  written.InstrumentPath = "/cruise/ctd.con";
  written.InstrumentMatch = 1;
  {
    // The inner scope destroys the writer before the file is read back, so the checks below see
    // the finished file.
    std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
    ASSERT_EQ(doc->Open(path.c_str()), 0);
    ASSERT_EQ(doc->Write(written.GetRootName().c_str(), &written), 0);
  }
  const std::string text = castflow::test::ReadWholeFile(path);
  // Offsets in the text stand for the element order. A missing element gives npos, the largest
  // value, so a missing ServerName or InstrumentMatch fails its less-than check.
  const std::size_t server = text.find("<ServerName"), instrument = text.find("<InstrumentPath"),
                    match = text.find("<InstrumentMatch"), input = text.find("<InputDir");
  ASSERT_NE(instrument, std::string::npos);
  EXPECT_LT(server, instrument);
  EXPECT_LT(instrument, match);
  EXPECT_LT(match, input);

  CTestModulePsu read;
  std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
  ASSERT_EQ(doc->Open(path.c_str()), 0);
  EXPECT_EQ(doc->Read(read.GetRootName().c_str(), &read), 0);
  EXPECT_EQ(read.InstrumentPath, "/cruise/ctd.con");
  EXPECT_EQ(read.InstrumentMatch, 1);
  EXPECT_TRUE(read == written);
  // Only the flag differs now, which proves that the comparison looks at it.
  read.InstrumentMatch = 0;
  EXPECT_FALSE(read == written);  // compared in this build
}

TEST(InstrumentBuild, PsuHoldsTheConfigurationAfterTheName) {
  using namespace psu_bytes;
  std::vector<std::uint8_t> bytes;
  // The binary form has no tags, so these puts must follow the reading order of Serialize exactly;
  // one field out of place would shift everything after it.
  PutInt(bytes, 1);
  PutString(bytes, "Lag Shift");
  PutString(bytes, "/cruise/ctd.con");
  PutInt(bytes, 1);
  PutString(bytes, "/cruise/raw");
  // Low and high byte of the 16-bit file count, here 1.
  bytes.push_back(1);
  bytes.push_back(0);
  PutString(bytes, "c1.cnv");
  PutString(bytes, "/cruise/out");
  PutString(bytes, "");
  PutString(bytes, "");
  // The last three ints are LastProcessed, the module's own version and Factor.
  PutInt(bytes, 0);
  PutInt(bytes, 1);
  PutInt(bytes, 3);
  CArchive archive(bytes, "con.psu");
  CTestModulePsu record;
  record.Serialize(archive);
  EXPECT_EQ(record.InstrumentPath, "/cruise/ctd.con");
  EXPECT_EQ(record.InstrumentMatch, 1);
  EXPECT_EQ(record.InputDir, "/cruise/raw");
  EXPECT_EQ(record.Factor, 3);
}

TEST(InstrumentBuild, RecordHeadAndSetter) {
  TempHome home;
  const std::string con = (home.root() / "ctd.con").string();
  std::string error;
  // The setter at the end wants an existing file, so a real one is written for it; FillData
  // further down is given a path that is merely copied.
  ASSERT_TRUE(castflow::WriteSampleConFile(con, 2500, &error)) << error;
  CTestModule module;
  module.m_pSetup->InstrumentPath = "/cruise/ctd.con";
  module.m_pSetup->InstrumentMatch = 1;
  module.SetExtraOptions("derive:pump");
  STestModuleData data;
  module.FillData(&data);
  EXPECT_EQ(data.InstrumentPath, "/cruise/ctd.con");
  EXPECT_EQ(data.InstrumentMatch, 1);
  EXPECT_EQ(data.ExtraOptions, "derive:pump");

  castflow::test::MessageBoxScript boxes;
  EXPECT_EQ(module.SetInstrumentPath(con.c_str()), 1);
  EXPECT_EQ(module.m_InstrumentPath, con);
  // The folder exists but is not a file, so the setter must refuse it with this box and return 0.
  boxes.Expect("Command Line Error, '/C' Option", "Must terminate the Lag Shift program.\n" +
                                                      home.root().string() + " is not a file.");
  EXPECT_EQ(module.SetInstrumentPath(home.root().c_str()), 0);
}
