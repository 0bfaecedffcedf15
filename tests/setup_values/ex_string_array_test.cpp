/*
 * Checks the two stored forms of a string list: an XML element with a size, a grow-by and indexed
 * items, and a binary archive of counted strings. The XML tests go through WriteList and ReadList,
 * which place the list under one root element, and the damaged or reordered cases feed
 * hand-written text to the same reader. The two forms differ on failure: a failed XML read may
 * leave a partly filled list, while a failed archive read must leave the list as it was. They
 * differ on grow-by too, which XML stores and the archive does not.
 */
#include "framework/setup_values/ex_string_array.h"

#include <gtest/gtest.h>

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

// The list as the input list of a setup: the child element "InputFileArray" of "Root".
long WriteList(const std::string& path, CExStringArray& list) {
  return WriteXml(path, "Root", [&](COutputNode* node) { return node->WriteObject("InputFileArray", &list, -1, "index"); });
}

// Gives 0 on success. The damaged cases ask only for something other than 0, not for a particular
// code.
long ReadList(const std::string& path, CExStringArray& list) {
  return ReadXml(path, "Root", [&](CInputNode* node) { return node->ReadObject("InputFileArray", &list, -1, "index"); });
}

TEST(ExStringArrayTest, XmlRoundTripKeepsStringsAndGrowBy) {
  TempHome home;
  const std::string path = (home.root() / "list.psa").string();
  CExStringArray written(0, 10);
  written.Add("cast 01.cnv");
  written.Add("R&D <north>.cnv");
  written.Add("");
  // Quotes and non-ASCII letters have to survive the trip as well, just as the empty string before
  // them must keep its place.
  written.Add("Température \"ß\".cnv");
  ASSERT_EQ(WriteList(path, written), 0);
  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("<InputFileArray size=\"4\" GrowBy=\"10\">"), std::string::npos) << text;
  // Inside the attribute & and < are escaped, while > is written as it stands.
  EXPECT_NE(text.find("<ArrayItem index=\"1\" value=\"R&amp;D &lt;north>.cnv\""), std::string::npos) << text;

  CExStringArray read;
  // An entry already in the list must be gone after reading: the content is replaced, not appended
  // to.
  read.Add("stale");
  ASSERT_EQ(ReadList(path, read), 0);
  EXPECT_EQ(read, written);
  EXPECT_EQ(read.GetGrowBy(), 10);

  CExStringArray empty;
  ASSERT_EQ(WriteList(path, empty), 0);
  // The list still holds four strings and grow-by 10 here, so this shows that an empty element
  // clears both, down to the default grow-by of -1.
  ASSERT_EQ(ReadList(path, read), 0);
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_EQ(read.GetGrowBy(), -1);
}

// One damaged element with the strings and grow-by the list must hold after the failed read. A
// grow-by of 10 comes from the element, 5 is what the list had before.
struct DamagedList {
  const char* label;
  const char* element;
  std::vector<std::string> expected;
  int growBy;
};

TEST(ExStringArrayTest, DamagedElementsReadWhatTheyCanAndFail) {
  // The expected values show how far each read gets. With size 3 and items 0 and 2, the list is
  // sized to three, "a" is stored, the search for item 1 fails and "c" is not reached, leaving "a"
  // and two empty strings. Without a grow-by the size is already applied but no item is read,
  // hence one empty string. A missing, negative or absurd size leaves an empty list.
  const DamagedList cases[] = {
      {"an item missing at the end", "<InputFileArray size=\"3\" GrowBy=\"10\"><ArrayItem index=\"0\" value=\"a\"/>"
                                     "<ArrayItem index=\"1\" value=\"b\"/></InputFileArray>",
       {"a", "b", ""}, 10},
      {"a gap stops the reading", "<InputFileArray size=\"3\" GrowBy=\"10\"><ArrayItem index=\"0\" value=\"a\"/>"
                                  "<ArrayItem index=\"2\" value=\"c\"/></InputFileArray>",
       {"a", "", ""}, 10},
      {"an item without its value", "<InputFileArray size=\"2\" GrowBy=\"10\"><ArrayItem index=\"0\"/>"
                                    "<ArrayItem index=\"1\" value=\"b\"/></InputFileArray>",
       {"", ""}, 10},
      {"no size", "<InputFileArray GrowBy=\"10\"><ArrayItem index=\"0\" value=\"a\"/></InputFileArray>", {}, 5},
      {"no grow-by", "<InputFileArray size=\"1\"><ArrayItem index=\"0\" value=\"a\"/></InputFileArray>", {""}, 5},
      {"negative size", "<InputFileArray size=\"-4\" GrowBy=\"10\"/>", {}, 5},
      {"absurd size", "<InputFileArray size=\"2000000000\" GrowBy=\"10\"/>", {}, 5},
  };
  TempHome home;
  for (const DamagedList& c : cases) {
    const auto path = home.WriteFile("damaged.psa", std::string("<Root>") + c.element + "</Root>");
    CExStringArray list(2, 5);
    // No expected list contains this string, so old content must go even when the read fails.
    list.SetAt(0, "before");
    EXPECT_NE(ReadList(path.string(), list), 0) << c.label;
    // The cast to the base vector allows a comparison with a plain vector of strings.
    EXPECT_EQ(static_cast<std::vector<std::string>&>(list), c.expected) << c.label;
    EXPECT_EQ(list.GetGrowBy(), c.growBy) << c.label;
  }
}

