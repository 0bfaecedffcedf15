// The scan marking module: its setup record (.psa, .psu, refused durations), the .bsr
// output names, the input box's files and the Data Setup page's checks.
#include <fstream>
#include <regex>

#include "modules/FlagPick/flag_pick_data_page.h"
#include "modules/FlagPick/flag_pick_file_page.h"
#include "modules/FlagPick/flag_pick_module.h"
#include "platform/archive/archive.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using FlagPickPages =
    ModulePagesTest<CFlagPick, CFlagPickFilePage, CFlagPickDataPage, &flagpick_module::PagesBuilt::Set>;

// The record is checked in three ways: its defaults, a round trip through a .psa, and stored
// durations below 1, which fall back to 10 in both the .psa and the binary form.
TEST_F(FlagPickPages, RecordDefaultsPsaPsuAndRefusedDurations) {
  CFlagPickPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 11);
  EXPECT_EQ(setup.GetDefaultFileName(), "FlagPick.psa");
  EXPECT_EQ(setup.GetRootName(), "Flag_Pick");
  EXPECT_EQ(setup.Offset, -5);
  EXPECT_EQ(setup.Duration, 10);

  // Both values differ from the defaults, so the comparison after reading cannot succeed unless
  // they really came from the file.
  CFlagPick writer;
  writer.Setup().Offset = 3;
  writer.Setup().Duration = 7;
  const std::filesystem::path path = home_.root() / "marks.psa";
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  CFlagPick reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), writer.Setup());

  // A duration of 0 in a .psa is an unreadable element: the default is kept.
  std::string text = std::regex_replace(ReadWholeFile(path), std::regex("<Duration value=\"7\""), "<Duration value=\"0\"");
  std::ofstream(path, std::ios::binary) << text;
  // The message box has to be announced before the read that raises it. The read itself still
  // returns true, and the offset of 3 is kept beside the default duration.
  boxes_.ExpectContaining("Program Setup File Serialization Error", "Duration.");
  CFlagPick damaged;
  ASSERT_TRUE(damaged.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(damaged.Setup().Offset, 3);
  EXPECT_EQ(damaged.Setup().Duration, 10);

  // In the binary form -4 is written as it stands and replaced by 10 on loading, this time with no
  // message box announced.
  CFlagPickPsu stored = writer.Setup();
  stored.Duration = -4;
  CArchive out;
  stored.Serialize(out);
  CArchive in(out.TakeBytes(), "old.psu");
  CFlagPickPsu loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded.Offset, 3);
  EXPECT_EQ(loaded.Duration, 10);
}

// An ending of .bsr in either case is removed before the appended text and put back after it, so
// ranges.BSR becomes ranges.bsr. Another ending stays part of the name, as in ranges.txt_a.bsr.
// Without an output file name, the input's name without its ending is used.
TEST_F(FlagPickPages, BsrOutputNames) {
  struct Case {
    const char* outputFile;
    const char* append;
    const char* path;
  };
  const Case cases[] = {
      {"ranges.bsr", "_a", "out/ranges_a.bsr"},
      {"ranges.BSR", "", "out/ranges.bsr"},
      {"ranges.txt", "_a", "out/ranges.txt_a.bsr"},
      {"", "_a", "out/cast1_a.bsr"},
      {"", "", "out/cast1.bsr"},
  };
  for (const Case& c : cases) {
    CFlagPickPsu setup;
    setup.OutputDir = "out";
    setup.InputFileArray.Add("cast1.mrk");
    setup.OutputFile = c.outputFile;
    setup.NameAppend = c.append;
    EXPECT_EQ(setup.GetBsrPath(0), c.path) << c.outputFile << " " << c.append;
  }
  CFlagPick module;
  EXPECT_TRUE(module.CheckInputFile("cast1.MRK"));
}

// Choosing a file does not judge its content: cast1.mrk holds no valid mark and is still taken.
// Only the chosen file enters the list, although cast2.mrk lies beside it.
TEST_F(FlagPickPages, EveryChosenFileIsTakenAndTheOutputFileIsABsr) {
  const std::string in = Dir("in");
  home_.WriteFile("in/cast1.mrk", "not even marks");
  home_.WriteFile("in/cast2.mrk", "1, 100\n");
  WriteSetup("s.psa", in, {}, Dir("out"));
  // The dialog's answer is set up before the sheet runs, because the button click inside it asks
  // for the file.
  dialogs_.Choose("Select One or More Input Files", in + "/cast1.mrk");
  RunSheet([&] {
    EXPECT_EQ(File().GetInputFileFilter(), "Scan Mark Files (*.mrk)|*.mrk||");
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 1);
    EXPECT_EQ(ModuleSetup().OutputFile, "cast1.bsr");
    EXPECT_EQ(Sheet().GetPageCount(), 2);  // no Header View
    Sheet().PressButton(IDCANCEL);
  });
}

// Leaving the Data Setup page is what checks the entries and carries them into the setup. A
// refused entry keeps the sheet on that page.
TEST_F(FlagPickPages, DurationMustBeGreaterThanZeroOnLeavingThePage) {
  WriteSetup("s.psa", Dir("in"), {}, Dir("out"));
  RunSheet([&] {
    Sheet().SetActivePage(&Data());
    Data().SetDlgItemText(IDC_DURATION, "0");
    boxes_.ExpectContaining("Invalid Entry", "Duration");
    Sheet().SetActivePage(&File());
    // Index 1 is the Data Setup page, so the switch to the File page did not happen.
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    Data().SetDlgItemText(IDC_DURATION, "12");
    // A negative offset is accepted, unlike a duration of 0, since a range may begin before its
    // mark.
    Data().SetDlgItemText(IDC_OFFSET, "-3");
    Sheet().SetActivePage(&File());
    EXPECT_EQ(Sheet().GetActiveIndex(), 0);
    EXPECT_EQ(ModuleSetup().Duration, 12);
    EXPECT_EQ(ModuleSetup().Offset, -3);
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
