// The cast split module's setup record (.psa and .psu forms, values out of range) and its
// sheet: one option, two .ini keys, the Exit texts, and the Data Setup page's fields.
#include <fstream>
#include <regex>

#include "framework/pages/file_prop_page.h"
#include "modules/Split/split_data_page.h"
#include "modules/Split/split_module.h"
#include "platform/archive/archive.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using SplitPages = ModulePagesTest<CSplit, CSplitFilePage, CSplitDataPage, &split_module::PagesBuilt::Set>;

TEST_F(SplitPages, RecordDefaultsPsaAndPsu) {
  CSplitPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 15);
  EXPECT_EQ(setup.GetDefaultFileName(), "Split.psa");
  EXPECT_EQ(setup.GetRootName(), "Split");
  EXPECT_EQ(setup.OutputFiles.value, 0);
  EXPECT_EQ(setup.ExcludeMarkedBad, 1);

  // Both settings are moved off their defaults, so that a reader which took over nothing from the
  // file would not compare equal.
  CSplit writer;
  writer.Setup().OutputFiles.SetValue(1);
  writer.Setup().ExcludeMarkedBad = 0;
  const std::filesystem::path path = home_.root() / "split.psa";
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  CSplit reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), writer.Setup());

  // A value outside 0 to 1 reads as 0, whatever range the file claims.
  std::string text = ReadWholeFile(path);
  // The claimed upper limit is raised to 9 along with the value, so 5 lies within the file's own
  // range and only the program's limit can refuse it.
  text = std::regex_replace(text, std::regex("<OutputFiles value=\"1\" high=\"1\""), "<OutputFiles value=\"5\" high=\"9\"");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before it is read.
  std::ofstream(path, std::ios::binary) << text;
  CSplit damaged;
  // Starts from 1, so the 0 found afterwards comes from the read and is not a default left
  // untouched.
  damaged.Setup().OutputFiles.SetValue(1);
  ASSERT_TRUE(damaged.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(damaged.Setup().OutputFiles.value, 0);

  CArchive out;
  writer.Setup().Serialize(out);
  CArchive in(out.TakeBytes(), "old.psu");
  CSplitPsu loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded, writer.Setup());
}

TEST_F(SplitPages, SheetOffersOnlyTheSetupConfirmationAndItsIniKeys) {
  const std::string in = Dir("in");
  WriteSetup("s.psa", in, {}, Dir("out"));
  // No "confirm .PSU changes": taken as "yes".
  RunSheet([&] {
    castflow::ui::MenuBar& menu = Sheet().GetMenuBar();
    EXPECT_TRUE(menu.HasItem(ID_OPTION_CONFIRM_SETUP));
    EXPECT_FALSE(menu.HasItem(ID_OPTION_OVERWRITE_WARNING));
    EXPECT_FALSE(menu.HasItem(ID_OPTION_DATA_SETUP_WARNING));
    // The Exit texts depend on the confirmation key. Without it the menu and the button say plain
    // Exit; with "no" they say that leaving saves. The doubled ampersand stands for one that is
    // displayed, and a single one marks the mnemonic.
    EXPECT_EQ(menu.GetItemText(ID_FILE_EXIT), "E&xit");
    EXPECT_EQ(Sheet().GetDlgItemText(IDOK), "Exit");
    Sheet().PressButton(IDCANCEL);
  });
  // Written between the two sheets, so the second one opens with the key in place.
  WritePrivateProfileString("Split", "confirm .PSU changes", "no", kSuiteIniName);
  RunSheet([&] {
    EXPECT_EQ(Sheet().GetMenuBar().GetItemText(ID_FILE_EXIT), "Save && E&xit");
    EXPECT_EQ(Sheet().GetDlgItemText(IDOK), "Save && Exit");
    Sheet().SetActivePage(&Data());
    Data().ComboSetCurSel(IDC_SPLIT_FILES, 1);
    Data().CheckDlgButton(IDC_SPLIT_EXCLUDE_BAD, BST_UNCHECKED);
    // Leaving the page moves its fields into the setup: the list's entry 1 becomes OutputFiles 1.
    Sheet().SetActivePage(&File());
    EXPECT_EQ(ModuleSetup().OutputFiles.value, 1);
    EXPECT_EQ(ModuleSetup().ExcludeMarkedBad, 0);
    Sheet().PressButton(IDCANCEL);
  });
  // "none" is the fallback for an absent key. Getting it back shows that neither sheet wrote a key
  // for the overwrite option, which this module does not offer.
  char value[16] = {};
  GetPrivateProfileString("Split", "overwrite output warning", "none", value, sizeof value, kSuiteIniName);
  EXPECT_STREQ(value, "none");
}

}  // namespace
}  // namespace castflow::test