TEST(ExStringArrayTest, ItemsAreFoundByIndexInAnyOrder) {
  TempHome home;
  const auto path = home.WriteFile("order.psa",
                                   "<Root><InputFileArray size=\"2\" GrowBy=\"-1\"><ArrayItem index=\"1\" value=\"second\"/>"
                                   "<ArrayItem index=\"0\" value=\"first\"/><ArrayItem index=\"1\" value=\"again\"/>"
                                   "</InputFileArray></Root>");
  CExStringArray list;
  ASSERT_EQ(ReadList(path.string(), list), 0);
  EXPECT_EQ(list.GetAt(0), "first");
  EXPECT_EQ(list.GetAt(1), "second") << "of two items of one index, the first";
  // Index 2 is one past the two items and gives an empty string.
  EXPECT_EQ(list.GetAt(2), "");
}

TEST(ExStringArrayTest, MissingNodeFails) {
  CExStringArray list;
  EXPECT_EQ(list.Read(nullptr), E_FAIL);
  EXPECT_EQ(list.Write(nullptr), E_FAIL);
}

TEST(ExStringArrayTest, CopyKeepsItsOwnGrowByAndEqualityIsExact) {
  CExStringArray source(0, 10);
  source.Add("a.cnv");
  source.Add("b.cnv");
  CExStringArray target;  // grow-by -1
  target.Add("old.cnv");
  // Assignment takes over the strings but not the grow-by: the target keeps -1 although the source
  // has 10.
  target = source;
  EXPECT_EQ(target, source);
  EXPECT_EQ(target.GetGrowBy(), -1);
  // Assigning a list to itself must not empty it before copying.
  target = target;
  EXPECT_EQ(target.GetSize(), 2);

  CExStringArray upper = source;
  // Only the case of one letter differs, so equality must be case-sensitive.
  upper.SetAt(1, "B.cnv");
  EXPECT_NE(upper, source);
  CExStringArray shorter = source;
  shorter.RemoveAt(1);
  EXPECT_NE(shorter, source);
}

TEST(ExStringArrayTest, ArchiveFormMatchesTheOldFilesByteForByte) {
  // Count 3 (16 bits), then "a.cnv", an empty string, and 255 x's in the 0xFF + 16-bit form.
  Bytes bytes = {0x03, 0x00, 0x05, 'a', '.', 'c', 'n', 'v', 0x00, 0xFF, 0xFF, 0x00};
  // A length of 255 is the smallest that needs the long form, because the byte 0xFF in the short
  // form is the marker itself. The two bytes after the marker, 0xFF 0x00, give 255 with the low
  // byte first.
  bytes.insert(bytes.end(), 255, 'x');
  const std::vector<std::string> expected = {"a.cnv", "", std::string(255, 'x')};

  CArchive in(bytes, "list.psu");
  CExStringArray list(0, 10);
  list.Serialize(in);
  EXPECT_EQ(static_cast<std::vector<std::string>&>(list), expected);
  // Nothing may be left over, or whatever follows the list in an archive would be read from the
  // wrong place.
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_EQ(list.GetGrowBy(), 10);

  CArchive out;
  list.Serialize(out);
  out.Close();
  EXPECT_EQ(out.TakeBytes(), bytes);

  // The long count form (0xFFFF, then 32 bits) is read as well.
  CArchive wide(Bytes{0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x02, 'o', 'k'}, "wide.psu");
  // The list still holds three strings, so a size of 1 also shows that reading replaces them.
  list.Serialize(wide);
  EXPECT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0), "ok");
}

TEST(ExStringArrayTest, TruncatedArchiveThrowsAndKeepsTheList) {
  // The last count is 0x7FFFFFFF, or 2147483647. It too must end in ArchiveException, not in a
  // failed allocation.
  const Bytes cases[] = {
      {0x02},                                  // count cut
      {0x02, 0x00, 0x01, 'a'},                 // second string missing
      {0x01, 0x00, 0x09, 'a', 'b'},            // string shorter than its length
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},    // two billion strings in six bytes
  };
  for (const Bytes& bytes : cases) {
    CArchive in(bytes, "cut.psu");
    CExStringArray list;
    list.Add("kept");
    EXPECT_THROW(list.Serialize(in), ArchiveException);
    // In the second case "a" is read whole before the data ends, yet it must not show up in the
    // list.
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0), "kept");
  }
}

}  // namespace
