/*
 * Checks how an integer with its range and initial value is stored, as named XML attributes and as
 * four 32-bit integers in an archive. Both forms share two rules: a stored value outside its range
 * reads as the initial value, and incomplete data fails and leaves the object untouched. Int32s
 * builds the archive bytes by hand and ReadRanged reads one named element, so the tests can supply
 * data that a normal write would not produce.
 */
#include "framework/setup_values/ranged_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive/archive.h"
#include "tests/support/temp_home.h"
#include "tests/xml/xml_test_helpers.h"

namespace {

using castflow::ArchiveException;
using castflow::test::ReadWholeFile;
using castflow::test::ReadXml;
using castflow::test::TempHome;
using castflow::test::WriteXml;
using TDWXML::CInputNode;
using TDWXML::COutputNode;
using Bytes = std::vector<std::uint8_t>;

Bytes Int32s(std::initializer_list<std::int32_t> values) {
  Bytes bytes;
  for (std::int32_t v : values) {
    // Going through unsigned makes the shifts well defined for negative numbers. The low byte
    // comes first: -2 becomes FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  return bytes;
}

long ReadRanged(const std::filesystem::path& path, const char* name, CRangedInt& r) {
  return ReadXml(path.string(), "Root", [&](CInputNode* node) { return ReadRangedIntXML(node, name, r); });
}

TEST(RangedIntTest, XmlRoundTrip) {
  TempHome home;
  const std::string path = (home.root() / "ranged.psa").string();
  // The constructor takes value, low, high, initial, whereas the XML text below has high before
  // low. Keep this in mind when adding cases.
  const CRangedInt cast(2, 0, 2, 0);
  const CRangedInt scans(3, 0, 3, 3);
  ASSERT_EQ(WriteXml(path, "Root", [&](COutputNode* node) {
              long r = WriteRangedIntXML(node, "CastToProcess", cast);
              if (r == 0) r = WriteRangedIntXML(node, "ScanRangeSource", scans);
              return r;
            }),
            0);
  EXPECT_NE(ReadWholeFile(path).find("<CastToProcess value=\"2\" high=\"2\" low=\"0\" initialValue=\"0\""),
            std::string::npos);
  CRangedInt a, b;
  ASSERT_EQ(ReadXml(path, "Root", [&](CInputNode* node) {
              // Read in the opposite order to the writing, so the elements must be found by name
              // and not by position.
              long r = ReadRangedIntXML(node, "ScanRangeSource", b);
              if (r == 0) r = ReadRangedIntXML(node, "CastToProcess", a);
              return r;
            }),
            0);
  EXPECT_EQ(a, cast);
  EXPECT_EQ(b, scans);
}

struct RangeCase {
  int value, low, high, initial;
  int expected;
};

// Out-of-range values fall back to the initial value and are not clamped: 7 in 0 to 5 gives 2, not
// 5, and INT_MIN in 0 to 1 gives 1, not 0.
const RangeCase kRangeCases[] = {
    {7, 0, 5, 2, 2},   // above the range
    {-1, 0, 5, 2, 2},  // below it
    {0, 0, 5, 2, 0},   // the bounds are inside
    {5, 0, 5, 2, 5},
    {INT_MIN, 0, 1, 1, 1},
};

TEST(RangedIntTest, ValueOutsideTheRangeReadsAsInitialValueInBothForms) {
  TempHome home;
  for (const RangeCase& c : kRangeCases) {
    const auto path = home.WriteFile("r.psa", "<Root><R value=\"" + std::to_string(c.value) + "\" high=\"" +
                                                  std::to_string(c.high) + "\" low=\"" + std::to_string(c.low) +
                                                  "\" initialValue=\"" + std::to_string(c.initial) + "\"/></Root>");
    CRangedInt xml;
    ASSERT_EQ(ReadRanged(path, "R", xml), 0);
    // Only the value is replaced; the bounds and the initial value must come back as stored.
    EXPECT_EQ(xml, CRangedInt(c.expected, c.low, c.high, c.initial)) << c.value;

    CArchive in(Int32s({c.value, c.low, c.high, c.initial}), "r.psu");
    CRangedInt archived;
    archived.Serialize(in);
    EXPECT_EQ(archived, CRangedInt(c.expected, c.low, c.high, c.initial)) << c.value;
  }
}

TEST(RangedIntTest, IncompleteElementLeavesTheObjectAndFails) {
  const char* cases[] = {
      "<Root><R value=\"1\" high=\"2\" low=\"0\"/></Root>",                         // no initialValue
      "<Root><R value=\"x\" high=\"2\" low=\"0\" initialValue=\"0\"/></Root>",      // not a number
      "<Root><Other value=\"1\" high=\"2\" low=\"0\" initialValue=\"0\"/></Root>",  // no element
  };
  TempHome home;
  for (const char* text : cases) {
    const auto path = home.WriteFile("r.psa", text);
    // The upper bound 4 and initial value 3 differ from those in the texts, so an object filled in
    // part before the failure would be noticed.
    CRangedInt r(1, 0, 4, 3);
    EXPECT_NE(ReadRanged(path, "R", r), 0) << text;
    EXPECT_EQ(r, CRangedInt(1, 0, 4, 3)) << text;
  }
}

TEST(RangedIntTest, ArchiveFormIsFourLittleEndianInts) {
  const CRangedInt r(-2, -5, 300, 1);
  CArchive out;
  // Serialize also reads into its object, so a temporary copy stands in for the constant r.
  CRangedInt(r).Serialize(out);
  out.Close();
  EXPECT_EQ(out.TakeBytes(), Int32s({-2, -5, 300, 1}));

  Bytes cut = Int32s({1, 0, 2, 0});
  // Fifteen bytes remain: three whole integers and a cut fourth. The upper bound 2 is read before
  // the failure, yet the object must keep its 4.
  cut.pop_back();
  CArchive in(cut, "cut.psu");
  CRangedInt kept(1, 0, 4, 3);
  EXPECT_THROW(kept.Serialize(in), ArchiveException);
  EXPECT_EQ(kept, CRangedInt(1, 0, 4, 3));
}

TEST(RangedIntTest, SetValueStoresOnlyChoicesInRange) {
  CRangedInt r(0, 0, 2, 0);
  EXPECT_TRUE(r.SetValue(2));
  EXPECT_FALSE(r.SetValue(3));
  EXPECT_FALSE(r.SetValue(-1));
  // The two refused calls must leave the 2 stored before them.
  EXPECT_EQ(r.value, 2);
}

}  // namespace
