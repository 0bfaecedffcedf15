// The .psa (XML) and .psu (archive) forms of calc arrays: round trips and damaged input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/archive/archive.h"
#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_xml.h"
#include "platform/xml/xml_document.h"
#include "tests/support/temp_home.h"

namespace {

using castflow::test::TempHome;

// A setup root holding one calc array under the element name given.
class ArrayDoc : public TDWXML::IDocObj {
 public:
  // Keeps a reference and a bare pointer, so the array and the name must outlive this object; both
  // helpers below build it just before the one call that uses it.
  ArrayDoc(CCalcArray& array, const char* name) : array_(array), name_(name) {}
  // The reader's result goes back unchanged, so a damaged element reaches the test as a non-zero
  // result of doc->Read.
  long Read(TDWXML::CInputNode* node) override { return ReadCalcArrayXML(node, name_, array_); }
  long Write(TDWXML::COutputNode* node) override { return WriteCalcArrayXML(node, name_, array_); }

 private:
  CCalcArray& array_;
  const char* name_;
};

// Each item exercises another part of the stored form: a plain object, one with a single
// parameter, one with several parameters and one with a name. The order matters, since the tests
// expect the depth object at index 1 and the anomaly at index 2.
CCalcArray SampleArray() {
  CCalcArray array;
  auto pressure = CreateCalcObject(65);
  pressure->SetUnitID(3);
  array.Add(std::move(pressure));
  auto depth = std::make_unique<CDepthCalc>();
  depth->SetUnitID(31);
  // Seventeen significant digits, as many as a double can need to survive a trip through text; a
  // writer that rounds to fewer could change the value and break the equality check.
  depth->SetLatitude(-45.123456789012345);
  array.Add(std::move(depth));
  auto anomaly = std::make_unique<CPotentialTempAnomalyCalc>();
  anomaly->SetUnitID(6);
  anomaly->SetOrdinal(1);
  // 0.1 has no exact binary form, and the 1e-300 below would become 0 if it passed through a float
  // or a fixed number of decimals.
  anomaly->SetA0(0.1);
  anomaly->SetA1(1e-300);
  anomaly->SetDensityChoice(1);
  array.Add(std::move(anomaly));
  auto user = CreateCalcObject(86);
  user->SetOrdinal(2);
  // The markup characters must be escaped in XML, and each \xC3\xA9 pair is one accented letter in
  // UTF-8. The letter t can follow the escape directly because it is not a hex digit.
  user->SetName("Ratio <a & \"b\">, \xC3\xA9t\xC3\xA9");
  array.Add(std::move(user));
  return array;
}

// Gives -1 if the file can't be opened, otherwise the result of the write. The document is
// destroyed on return, before a caller opens the same path for reading.
long WriteXml(const std::string& path, CCalcArray& array, const char* name) {
  std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
  if (doc->Open(path.c_str()) != 0) return -1;
  ArrayDoc obj(array, name);
  return doc->Write("Derive", &obj);
}

// A failed open also gives -1 but leaves the array as it was. The damaged-input test therefore
// can't mistake it for a refused element: its array would still hold the sample items.
long ReadXml(const std::string& path, CCalcArray& array, const char* name) {
  std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
  if (doc->Open(path.c_str()) != 0) return -1;
  ArrayDoc obj(array, name);
  return doc->Read("Derive", &obj);
}

TEST(CalcArrayXmlTest, WriteThenReadGivesAnEqualArray) {
  TempHome home;
  const std::string path = (home.root() / "setup.psa").string();
  for (const char* name : {"CalcArray", "AverageCalcArray", "DeriveCalcArray"}) {
    CCalcArray written = SampleArray();
    ASSERT_EQ(WriteXml(path, written, name), 0);
    CCalcArray read;
    // An item that must disappear: a reader that appended would end with five items instead of
    // four.
    read.Add(CreateCalcObject(70));
    ASSERT_EQ(ReadXml(path, read, name), 0) << name;
    EXPECT_TRUE(read == written) << name;
    EXPECT_NE(dynamic_cast<CPotentialTempAnomalyCalc*>(read[2]), nullptr);
    // The empty array goes to the same path and is read into an array that still holds four items.
    // Size 0 is thus valid input that clears the target, unlike a missing size.
    CCalcArray empty;
    ASSERT_EQ(WriteXml(path, empty, name), 0);
    ASSERT_EQ(ReadXml(path, read, name), 0);
    EXPECT_TRUE(read.IsEmpty());
  }
}

TEST(CalcArrayXmlTest, DamagedElementsLeaveAnEmptyArray) {
  struct Case {
    const char* label;
    const char* body;
    // True if the element itself is absent, which has its own result code; the other cases only
    // have to give a result other than 0.
    bool missing;
  };
  // Id 17 takes exactly one parameter, so a count of 3 is refused, and so is a count of 1 without
  // a usable Parameter child. The huge size still fits a signed 32-bit integer, so parsing the
  // number is not enough to refuse it.
  const Case cases[] = {
      {"no element", "<Other size=\"0\"/>", true},
      {"no size", "<CalcArray/>", false},
      {"negative size", "<CalcArray size=\"-1\"/>", false},
      {"huge size", "<CalcArray size=\"2000000000\"/>", false},
      {"fewer items than size",
       "<CalcArray size=\"2\"><Calc index=\"0\" CalcID=\"64\" Ordinal=\"0\" UnitID=\"3\" ParameterCount=\"0\"/></CalcArray>",
       false},
      {"id without a variable",
       "<CalcArray size=\"1\"><Calc index=\"0\" CalcID=\"99\" Ordinal=\"0\" UnitID=\"3\" ParameterCount=\"0\"/></CalcArray>",
       false},
      {"id out of range",
       "<CalcArray size=\"1\"><Calc index=\"0\" CalcID=\"4000\" Ordinal=\"0\" UnitID=\"3\" ParameterCount=\"0\"/></CalcArray>",
       false},
      {"negative ordinal",
       "<CalcArray size=\"1\"><Calc index=\"0\" CalcID=\"64\" Ordinal=\"-2\" UnitID=\"3\" ParameterCount=\"0\"/></CalcArray>",
       false},
      {"parameters of another kind",
       "<CalcArray size=\"1\"><Calc index=\"0\" CalcID=\"17\" Ordinal=\"0\" UnitID=\"31\" ParameterCount=\"3\"/></CalcArray>",
       false},
      {"parameter missing",
       "<CalcArray size=\"1\"><Calc index=\"0\" CalcID=\"17\" Ordinal=\"0\" UnitID=\"31\" ParameterCount=\"1\"/></CalcArray>",
       false},
      {"parameter not a number",
       "<CalcArray size=\"1\"><Calc index=\"0\" CalcID=\"17\" Ordinal=\"0\" UnitID=\"31\" ParameterCount=\"1\">"
       "<Parameter index=\"0\" value=\"north\"/></Calc></CalcArray>",
       false},
      {"unit not a number",
       "<CalcArray size=\"1\"><Calc index=\"0\" CalcID=\"64\" Ordinal=\"0\" UnitID=\"db\" ParameterCount=\"0\"/></CalcArray>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempHome home;
    const std::string path =
        home.WriteFile("bad.psa", std::string("<?xml version=\"1.0\"?>\n<Derive>") + c.body + "</Derive>\n").string();
    // Starts with four items, so the check for emptiness shows that a failed read also drops the
    // old content.
    CCalcArray array = SampleArray();
    const long result = ReadXml(path, array, "CalcArray");
    EXPECT_NE(result, 0);
    if (c.missing) { EXPECT_EQ(result, TDWXML::TDW_E_UNUSABLE); }
    EXPECT_TRUE(array.IsEmpty());
  }
}

TEST(CalcArrayXmlTest, ItemsAreFoundByIndexInAnyOrder) {
  TempHome home;
  const std::string path = home.WriteFile("order.psa",
      "<Derive><CalcArray size=\"2\">"
      "<Calc index=\"1\" CalcID=\"81\" Ordinal=\"0\" UnitID=\"6\" ParameterCount=\"0\"/>"
      "<Calc index=\"0\" CalcID=\"64\" Ordinal=\"0\" UnitID=\"3\" ParameterCount=\"0\"/>"
      "</CalcArray></Derive>").string();
  CCalcArray array;
  ASSERT_EQ(ReadXml(path, array, "CalcArray"), 0);
  ASSERT_EQ(array.GetSize(), 2);
  // The file lists index 1 first; a reader that went by position would put id 81 here.
  EXPECT_EQ(array[0]->GetCalcID(), 64);
  EXPECT_EQ(array[1]->GetCalcID(), 81);
}

// Takes a non-const array because the same Serialize call stores or loads, depending on the
// archive: one built without bytes stores, one built from bytes loads.
std::vector<std::uint8_t> Stored(CCalcArray& array) {
  CArchive archive;
  Serialize(archive, array);
  archive.Close();
  return archive.TakeBytes();
}

TEST(CalcArrayArchiveTest, StoreThenLoadGivesAnEqualArray) {
  CCalcArray written = SampleArray();
  CArchive loading(Stored(written), "setup.psu");
  CCalcArray read;
  Serialize(loading, read);
  EXPECT_TRUE(read == written);
  // Bytes left over would be taken for the start of whatever follows the array in a longer
  // archive.
  EXPECT_EQ(loading.GetRemaining(), 0u);
  EXPECT_NE(dynamic_cast<CDepthCalc*>(read[1]), nullptr);
}

TEST(CalcArrayArchiveTest, DamagedArchivesThrowAndKeepTheArray) {
  CCalcArray written = SampleArray();
  const std::vector<std::uint8_t> bytes = Stored(written);
  // Every truncation of the stored array fails as such.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    // Runs from no bytes at all to one byte short; the full length is left out because it loads.
    CArchive loading(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CCalcArray array;
    array.Add(CreateCalcObject(64));
    EXPECT_THROW(Serialize(loading, array), castflow::ArchiveException) << "cut at " << cut;
    // Unlike the XML reader, a failed load must leave the old content alone, so a loader that
    // cleared the array before reading would fail here.
    ASSERT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array[0]->GetCalcID(), 64);
  }
  // A count no file holds, and a calc id without a variable.
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
      {0x01, 0x00, 99, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0x00, 0x00, 0x00},
      {0x01, 0x00, 17, 0, 0, 0, 0, 0, 0, 0, 31, 0, 0, 0, 0x00, 0x05, 0x00},
  };
  for (const auto& data : damaged) {
    CArchive loading(data);
    // Starts empty, so the check below shows that nothing from a failed load was added.
    CCalcArray array;
    EXPECT_THROW(Serialize(loading, array), castflow::ArchiveException);
    EXPECT_TRUE(array.IsEmpty());
  }
}

}  // namespace
