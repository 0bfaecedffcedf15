// Documents that cannot be used, and reads that fail: the service says where and why, the
// caller's values stay as they were, and the document stays usable.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "tests/support/temp_home.h"
#include "tests/xml/xml_test_helpers.h"

namespace {

using castflow::test::LambdaDocObj;
using castflow::test::ReadXml;
using castflow::test::TempHome;
using TDWXML::CInputNode;

struct BadDocument {
  const char* label;
  std::string content;
  int line;
  int position;
};

TEST(XmlReadErrorsTest, NotWellFormedGivesLineAndPosition) {
  const BadDocument cases[] = {
      {"unclosed element", "<?xml version=\"1.0\"?>\n<Lag_Shift>\n\t<InputDir value=\"x\">\n</Lag_Shift>\n", 4, 3},
      {"bad attribute quote", "<Root>\n  <A value=x/>\n</Root>", 2, 12},
      {"characters counted, not bytes", "<Root>\n<Größe value=\"1\" =/>\n</Root>", 2, 18},
      {"second root element", "<Root/>\n<Other/>", 2, 2},
      {"text after the root", "<Root/>\ntrailing text", 2, 1},
      {"declaration after the start", "<Root/>\n<?xml version=\"1.0\"?>", 2, 3},
      {"attribute given twice", "<Root>\n <A value=\"1\" value=\"2\"/>\n</Root>", 2, 3},
      {"empty file", "", 1, 1},
      {"binary garbage", std::string("\x00\x01\x02\xff\xfe<<", 7), 1, 1},
  };
  TempHome home;
  for (const BadDocument& c : cases) {
    const auto path = home.WriteFile("bad.psa", c.content);
    std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
    EXPECT_NE(doc->Open(path.c_str()), 0) << c.label;
    const TDWXML::CDocError error = doc->GetError();
    EXPECT_NE(error.code, 0) << c.label;
    EXPECT_EQ(error.line, c.line) << c.label << ": " << error.text;
    EXPECT_EQ(error.position, c.position) << c.label << ": " << error.text;
    EXPECT_FALSE(error.text.empty()) << c.label;
    // Nothing can be read from a document that failed to open.
    LambdaDocObj obj;
    bool called = false;
    obj.read = [&](CInputNode*) { called = true; return 0L; };
    EXPECT_NE(doc->Read("Root", &obj), 0) << c.label;
    EXPECT_FALSE(called) << c.label;
  }
}

TEST(XmlReadErrorsTest, FileThatCannotBeReadIsNoParseError) {
  TempHome home;
  for (const std::string& path : {(home.root() / "missing.psa").string(), home.root().string()}) {
    std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
    EXPECT_NE(doc->Open(path.c_str()), 0) << path;
    const TDWXML::CDocError error = doc->GetError();
    EXPECT_NE(error.code, 0);
    EXPECT_EQ(error.line, 0) << path;
    EXPECT_FALSE(error.text.empty());
  }
}

// A FIFO nobody writes to and a device that never ends are refused as they are opened,
// not waited on or read until memory runs out.
TEST(XmlReadErrorsTest, WhatIsNotARegularFileIsRefusedAtOnce) {
  TempHome home;
  const std::string fifo = (home.root() / "pipe.psa").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
    EXPECT_NE(doc->Open(path.c_str()), 0) << path;
    EXPECT_EQ(doc->GetError().text, "Not a regular file") << path;
  }
}

TEST(XmlReadErrorsTest, WrongRootReadsNothingAndNamesTheActualRoot) {
  TempHome home;
  const auto path = home.WriteFile("other.psa", "<?xml version=\"1.0\"?><Bottle_Summary><A value=\"1\"/></Bottle_Summary>");
  std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
  ASSERT_EQ(doc->Open(path.c_str()), 0);
  EXPECT_EQ(doc->GetError().code, 0);
  LambdaDocObj obj;
  bool called = false;
  obj.read = [&](CInputNode*) { called = true; return 0L; };
  EXPECT_EQ(doc->Read("Lag_Shift", &obj), TDWXML::TDW_E_ROOTNAME);
  EXPECT_EQ(doc->Read("bottle_summary", &obj), TDWXML::TDW_E_ROOTNAME);  // names are exact
  EXPECT_FALSE(called);
  char root[260] = "";
  EXPECT_EQ(doc->GetRootName(root, 260), 0);
  EXPECT_STREQ(root, "Bottle_Summary");
  char small[7];
  EXPECT_EQ(doc->GetRootName(small, 7), 0);
  EXPECT_STREQ(small, "Bottle");
  // The right name reads, and the object's result is passed through.
  obj.read = [&](CInputNode*) { called = true; return 1L; };
  EXPECT_EQ(doc->Read("Bottle_Summary", &obj), 1);
  EXPECT_TRUE(called);
}

