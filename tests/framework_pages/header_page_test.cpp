// The Header View page: the header text of a file and its error texts, and the page
// following the input selection.
#include "framework/pages/header_prop_page.h"
#include "platform/window/engine_messages.h"
#include "tests/framework_pages/pages_fixture.h"

namespace castflow::test {
namespace {

std::string Lines(int count, const std::string& end = "\r\n") {
  std::string text;
  for (int i = 0; i < count; ++i) text += "# line " + std::to_string(i) + end;
  return text;
}

TEST(HeaderTextTest, ShowsTheHeaderOrThePagesErrorTexts) {
  TempHome home;
  const std::string header = "* first\r\n# nquan = 2\r\n*END*\r\n";
  struct Case {
    const char* name;
    std::string content;  // none: the file is not written
    bool write;
    std::string expected;
    bool ok;
  };
  const Case cases[] = {
      {"whole header", header + "      1.000\r\n", true, header, true},
      {"missing file", "", false, "Error, file could not be opened.", false},
      {"no header", "1.0 2.0\r\n", true, "Error, header is missing or invalid.", false},
      {"line feeds only", "* first\n# nquan = 2\n*END*\n", true, "Error, header line exceeds buffer length.", false},
      {"no end line", "* first\r\n# nquan = 2\r\n", true, "Error, header line exceeds buffer length.", false},
      {"long line", "# " + std::string(511, 'x') + "\r\n*END*\r\n", true, "Error, header line exceeds buffer length.",
       false},
      // 512 characters and the line end: the longest line every .cnv reader accepts.
      {"line of 512", "#" + std::string(511, 'x') + "\r\n*END*\r\n", true,
       "#" + std::string(511, 'x') + "\r\n*END*\r\n", true},
      {"end at line 1000", Lines(999) + "*END*\r\n", true, Lines(999) + "*END*\r\n", true},
      {"end at line 1001", Lines(1000) + "*END*\r\n", true, "Error, '*END*' is missing from the header.", false},
      // The edit would end the text at the NUL: a header cut short, shown as if whole.
      {"NUL in a line", std::string("* first\r\n# nq\0uan = 2\r\n*END*\r\n", 30), true,
       "Error, header line 2 holds a NUL byte.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (home.root() / "h.cnv").string();
    std::filesystem::remove(path);
    if (c.write) home.WriteFile("h.cnv", c.content);
    bool ok = !c.ok;
    EXPECT_EQ(CHeaderPropPage::ReadHeaderText(path, &ok), c.expected);
    EXPECT_EQ(ok, c.ok);
  }
}

TEST_F(PagesTest, HeaderViewFollowsTheSelection) {
  const std::string dir = Dir("cast");
  home_.WriteFile("cast/a.cnv", CnvText({"prDM", "t090C"}, "first"));
  home_.WriteFile("cast/b.cnv", CnvText({"prDM", "t090C"}, "second"));
  const std::string setup = WriteSetup("cast/cast.psa", dir, {"a.cnv", "b.cnv"}, dir);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  dialogs_.Choose("Select One or More Input Files", {dir + "/b.cnv"});
  dialogs_.Choose("Select One or More Input Files", {dir + "/b.cnv", dir + "/a.cnv"});
  RunSheet([&] {
    ASSERT_EQ(Sheet().GetPageCount(), 3);
    ASSERT_TRUE(Sheet().SetActivePage(2));
    auto* header = dynamic_cast<CHeaderPropPage*>(Sheet().GetPage(2));
    ASSERT_NE(header, nullptr);
    auto shows = [&](const char* engine) {
      return header->GetDlgItemText(IDC_HEADER_TEXT).find(std::string("* engine: ") + engine) != std::string::npos;
    };
    EXPECT_TRUE(shows("first"));
    EXPECT_TRUE(header->IsWindowEnabled(IDC_HEADER_NEXT));
    header->ClickButton(IDC_HEADER_NEXT);
    EXPECT_TRUE(shows("second"));
    header->ClickButton(IDC_HEADER_NEXT);  // wraps to the first
    EXPECT_TRUE(shows("first"));
    header->ClickButton(IDC_HEADER_PRIOR);  // wraps to the last
    EXPECT_TRUE(shows("second"));
    EXPECT_EQ(header->ComboGetCurSel(IDC_HEADER_FILES), 1);

    // A new selection of one file refills the page; Prior and Next have nothing to do.
    ASSERT_TRUE(Sheet().SetActivePage(0));
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(header->ComboGetCount(IDC_HEADER_FILES), 1);
    EXPECT_FALSE(header->IsWindowEnabled(IDC_HEADER_NEXT));
    EXPECT_FALSE(header->IsWindowEnabled(IDC_HEADER_PRIOR));
    EXPECT_TRUE(shows("second"));

    // No input files: the page goes; files again: it comes back.
    SendMessage(&File(), WM_DEFAULT_FILE_SETUP, 0, 0);
    EXPECT_EQ(Sheet().GetPageCount(), 2);
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(Sheet().GetPageCount(), 3);
    ASSERT_TRUE(Sheet().SetActivePage(2));
    EXPECT_EQ(header->ComboGetCount(IDC_HEADER_FILES), 2);
    EXPECT_TRUE(shows("first"));
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(PagesTest, HeaderViewShowsTheErrorOfAFileThatWentAway) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/a.cnv");
  const std::string setup = WriteSetup("cast/cast.psa", dir, {"a.cnv"}, dir);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  RunSheet([&] {
    std::filesystem::remove(dir + "/a.cnv");
    ASSERT_TRUE(Sheet().SetActivePage(2));
    auto* header = dynamic_cast<CHeaderPropPage*>(Sheet().GetPage(2));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetDlgItemText(IDC_HEADER_TEXT), "Error, file could not be opened.");
    Sheet().PressButton(IDCANCEL);
  });
}

// The instruments' single-byte text (0xE9 for an e acute) is shown as written, not as a
// replacement mark; UTF-8 in the same header stays as it is.
TEST_F(PagesTest, HeaderViewShowsSingleByteTextAsWritten) {
  const std::string dir = Dir("cast");
  std::string text = CnvText({"prDM", "t090C"}, "first");
  const std::size_t second = text.find("\r\n") + 2;
  text.insert(second, "* sensor: sigma-\xe9" "00 at 20 \xb0" "C, probe \xc3\xa9t\xc3\xa9\r\n");
  home_.WriteFile("cast/a.cnv", text);
  const std::string setup = WriteSetup("cast/cast.psa", dir, {"a.cnv"}, dir);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(2));
    auto* header = dynamic_cast<CHeaderPropPage*>(Sheet().GetPage(2));
    ASSERT_NE(header, nullptr);
    const std::string shown = header->GetDlgItemText(IDC_HEADER_TEXT);
    EXPECT_NE(shown.find("* sensor: sigma-\xc3\xa9" "00 at 20 \xc2\xb0" "C, probe \xc3\xa9t\xc3\xa9\r\n"),
              std::string::npos)
        << shown;
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
