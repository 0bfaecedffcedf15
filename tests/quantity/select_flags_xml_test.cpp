// The .psa form of select flags: round trip, and damaged lists leave no flag undefined.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/quantity/select_flags_xml.h"
#include "platform/xml/xml_document.h"
#include "tests/support/temp_home.h"

namespace {

using castflow::test::ReadWholeFile;
using castflow::test::TempHome;

// Connects a list of flags to a document root. The count matters only for reading, where the
// caller says how many flags to expect; the vector belongs to the caller and is filled in place.
class FlagsDoc : public TDWXML::IDocObj {
 public:
  FlagsDoc(std::vector<int>& flags, int count) : flags_(flags), count_(count) {}
  long Read(TDWXML::CInputNode* node) override { return ReadSelectFlagsXML(node, "SelectArray", count_, flags_); }
  long Write(TDWXML::COutputNode* node) override { return WriteSelectFlagsXML(node, "SelectArray", flags_); }

 private:
  std::vector<int>& flags_;
  int count_;
};

// If the file can't be opened, the result is -1 and the flags keep their old values.
long ReadFlags(const std::string& path, int count, std::vector<int>& flags) {
  std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
  if (doc->Open(path.c_str()) != 0) return -1;
  FlagsDoc obj(flags, count);
  return doc->Read("TableDump", &obj);
}

TEST(SelectFlagsXmlTest, WriteThenReadGivesTheSameFlags) {
  TempHome home;
  const std::string path = (home.root() / "flags.psa").string();
  // The 7 shows that values are stored as whole numbers and not reduced to 0 or 1.
  std::vector<int> written = {1, 0, 0, 1, 7};
  {
    // The inner block destroys the document before the file is read back as text.
    std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
    ASSERT_EQ(doc->Open(path.c_str()), 0);
    FlagsDoc obj(written, 5);
    ASSERT_EQ(doc->Write("TableDump", &obj), 0);
  }
  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("<ArrayItem index=\"3\" value=\"1\""), std::string::npos) << text;
  // The list carries no size of its own, unlike a calc array, which is why the reader needs a
  // count.
  EXPECT_EQ(text.find("size="), std::string::npos) << text;

  std::vector<int> read;
  EXPECT_EQ(ReadFlags(path, 5, read), 0);
  EXPECT_EQ(read, written);
}

TEST(SelectFlagsXmlTest, DamagedListsStopReadingAndLeaveTheRestZero) {
  TempHome home;
  struct Case {
    const char* what;
    const char* element;
    int count;
    // Checked for failed reads too: the list then has the requested length, with zeros from the
    // point where reading stopped.
    std::vector<int> expected;
    bool ok;
  };
  // In the gap case, index 0 gives 1, index 1 is missing and ends the reading, so the 1 at index 2
  // is never used and the result is 1, 0, 0. A negative count asks for no flags and succeeds with
  // an empty list.
  const Case cases[] = {
      {"items in any order", "<SelectArray><ArrayItem index=\"1\" value=\"0\"/><ArrayItem index=\"0\" value=\"1\"/>"
                             "</SelectArray>", 2, {1, 0}, true},
      {"a gap stops the reading", "<SelectArray><ArrayItem index=\"0\" value=\"1\"/><ArrayItem index=\"2\" value=\"1\"/>"
                                  "</SelectArray>", 3, {1, 0, 0}, false},
      {"a value that is no number", "<SelectArray><ArrayItem index=\"0\" value=\"yes\"/></SelectArray>", 1, {0},
       false},
      {"no element", "", 2, {0, 0}, false},
      {"an absurd count", "<SelectArray/>", -4, {}, true},
  };
  for (const Case& c : cases) {
    const std::string path =
        home.WriteFile("damaged.psa", std::string("<?xml version=\"1.0\"?>\n<TableDump>") + c.element + "</TableDump>\n")
            .string();
    // Longer than any expected result and filled with 9, so both old values and an old length
    // would show.
    std::vector<int> read = {9, 9, 9, 9};
    const long result = ReadFlags(path, c.count, read);
    EXPECT_EQ(result == 0, c.ok) << c.what;
    EXPECT_EQ(read, c.expected) << c.what;
  }
}

}  // namespace
