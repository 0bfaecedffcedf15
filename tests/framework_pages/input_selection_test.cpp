// Selecting input files: another directory and the output directory question, one file
// against two and the Output file field, files with other variables, typed directories.
#include "tests/framework_pages/pages_fixture.h"

namespace castflow::test {
namespace {

constexpr const char kSelectTitle[] = "Select One or More Input Files";

// The page pointers behind File() and Sheet() are set when a sheet builds its pages, so these
// tests prepare files, setup and scripted answers first and touch the pages only inside the
// RunSheet steps.
class InputSelectionTest : public PagesTest {
 protected:
  // A sheet on a setup whose input and output directory is `first`.
  void LoadSetupIn(const std::string& first) {
    // The list of inputs is empty, so whatever a test later finds in InputFileArray comes from its
    // own selection.
    const std::string setup = WriteSetup("setups/cast.psa", first, {}, first);
    ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  }
};

TEST_F(InputSelectionTest, AnotherDirectoryAsksOnceAndOneFileShowsTheOutputFileField) {
  const std::string first = Dir("first");
  const std::string second = Dir("second");
  WriteCnv("second/d1.cnv");
  WriteCnv("second/d2.cnv");
  LoadSetupIn(first);
  dialogs_.Choose(kSelectTitle, {second + "/d1.cnv"});
  // One question is scripted for two selections: by the second one the input directory is already
  // `second`, so nothing changes.
  boxes_.Expect("Input Directory Has Changed", "Do you want to change the output directory to " + second + "?", IDYES);
  // Chosen in reverse order, so that d1 before d2 in the check below proves the sorting and not
  // just the order of the choice.
  dialogs_.Choose(kSelectTitle, {second + "/d2.cnv", second + "/d1.cnv"});
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    // Held by reference, so the checks after the second selection read the updated setup.
    CModulePsu& setup = module_->Setup();
    EXPECT_EQ(setup.InputDir, second);
    EXPECT_EQ(setup.OutputDir, second);
    EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_DIR), second);
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_DIR), second);
    // One file: the Output file field is shown and preset with its name.
    EXPECT_TRUE(File().IsWindowVisible(IDC_OUTPUT_FILE));
    EXPECT_TRUE(File().IsWindowVisible(IDC_OUTPUT_FILE_LABEL));
    EXPECT_EQ(setup.OutputFile, "d1.cnv");
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_FILE), "d1.cnv");
    EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_COUNT), "Input files, 1 selected");

    // Two files from the same directory: no question, sorted by name, no output file.
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(Names(setup.InputFileArray), (std::vector<std::string>{"d1.cnv", "d2.cnv"}));
    EXPECT_FALSE(File().IsWindowVisible(IDC_OUTPUT_FILE));
    EXPECT_FALSE(File().IsWindowVisible(IDC_OUTPUT_FILE_LABEL));
    // The "d1.cnv" preset by the single selection has to go, or two inputs would share one output
    // name.
    EXPECT_EQ(setup.OutputFile, "");
    EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_COUNT), "Input files, 2 selected");
    EXPECT_EQ(File().ComboGetCount(IDC_INPUT_LIST), 2);
    EXPECT_TRUE(File().InputList().m_SelectOk);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(InputSelectionTest, DeclinedOutputDirectoryStaysAndTheInputDirectoryChanges) {
  const std::string first = Dir("first");
  const std::string second = Dir("second");
  WriteCnv("second/d1.cnv");
  LoadSetupIn(first);
  dialogs_.Choose(kSelectTitle, {second + "/d1.cnv"});
  boxes_.Expect("Input Directory Has Changed", "Do you want to change the output directory to " + second + "?", IDNO);
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(module_->Setup().InputDir, second);
    // The answer governs the output directory alone; the input directory has moved even though the
    // answer was No.
    EXPECT_EQ(module_->Setup().OutputDir, first);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(InputSelectionTest, FilesWithOtherVariablesAreListedAndDroppedOnYes) {
  const std::string dir = Dir("cast");
  std::vector<std::string> chosen;
  // Chosen first and written with the default variables prDM and t090C, this file sets what the
  // others are compared with.
  chosen.push_back(WriteCnv("cast/a00.cnv"));
  std::string names;
  // Eleven files are one more than the message names: b01 to b10 are listed, and b11 falls under
  // "and other files not shown".
  for (int i = 1; i <= 11; ++i) {
    // The padding to two digits keeps name order equal to number order (b09 before b10), so
    // sorting does not change the expected list.
    const std::string name = (i < 10 ? "b0" : "b") + std::to_string(i) + ".cnv";
    chosen.push_back(WriteCnv("cast/" + name, {"prDM", "sal00"}));
    // The separator goes before each name but the first, giving "b01.cnv,\nb02.cnv" and so on; the
    // comma after b10.cnv is added in the text below.
    if (i <= 10) names += (i == 1 ? "" : ",\n") + name;
  }
  LoadSetupIn(dir);
  const std::string text =
      "The following input file selections do not have the same set of data variables\nas the first input file, "
      "a00.cnv, and will not be included on the list:\n\n" +
      names + ",\nand other files not shown\n\nDo you want to accept the edited list?";
  // The same choice is scripted twice, once to be refused and once to be accepted, so both answers
  // start from the same files.
  dialogs_.Choose(kSelectTitle, chosen);
  boxes_.Expect("Layer Mean: Different Data Variables", text, IDNO);
  dialogs_.Choose(kSelectTitle, chosen);
  boxes_.Expect("Layer Mean: Different Data Variables", text, IDYES);
  RunSheet([&] {
    // No keeps the selection as it was: none.
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_TRUE(module_->Setup().InputFileArray.IsEmpty());
    // m_SelectOk stays false after a refusal, whereas an accepted selection sets it, as the first
    // test checks.
    EXPECT_FALSE(File().InputList().m_SelectOk);
    File().ClickButton(IDC_INPUT_SELECT);
    // Yes drops all eleven b files, which have sal00 where a00.cnv has t090C.
    EXPECT_EQ(Names(module_->Setup().InputFileArray), (std::vector<std::string>{"a00.cnv"}));
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(InputSelectionTest, TypedInputDirectoryOpensTheFileBoxThereAndABadOneGoesBack) {
  const std::string first = Dir("first");
  const std::string typed = Dir("typed");
  LoadSetupIn(first);
  // This cancel answers the file box opened for `typed`; the missing directory gets the message
  // box below.
  dialogs_.Cancel(kSelectTitle);
  boxes_.Expect("Cannot Select Input Files", "Directory " + first + "/nowhere cannot be found.");
  RunSheet([&] {
    File().SetDlgItemText(IDC_INPUT_DIR, typed);
    // The text is set by code, so the field is marked as edited by hand, as typing would do,
    // before the focus handler runs.
    File().SetEditModify(IDC_INPUT_DIR, TRUE);
    File().OnEditKillFocus(IDC_INPUT_DIR, IDC_INPUT_LIST);
    // A fatal check, because the next line indexes the first request and must not run on an empty
    // list.
    ASSERT_EQ(dialogs_.Requests().size(), 1u);
    EXPECT_EQ(dialogs_.Requests()[0].initial_path, typed);
    // Nothing chosen: the old directory comes back.
    EXPECT_EQ(module_->Setup().InputDir, first);
    EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_DIR), first);

    File().SetDlgItemText(IDC_INPUT_DIR, first + "/nowhere");
    File().SetEditModify(IDC_INPUT_DIR, TRUE);
    File().OnEditKillFocus(IDC_INPUT_DIR, IDC_INPUT_LIST);
    EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_DIR), first);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(InputSelectionTest, NameAppendTypedBeforeExitIsSaved) {
  const std::string dir = Dir("cast");
  LoadSetupIn(dir);
  boxes_.ExpectContaining("Program Setup Has Changed", "Do you want to save your changes to ", IDYES);
  RunSheet([&] {
    File().SetDlgItemText(IDC_NAME_APPEND, "_avg");
    // Leaving the field comes before pressing OK, the order in which a user moves from the field
    // to the button.
    File().OnEditKillFocus(IDC_NAME_APPEND, IDOK);
    Sheet().PressButton(IDOK);
  });
  // A second module reads the file back, so the check covers what reached the disk and not what
  // module_ still holds in memory.
  CPagesTestModule reader;
  ASSERT_TRUE(reader.ReadPsaFile(Path("setups/cast.psa").c_str(), TRUE));
  EXPECT_EQ(reader.Setup().NameAppend, "_avg");
}

}  // namespace
}  // namespace castflow::test
