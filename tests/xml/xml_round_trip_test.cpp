// Values written through the document service come back exactly, whatever they hold.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <locale>
#include <string>
#include <vector>

#include "tests/support/temp_home.h"
#include "tests/xml/xml_test_helpers.h"

namespace {

using castflow::test::ReadWholeFile;
using castflow::test::ReadXml;
using castflow::test::TempHome;
using castflow::test::WriteXml;
using TDWXML::CInputNode;
using TDWXML::COutputNode;

// Writes values to a file in a temporary folder, reads them back through the same document service
// and compares them. The lambdas given to WriteXml and ReadXml work on the root element's node,
// and the result they return decides whether the call counts as successful. Strings and numbers
// are tried at their awkward edges, then nested objects through Station, which moves the node into
// a child and back for each item. The last test writes to the same names twice.
TEST(XmlRoundTripTest, StringsComeBackUnchanged) {
  // Tabs and line ends in an attribute become spaces when XML is parsed unless they are written as
  // character references, and XML 1.0 does not allow most control characters at all, so plain
  // copying into the file would not pass.
  const std::vector<std::string> texts = {
      "",
      "/data/cruise 12/R&D <raw>/cast\"01\".cnv",
      "it's a 'quoted' & \"double\" > value",
      "Température, Größe, 測定, 🌊",
      "tab\there, newline\nthere, return\r, spaces  kept  ",
      std::string("low\x01\x1f control"),
      "]]> and <!-- not a comment --> and <![CDATA[x]]>",
  };
  TempHome home;
  const std::string path = (home.root() / "strings.psa").string();
  ASSERT_EQ(WriteXml(path, "Strings", [&](COutputNode* node) {
              for (std::size_t i = 0; i < texts.size(); ++i) {
                const std::string name = "S" + std::to_string(i);
                if (long r = node->WriteElement(name.c_str(), "value", texts[i]); r != 0) return r;
                // Each text is stored twice under one name, as a child element and as an attribute
                // of the root, which also covers both the std::string and the char pointer form.
                if (long r = node->WriteAttr(name.c_str(), texts[i].c_str()); r != 0) return r;
              }
              return 0L;
            }),
            0);
  // The file is UTF-8 with a declaration saying so, and no byte order mark.
  const std::string file = ReadWholeFile(path);
  // Finding the declaration at position 0 also rules out a byte order mark, which would stand
  // before it.
  EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << file;

  ASSERT_EQ(ReadXml(path, "Strings", [&](CInputNode* node) {
              for (std::size_t i = 0; i < texts.size(); ++i) {
                const std::string name = "S" + std::to_string(i);
                // The filler shows that the empty text was really read: a buffer left alone would
                // still say "untouched".
                char element[260] = "untouched";
                char attr[260] = "untouched";
                EXPECT_EQ(node->ReadElement(name.c_str(), "value", element, 260), 0);
                EXPECT_EQ(node->ReadAttr(name.c_str(), attr, 260), 0);
                EXPECT_EQ(element, texts[i]) << i;
                EXPECT_EQ(attr, texts[i]) << i;
              }
              return 0L;
            }),
            0);
}

TEST(XmlRoundTripTest, NumbersComeBackExactly) {
  const std::vector<int> ints = {0, 1, -1, 42, INT_MAX, INT_MIN};
  // Among these are values that rounding or a short format would lose: 1/3 needs 17 significant
  // digits, 4.9e-324 is the smallest positive double, and the infinities are not ordinary numbers.
  const std::vector<double> doubles = {0.0,  -0.0,        0.1,     1.0 / 3.0, -2.5e-7, 1e300,  DBL_MAX,
                                       DBL_MIN, 4.9e-324, 1234567.891, 1e22, HUGE_VAL, -HUGE_VAL};
  // A comma decimal point in the global C++ locale must not reach the file.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet, so it is not deleted here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));

  TempHome home;
  const std::string path = (home.root() / "numbers.psa").string();
  const long written = WriteXml(path, "Numbers", [&](COutputNode* node) {
    for (std::size_t i = 0; i < ints.size(); ++i) {
      // The results are not looked at here, since a value that was not written fails when it is
      // read below.
      node->WriteElement(("I" + std::to_string(i)).c_str(), "value", ints[i]);
    }
    for (std::size_t i = 0; i < doubles.size(); ++i) {
      node->WriteElement(("D" + std::to_string(i)).c_str(), "value", doubles[i]);
    }
    // NaN is kept out of the list because the list is compared byte by byte, and NaN has many bit
    // patterns. Only being NaN has to survive.
    node->WriteAttr("nan", std::nan(""));
    return node->WriteAttr("half", 0.5);
  });
  // Restored before the first ASSERT, which leaves the function on failure and would let the comma
  // reach later tests.
  std::locale::global(previous);
  ASSERT_EQ(written, 0);
  // Looks at the text itself, as a comma written and read alike would go unnoticed in the round
  // trip.
  EXPECT_NE(ReadWholeFile(path).find("half=\"0.5\""), std::string::npos);

  ASSERT_EQ(ReadXml(path, "Numbers", [&](CInputNode* node) {
              for (std::size_t i = 0; i < ints.size(); ++i) {
                int value = 7;
                EXPECT_EQ(node->ReadElement(("I" + std::to_string(i)).c_str(), "value", value), 0);
                EXPECT_EQ(value, ints[i]);
              }
              for (std::size_t i = 0; i < doubles.size(); ++i) {
                double value = 7;
                EXPECT_EQ(node->ReadElement(("D" + std::to_string(i)).c_str(), "value", value), 0);
                // Compares bytes because == takes -0.0 and 0.0 as equal and would miss a lost
                // sign.
                EXPECT_EQ(std::memcmp(&value, &doubles[i], sizeof value), 0) << doubles[i] << " read as " << value;
              }
              double nan = 0;
              EXPECT_EQ(node->ReadAttr("nan", nan), 0);
              EXPECT_TRUE(std::isnan(nan));
              return 0L;
            }),
            0);
}

// A setup-like object with a nested list, written and read through ReadObject/WriteObject.
struct Station : TDWXML::IDocObj {
  Station() = default;
  Station(std::string n, std::vector<double> d) : name(std::move(n)), depths(std::move(d)) {}
  std::string name;
  std::vector<double> depths;
  // The first failure stops the writing and is returned. The count goes in as an attribute because
  // Read needs it before it opens the items.
  long Write(COutputNode* node) override {
    long r = node->WriteAttr("name", name);
    if (r == 0) r = node->WriteAttr("count", static_cast<int>(depths.size()));
    // Items written from the last to the first: reading by index must not care.
    for (int i = static_cast<int>(depths.size()) - 1; r == 0 && i >= 0; --i) {
      // The node itself moves to the child, so the value lands on Depth until CloseChild moves
      // back. For three depths the file holds the indexes 2, 1, 0; for none, i starts at -1 and
      // the loop does not run.
      r = node->OpenChild("Depth", i, "index");
      if (r == 0) r = node->WriteAttr("value", depths[i]);
      if (r == 0) r = node->CloseChild();
    }
    return r;
  }
  long Read(CInputNode* node) override {
    char buffer[260];
    long r = node->ReadAttr("name", buffer, 260);
    if (r != 0) return r;
    name = buffer;
    int count = 0;
    if ((r = node->ReadAttr("count", count)) != 0) return r;
    // Sized beforehand, so that each value is read straight into its place.
    depths.assign(count, 0.0);
    for (int i = 0; r == 0 && i < count; ++i) {
      r = node->OpenChild("Depth", i, "index");
      // Leaves before CloseChild: no child was opened, so there is none to close.
      if (r != 0) break;
      r = node->ReadAttr("value", depths[i]);
      // Closed even when the value could not be read, so the node is back on the station's own
      // element; r keeps the error of the read.
      node->CloseChild();
    }
    return r;
  }
};

TEST(XmlRoundTripTest, NestedObjectsAndIndexedSiblings) {
  TempHome home;
  const std::string path = (home.root() / "nested.psa").string();
  Station first("North & <deep>", {10.5, 250.25, 1000});
  Station second("South", {});
  ASSERT_EQ(WriteXml(path, "Cruise", [&](COutputNode* node) {
              long r = node->WriteObject("Station", &first, 0, "index");
              if (r == 0) r = node->WriteObject("Station", &second, 1, "index");
              // An index of -1 is used for an element without numbered siblings. The same object
              // may be written under several names.
              if (r == 0) r = node->WriteObject("Only", &second, -1, "index");
              return r;
            }),
            0);
  Station a, b, only;
  ASSERT_EQ(ReadXml(path, "Cruise", [&](CInputNode* node) {
              // Station 1 is read before station 0, so objects too are found by index and not by
              // their order in the file.
              long r = node->ReadObject("Station", &b, 1, "index");
              if (r == 0) r = node->ReadObject("Station", &a, 0, "index");
              if (r == 0) r = node->ReadObject("Only", &only, -1, nullptr);
              return r;
            }),
            0);
  EXPECT_EQ(a.name, first.name);
  EXPECT_EQ(a.depths, first.depths);
  EXPECT_EQ(b.name, "South");
  // A count of 0 reads as an empty list, with no Depth element looked for.
  EXPECT_TRUE(b.depths.empty());
  EXPECT_EQ(only.name, "South");
}

TEST(XmlRoundTripTest, WritingANameAgainRewritesTheSameElement) {
  TempHome home;
  const std::string path = (home.root() / "again.psa").string();
  ASSERT_EQ(WriteXml(path, "Root", [](COutputNode* node) {
              node->WriteElement("Value", "value", 1);
              node->WriteElement("Value", "value", 2);
              node->OpenChild("Item", 3, "index");
              node->WriteAttr("a", "first");
              node->CloseChild();
              // Opening index 3 again must return to the existing Item, so that b joins a there.
              node->OpenChild("Item", 3, "index");
              node->WriteAttr("b", "second");
              return node->CloseChild();
            }),
            0);
  const std::string text = ReadWholeFile(path);
  // The first and the last occurrence are the same, so there is no second element. Were there none
  // at all this would hold too, but then the reads below would fail.
  EXPECT_EQ(text.find("<Value"), text.rfind("<Value")) << text;
  EXPECT_EQ(text.find("<Item"), text.rfind("<Item")) << text;
  ASSERT_EQ(ReadXml(path, "Root", [](CInputNode* node) {
              int value = 0;
              char a[16] = "", b[16] = "";
              EXPECT_EQ(node->ReadElement("Value", "value", value), 0);
              // The later of the two writes counts.
              EXPECT_EQ(value, 2);
              EXPECT_EQ(node->OpenChild("Item", 3, "index"), 0);
              EXPECT_EQ(node->ReadAttr("a", a, 16), 0);
              EXPECT_EQ(node->ReadAttr("b", b, 16), 0);
              node->CloseChild();
              EXPECT_STREQ(a, "first");
              EXPECT_STREQ(b, "second");
              return 0L;
            }),
            0);
}

}  // namespace
