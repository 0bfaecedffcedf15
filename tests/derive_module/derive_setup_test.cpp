// The module's setup record: defaults, the .psa form read back with every parameter, a
// missing variable list, and the old .psu form.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "modules/Derive/derive_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Fills the record with three variables in a fixed order that the tests rely on: index 1 must stay
// the anomaly, and the size of 3 is checked in the file text and after a failed read.
void SetVariables(CDerivePsu& s) {
  auto depth = std::make_unique<CDepthCalc>();
  depth->SetUnitID(31);
  depth->SetLatitude(-45.5);
  s.CalcArray.Add(std::move(depth));
  auto anomaly = std::make_unique<CPotentialTempAnomalyCalc>();
  anomaly->SetUnitID(6);
  anomaly->SetOrdinal(1);
  anomaly->SetA0(1.5);
  anomaly->SetA1(0.25);
  anomaly->SetDensityChoice(1);
  s.CalcArray.Add(std::move(anomaly));
  // The third entry is made from its type number instead of a named class, so creation by number
  // is exercised too.
  auto sigma = CreateCalcObject(15);
  sigma->SetUnitID(53);
  s.CalcArray.Add(std::move(sigma));
}

// A file that can't be opened gives an empty string, so a search in the result then fails.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DeriveSetupRecord, DefaultsIdentityAndDeepCopies) {
  CDerivePsu s;
  EXPECT_EQ(s.GetModuleID(), 7);
  EXPECT_EQ(s.GetDefaultFileName(), "Derive.psa");
  EXPECT_EQ(s.GetRootName(), "Derive");
  SetVariables(s);
  CDerivePsu copy;
  copy = s;
  EXPECT_TRUE(copy == s);
  // Equal contents but different addresses: the copy owns its own objects, so the change to it
  // below can't reach the source.
  EXPECT_NE(copy.CalcArray.GetAt(0), s.CalcArray.GetAt(0));
  copy.CalcArray.GetAt(1)->SetParameter(0, 2.0);
  EXPECT_TRUE(copy != s) << "parameters count for equality";
  s.ClearDataSetup();
  EXPECT_TRUE(s.CalcArray.IsEmpty());
}

TEST(DeriveSetupRecord, PsaRoundTripKeepsVariablesAndParameters) {
  TempHome home;
  MessageBoxScript boxes;
  CDerive writer;
  SetVariables(writer.Setup());
  const std::string path = (home.root() / "Derive.psa").string();
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  // The raw text is checked as well, since a mistake shared by writer and reader would still
  // survive the round trip.
  EXPECT_NE(ReadWholeFile(path).find("<CalcArray size=\"3\""), std::string::npos);
  CDerive reader;
  ASSERT_EQ(reader.LoadProgramSetup(path.c_str(), TRUE), 1);
  EXPECT_TRUE(reader.Setup() == writer.Setup());
  // The cast gives null unless the reader rebuilt the concrete class, hence the ASSERT before it
  // is used.
  auto* anomaly = dynamic_cast<CPotentialTempAnomalyCalc*>(reader.Setup().CalcArray.GetAt(1));
  ASSERT_NE(anomaly, nullptr);
  EXPECT_EQ(anomaly->GetA1(), 0.25);
  EXPECT_EQ(anomaly->GetDensityChoice(), 1);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(DeriveSetupRecord, OldPsuFormAndACutOneChangingNothing) {
  CDerivePsu written;
  SetVariables(written);
  CArchive out;
  written.Serialize(out);
  const std::vector<std::uint8_t> bytes = out.TakeBytes();
  CDerivePsu read;
  CArchive in(bytes);
  read.Serialize(in);
  EXPECT_TRUE(read.CalcArray == written.CalcArray);

  CDerivePsu untouched;
  SetVariables(untouched);
  // Twelve bytes short, the data ends before the reader has everything it expects.
  CArchive cut(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 12));
  EXPECT_ANY_THROW(untouched.Serialize(cut));
  EXPECT_EQ(untouched.CalcArray.GetSize(), 3);
}

}  // namespace
}  // namespace castflow::test
