// A write either puts the whole new document in place or leaves the old file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/temp_home.h"
#include "tests/xml/xml_test_helpers.h"

namespace {

namespace fs = std::filesystem;
using castflow::test::LambdaDocObj;
using castflow::test::ReadWholeFile;
using castflow::test::TempHome;
using castflow::test::WriteXml;
using TDWXML::COutputNode;

// The old content, compared as a whole string after each failed write, so a single changed byte
// fails the test.
constexpr const char* kGoodSetup = "<?xml version=\"1.0\"?><Lag_Shift><OutputDir value=\"/good\"/></Lag_Shift>";

// Counts the direct entries only. A temporary file left beside the document would raise the count
// from 1 to 2.
int CountEntries(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(XmlWriteSafetyTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempHome home;
  const fs::path dir = home.root() / "setups";
  const fs::path path = home.WriteFile("setups/LagShift.psa", kGoodSetup);
  // One element has already been accepted when the callback fails, so the failure comes in the
  // middle of a document and not before it.
  const long partial = WriteXml(path.string(), "Lag_Shift", [](COutputNode* node) {
    node->WriteElement("OutputDir", "value", "/half");
    return static_cast<long>(E_FAIL);  // the object gives up half way
  });
  EXPECT_EQ(partial, E_FAIL);
  EXPECT_EQ(ReadWholeFile(path), kGoodSetup);

  // A space is not allowed in an XML name. The callback itself returns 0, so the error can only
  // come from the root name.
  const long bad_root = WriteXml(path.string(), "Lag Shift", [](COutputNode*) { return 0L; });
  EXPECT_EQ(bad_root, E_INVALIDARG);
  EXPECT_EQ(ReadWholeFile(path), kGoodSetup);

  {  // opened, never written
    // The inner block destroys the document before the checks below, so they see the directory
    // after its destructor has run.
    std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
    ASSERT_EQ(doc->Open(path.c_str()), 0);
  }
  EXPECT_EQ(ReadWholeFile(path), kGoodSetup);
  EXPECT_EQ(CountEntries(dir), 1);
}

// The real file has a directory of its own and the link lies outside it, so the entry count at the
// end sees the real file and any leftover, but not the link.
TEST(XmlWriteSafetyTest, SuccessfulWriteReplacesTheFileKeepingModeAndLinks) {
  TempHome home;
  const fs::path real = home.WriteFile("real/Setup.psa", kGoodSetup);
  ::chmod(real.c_str(), 0640);
  const fs::path link = home.root() / "Setup-link.psa";
  fs::create_symlink(real, link);

  ASSERT_EQ(WriteXml(link.string(), "Lag_Shift", [](COutputNode* node) {
              return node->WriteElement("OutputDir", "value", "/new");
            }),
            0);
  // Renaming a new file over the path as given would have replaced the link itself and left the
  // real file with its old content.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(ReadWholeFile(real).find("/new"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask 07777 drops the file type bits from st_mode, leaving the permissions. A newly created
  // file would usually get other ones, for example 0644 with a umask of 022.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(CountEntries(real.parent_path()), 1);
}

// One document object goes through all the refused opens, so the Write at the end also shows that
// none of them left it ready for writing.
TEST(XmlWriteSafetyTest, OpenRefusesPlacesThatCannotHoldTheFile) {
  TempHome home;
  std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
  EXPECT_NE(doc->Open((home.root() / "no such dir" / "a.psa").c_str()), 0);
  EXPECT_NE(doc->Open(home.root().c_str()), 0);  // a directory
  EXPECT_NE(doc->Open(""), 0);
  LambdaDocObj obj;
  EXPECT_NE(doc->Write("Root", &obj), 0);  // nothing opened
}

TEST(XmlWriteSafetyTest, ReadOnlyFileIsNotReplaced) {
  // The permission bits do not stop root, so mode 0444 would refuse nothing there.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempHome home;
  const fs::path path = home.WriteFile("locked.psa", kGoodSetup);
  ::chmod(path.c_str(), 0444);
  std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
  // Replacing a file by rename needs write permission on the directory only, so the refusal has to
  // come from the mode of the file itself.
  EXPECT_NE(doc->Open(path.c_str()), 0);
  EXPECT_EQ(ReadWholeFile(path), kGoodSetup);
}

// All the refusals happen inside one open document; the valid element after them and the overall
// result of 0 show that the node can still be used.
TEST(XmlWriteSafetyTest, BadNamesAreRefusedAndTheDocumentStaysWritable) {
  TempHome home;
  const std::string path = (home.root() / "names.psa").string();
  ASSERT_EQ(WriteXml(path, "Root", [](COutputNode* node) {
              EXPECT_EQ(node->WriteElement("Two words", "value", 1), E_INVALIDARG);
              EXPECT_EQ(node->WriteElement("Good", "bad attr", 1), E_INVALIDARG);
              EXPECT_EQ(node->WriteAttr("1st", "x"), E_INVALIDARG);
              EXPECT_EQ(node->OpenChild("Item", 0, nullptr), E_INVALIDARG);
              EXPECT_EQ(node->WriteAttr("name", static_cast<const char*>(nullptr)), E_POINTER);
              // The OpenChild above was refused, so there is no child to close.
              EXPECT_NE(node->CloseChild(), 0);
              return node->WriteElement("Good", "value", 2);
            }),
            0);
  const std::string text = ReadWholeFile(path);
  EXPECT_EQ(text.find("Two"), std::string::npos);
  EXPECT_EQ(text.find("<Good value=\"2\""), text.rfind("<Good")) << text;
}

}  // namespace