TEST(XmlReadErrorsTest, FailedReadsLeaveValuesAndNodeUsable) {
  TempHome home;
  const auto path = home.WriteFile("setup.psa",
                                   "<Root size=\"3\" word=\"abc\" big=\"99999999999\" frac=\"1.5\" sci=\"1e5\" padded=\" +12 \">"
                                   "<Item index=\"0\" value=\"zero\"/><Item index=\"2\" value=\"two\"/>"
                                   "<Number value=\"12abc\"/><Empty/></Root>");
  const long result = ReadXml(path.string(), "Root", [](CInputNode* node) {
    int i = -5;
    double d = -5;
    char text[16] = "kept";
    // Missing attributes and elements.
    EXPECT_NE(node->ReadAttr("absent", i), 0);
    EXPECT_NE(node->ReadAttr("absent", d), 0);
    EXPECT_NE(node->ReadAttr("absent", text, 16), 0);
    EXPECT_NE(node->ReadElement("Absent", "value", i), 0);
    EXPECT_NE(node->ReadElement("Empty", "value", text, 16), 0);
    EXPECT_NE(node->ReadObject("Absent", nullptr, -1, nullptr), 0);
    // Values that are not numbers of the asked kind.
    EXPECT_NE(node->ReadAttr("word", i), 0);
    EXPECT_NE(node->ReadAttr("big", i), 0);
    EXPECT_NE(node->ReadAttr("frac", i), 0);
    EXPECT_NE(node->ReadAttr("word", d), 0);
    EXPECT_NE(node->ReadElement("Number", "value", i), 0);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(d, -5);
    EXPECT_STREQ(text, "kept");
    // Lenient where a hand-edited file may differ.
    EXPECT_EQ(node->ReadAttr("sci", d), 0);
    EXPECT_EQ(d, 1e5);
    EXPECT_EQ(node->ReadAttr("padded", i), 0);
    EXPECT_EQ(i, 12);
    // A child missing among its siblings, and climbing above the node's own element.
    EXPECT_NE(node->OpenChild("Item", 1, "index"), 0);
    EXPECT_NE(node->CloseChild(), 0);
    EXPECT_NE(node->OpenChild("Item", 0, "other"), 0);
    // After all that the node still reads what is there.
    EXPECT_EQ(node->OpenChild("Item", 2, "index"), 0);
    EXPECT_EQ(node->ReadAttr("value", text, 16), 0);
    EXPECT_STREQ(text, "two");
    EXPECT_EQ(node->CloseChild(), 0);
    EXPECT_EQ(node->ReadAttr("size", i), 0);
    EXPECT_EQ(i, 3);
    return 0L;
  });
  EXPECT_EQ(result, 0);
}

TEST(XmlReadErrorsTest, ObjectCannotCloseAboveItsElement) {
  TempHome home;
  const auto path = home.WriteFile("nest.psa", "<Root><Outer><Inner value=\"in\"/></Outer><After value=\"ok\"/></Root>");
  LambdaDocObj outer;
  outer.read = [](CInputNode* node) {
    EXPECT_EQ(node->OpenChild("Inner", -1, nullptr), 0);
    EXPECT_EQ(node->CloseChild(), 0);
    return node->CloseChild();  // already at its own element
  };
  const long result = ReadXml(path.string(), "Root", [&](CInputNode* node) {
    EXPECT_NE(node->ReadObject("Outer", &outer, -1, nullptr), 0);
    char text[8] = "";
    EXPECT_EQ(node->ReadElement("After", "value", text, 8), 0);  // still on Root
    EXPECT_STREQ(text, "ok");
    return 0L;
  });
  EXPECT_EQ(result, 0);
}

TEST(XmlReadErrorsTest, LongStringsAreCutToTheBufferAtACharacterBoundary) {
  TempHome home;
  const std::string long_path(400, 'p');
  const auto path = home.WriteFile("long.psa", "<Root a=\"" + long_path + "\" b=\"abcdé\"/>");
  const long result = ReadXml(path.string(), "Root", [&](CInputNode* node) {
    char buffer[260];
    EXPECT_EQ(node->ReadAttr("a", buffer, 260), 0);
    EXPECT_EQ(std::string(buffer), long_path.substr(0, 259));
    char small[6];  // "abcd" and the first byte of "é" would fit; the half character is dropped
    EXPECT_EQ(node->ReadAttr("b", small, 6), 0);
    EXPECT_STREQ(small, "abcd");
    char one[1] = {'x'};
    EXPECT_EQ(node->ReadAttr("b", one, 1), 0);
    EXPECT_EQ(one[0], '\0');
    return 0L;
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
