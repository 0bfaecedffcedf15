// Common dialogs through the installable handler: filters, default extension, overwrite
// question, several files, folders and colours.
#include "platform/ui/file_dialogs.h"

#include <gtest/gtest.h>

#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/file_dialog_script.h"
#include "tests/support_ui/modal_driver.h"

namespace {

using castflow::ui::FileFilter;

// A filter string alternates a shown name and its patterns, separated by "|", and a double "||"
// ends it. Each name with its patterns must come back as one FileFilter, in the order written.
TEST(FileDialogsTest, WindowsFiltersAreSplitIntoNamesAndPatterns) {
  struct Case {
    const char* filter;
    std::vector<std::pair<std::string, std::vector<std::string>>> expected;
  };
  // The cases cover one pair, two pairs, several patterns under one name and an empty string,
  // which gives no filters. In the third, "*.jpg; *.bmp" is split at the semicolon and the blank
  // after it is dropped, while the name keeps its own semicolon.
  const Case cases[] = {
      {"Output File (*.cnv)|*.cnv||", {{"Output File (*.cnv)", {"*.cnv"}}}},
      {"Ascii Program Setup File (*.psa)|*.psa|Program Setup File (*.psu)|*.psu||",
       {{"Ascii Program Setup File (*.psa)", {"*.psa"}}, {"Program Setup File (*.psu)", {"*.psu"}}}},
      {"Pictures (*.jpg;*.bmp)|*.jpg; *.bmp||", {{"Pictures (*.jpg;*.bmp)", {"*.jpg", "*.bmp"}}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const std::vector<FileFilter> filters = castflow::ui::ParseWindowsFilter(c.filter);
    // The size must be asserted, not just expected, because the loop below indexes c.expected with
    // the same i.
    ASSERT_EQ(filters.size(), c.expected.size()) << c.filter;
    for (std::size_t i = 0; i < filters.size(); ++i) {
      EXPECT_EQ(filters[i].name, c.expected[i].first);
      EXPECT_EQ(filters[i].patterns, c.expected[i].second);
    }
  }
}

TEST(FileDialogsTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing) {
  castflow::test::EnsureTestApplication();
  castflow::test::TempHome home;
  const std::string existing = home.WriteFile("setups/LagShift.psa", "<x/>").string();
  // The stem is the existing file's path without ".psa", so the overwrite question can only come
  // up if the extension is added before the check for the file.
  const std::string stem = (home.root() / "setups" / "LagShift").string();
  castflow::test::FileDialogScript dialogs;
  castflow::test::MessageBoxScript boxes;
  // Two answers are queued because refusing the replacement opens the dialog again; both give the
  // name without its extension.
  dialogs.Choose("Save Program Setup File As", stem).Choose("Save Program Setup File As", stem);
  boxes.Expect("Save Program Setup File As", "LagShift.psa already exists.\nDo you want to replace it?", IDNO)
      .Expect("Save Program Setup File As", "LagShift.psa already exists.\nDo you want to replace it?", IDYES);
  std::string path = stem;
  ASSERT_TRUE(castflow::ui::GetSaveFileName(nullptr, "Save Program Setup File As",
                                            "Ascii Program Setup File (*.psa)|*.psa||", path, ".psa"));
  EXPECT_EQ(path, existing);
  const auto requests = dialogs.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The caller passes ".psa" with its dot, but the dialog request carries it without one.
  EXPECT_EQ(requests[0].default_extension, "psa");
  EXPECT_EQ(requests[1].initial_path, existing) << "after No the dialog opens again on the name";

  // After a cancel the call returns false and the caller's path must stay as it was.
  dialogs.Cancel("Enter a New Output File Name");
  std::string unchanged = "/data/out.cnv";
  EXPECT_FALSE(castflow::ui::GetSaveFileName(nullptr, "Enter a New Output File Name", "Output File (*.cnv)|*.cnv||",
                                             unchanged));
  EXPECT_EQ(unchanged, "/data/out.cnv");
}

TEST(FileDialogsTest, OpenSeveralFilesGivesTheirDirectoryAndNamesInOrder) {
  castflow::test::FileDialogScript dialogs;
  // The names are deliberately out of alphabetical order, so a result that had been sorted would
  // fail below.
  dialogs.Choose("Select One or More Input Files", std::vector<std::string>{"/cruise/b.cnv", "/cruise/a.cnv"});
  std::string directory;
  std::vector<std::string> names;
  ASSERT_TRUE(castflow::ui::GetOpenFileNames(nullptr, "Select One or More Input Files",
                                             "Converted Input Files (*.cnv)|*.cnv||", "/cruise", directory, names));
  EXPECT_EQ(directory, "/cruise");
  EXPECT_EQ(names, (std::vector<std::string>{"b.cnv", "a.cnv"}));
  EXPECT_EQ(dialogs.Requests().front().kind, castflow::ui::FileDialogKind::kOpenMultiple);
  EXPECT_EQ(dialogs.Requests().front().initial_path, "/cruise");
}

TEST(FileDialogsTest, CancelledFolderAndColourLeaveTheCallersValues) {
  castflow::test::FileDialogScript dialogs;
  // Answers under the same caption are used in order: the first folder call is cancelled, the
  // second gets "/cruise/out".
  dialogs.Cancel("Select Output Directory").Choose("Select Output Directory", "/cruise/out").ChooseColor(RGB(1, 2, 3));
  std::string folder = "/cruise";
  EXPECT_FALSE(castflow::ui::BrowseForFolderPath(nullptr, "Select Output Directory", folder));
  EXPECT_EQ(folder, "/cruise");
  EXPECT_TRUE(castflow::ui::BrowseForFolderPath(nullptr, "Select Output Directory", folder));
  EXPECT_EQ(folder, "/cruise/out");
  // It starts with a different colour from the scripted one, so the check below shows that the
  // choice was written back.
  COLORREF color = RGB(255, 0, 0);
  EXPECT_TRUE(castflow::ui::ChooseColor(nullptr, color));
  EXPECT_EQ(color, RGB(1, 2, 3));
}

TEST(FileDialogsTest, WithoutDisplayOrScriptTheDialogIsCancelledNotLeftWaiting) {
  // No FileDialogScript is installed here, so nothing answers the dialog and the call has to
  // return by itself.
  castflow::test::EnsureTestApplication();  // offscreen in the tests
  testing::internal::CaptureStderr();
  std::string path = "/cruise/LagShift.psa";
  EXPECT_FALSE(castflow::ui::GetOpenFileName(nullptr, "Open Program Setup File", "Ascii Program Setup File (*.psa)|*.psa||", path));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Open Program Setup File: no display for this dialog; cancelled\n");
  EXPECT_EQ(path, "/cruise/LagShift.psa");
}

}  // namespace
