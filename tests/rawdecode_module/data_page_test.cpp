// The Data Setup page, headless: what it shows of the setup, the controls that follow
// each other, the checks when the page is left, and the start check of an empty
// variable list.
#include "modules/RawDecode/raw_decode_data_page.h"
#include "modules/RawDecode/raw_decode_file_page.h"
#include "modules/RawDecode/raw_decode_module.h"
#include "tests/rawdecode_module/raw_files.h"
#include "tests/support_ui/drop_down_list.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using RawDecodePages = ModulePagesTest<CRawDecode, CRawDecodeFilePage, CRawDecodeDataPage,
                                       &rawdecode_module::PagesBuilt::Set>;

// Each test first calls Load to put a cast, its configuration and a setup into the temporary home,
// then works on the pages inside RunSheet. The sheet's page 0 is the file page and page 1 the Data
// Setup page.
class RawDecodeDataPageTest : public RawDecodePages {
 protected:
  void Load(const std::function<void(CRawDecodePsu&)>& adjust) {
    // This also writes cast.con beside the raw file. The setup names that path, and the button for
    // selecting variables is enabled only because the file exists.
    WriteRawCast(home_.root() / "cast.hex", 24);
    const std::string setup = WriteRawDecodeSetup(home_.root() / "convert.psa", (home_.root() / "cast.con").string(),
                                                  home_.root().string(), adjust);
    ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  }
};

TEST_F(RawDecodeDataPageTest, ShowsTheSetupAndEnablesWhatMatters) {
  // ProcessScansToEnd, CreateFile and the scan range source and duration stay at their defaults,
  // so the page shows a mix of given and default values.
  Load([](CRawDecodePsu& s) {
    s.ScansToSkip = 7;
    s.ScansToProcess = 250;
    s.OutputFormat.SetValue(1);
    s.FromCast.SetValue(1);
    s.ScanRangeOffset = -0.5;
  });
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    CRawDecodeDataPage& page = Data();
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_RAW_TO_END), BST_CHECKED);
    EXPECT_FALSE(page.IsWindowEnabled(IDC_RAW_PROCESS)) << "scans to process only without 'to end of file'";
    EXPECT_EQ(page.GetDlgItemText(IDC_RAW_SKIP), "7");
    // The count is still shown while its field is disabled, so 250 is not lost when 'to end of
    // file' is on.
    EXPECT_EQ(page.GetDlgItemText(IDC_RAW_PROCESS), "250");
    EXPECT_EQ(page.GetDlgItemText(IDC_RAW_OUTPUT_FORMAT), "Binary output");
    EXPECT_EQ(page.GetDlgItemText(IDC_RAW_FROM_CAST), "Downcast");
    EXPECT_EQ(page.GetDlgItemText(IDC_RAW_CREATE_FILE), "Create converted data (.CNV) file only");
    EXPECT_EQ(page.GetDlgItemText(IDC_RAW_SOURCE), "Scans marked with bottle confirm bit");
    EXPECT_EQ(page.GetDlgItemText(IDC_RAW_OFFSET), "-0.5");
    EXPECT_EQ(page.GetDlgItemText(IDC_RAW_DURATION), "2");
    EXPECT_TRUE(page.IsWindowEnabled(IDC_RAW_SELECT_VARIABLES)) << "the configuration file exists";
    for (int id : {IDC_RAW_SOURCE, IDC_RAW_OFFSET, IDC_RAW_DURATION})
      EXPECT_FALSE(page.IsWindowEnabled(id)) << "bottle ranges only for a bottle file: " << id;

    // The box was checked, so this click clears it and the number of scans begins to matter.
    page.ClickButton(IDC_RAW_TO_END);
    EXPECT_TRUE(page.IsWindowEnabled(IDC_RAW_PROCESS));
    // Entry 2 writes a bottle file beside the converted file, which brings the three scan range
    // controls into use.
    ChooseEntry(Data(), IDC_RAW_CREATE_FILE, 2);
    for (int id : {IDC_RAW_SOURCE, IDC_RAW_OFFSET, IDC_RAW_DURATION}) EXPECT_TRUE(page.IsWindowEnabled(id)) << id;
    EXPECT_EQ(module_->Setup().CreateFile.value, 2) << "stored as soon as it is chosen";
    Sheet().PressButton(IDCANCEL);
  });
}

// Leaving the page is what triggers the checks: a bad field keeps the sheet on the page and marks
// the data setup invalid, while a good page copies its fields into the module's setup. CreateFile
// stays at its default here, so the scan range fields are checked and stored even though they are
// disabled.
TEST_F(RawDecodeDataPageTest, LeavingThePageChecksEachFieldAndStoresTheValues) {
  // With 'to end of file' off, the number of scans to process is in use and its limit applies.
  Load([](CRawDecodePsu& s) { s.ProcessScansToEnd = 0; });
  struct Case {
    int id;
    const char* text;
    const char* message;  // empty: accepted
  } cases[] = {
      {IDC_RAW_SKIP, "-1", "Please enter a whole number for Scans to skip over greater than or equal to 0."},
      {IDC_RAW_SKIP, "ten", "Please enter a whole number for Scans to skip over."},
      {IDC_RAW_PROCESS, "0", "Please enter a whole number for Scans to process greater than 0."},
      {IDC_RAW_OFFSET, "soon", "Please enter a number for Scan range offset [s]."},
      {IDC_RAW_DURATION, "0", "Please enter a number for Scan range duration [s] greater than 0."},
  };
  RunSheet([&] {
    // Each pass spoils one field and then puts the old text back. Without that, the next case
    // would meet two bad fields and could get the wrong message.
    for (const Case& c : cases) {
      ASSERT_TRUE(Sheet().SetActivePage(1));
      const std::string before = Data().GetDlgItemText(c.id);
      Data().SetDlgItemText(c.id, c.text);
      // The box has to be announced before the page change, because that call is what brings it
      // up.
      boxes_.Expect("Invalid Entry", c.message);
      EXPECT_FALSE(Sheet().SetActivePage(0)) << c.text;
      EXPECT_FALSE(File().m_DataSetupValid) << c.text;
      Data().SetDlgItemText(c.id, before);
    }
    Data().SetDlgItemText(IDC_RAW_SKIP, "10");
    Data().SetDlgItemText(IDC_RAW_PROCESS, "100");
    // A negative offset is accepted: this field has to be a number but has no lower limit, unlike
    // the duration, which must be above 0.
    Data().SetDlgItemText(IDC_RAW_OFFSET, "-1.5");
    Data().SetDlgItemText(IDC_RAW_DURATION, "4");
    Data().ClickButton(IDC_RAW_MERGE_HEADER);
    ChooseEntry(Data(), IDC_RAW_OUTPUT_FORMAT, 1);
    ChooseEntry(Data(), IDC_RAW_SOURCE, 2);
    EXPECT_TRUE(Sheet().SetActivePage(0));
    EXPECT_TRUE(File().m_DataSetupValid);
    // Read after the page was left, since that is when these fields reach the setup.
    const CRawDecodePsu& s = module_->Setup();
    EXPECT_EQ(s.ProcessScansToEnd, 0);
    EXPECT_EQ(s.ScansToSkip, 10);
    EXPECT_EQ(s.ScansToProcess, 100);
    EXPECT_EQ(s.MergeHeaderFile, 1);
    EXPECT_EQ(s.OutputFormat.value, 1);
    EXPECT_EQ(s.ScanRangeSource.value, 2);
    EXPECT_EQ(s.ScanRangeOffset, -1.5);
    EXPECT_EQ(s.ScanRangeDuration, 4.0);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(RawDecodeDataPageTest, StartingWithoutVariablesOpensTheVariableChoice) {
  Load([this](CRawDecodePsu& s) {
    // The adjustment runs after the core variables were added, so they have to be removed here.
    // The input file is given so that the empty variable list is the only thing wanting at the
    // start.
    Empty(s.CalcArray);
    s.InputDir = home_.root().string();
    s.InputFileArray.Add("cast.hex");
  });
  EXPECT_TRUE(StartOpensTheVariableChoice("Output variables have not been selected."));
}

TEST_F(RawDecodeDataPageTest, TheInputFileBoxOffersRawDataFiles) {
  Load([](CRawDecodePsu&) {});
  // The answer is laid down before the sheet opens. Cancelling is enough, as only the request made
  // to the file dialog is examined.
  dialogs_.Cancel("Select One or More Input Files");
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    Sheet().PressButton(IDCANCEL);
  });
  const std::vector<ui::FileDialogRequest> requests = dialogs_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::vector<ui::FileFilter>& filters = requests.front().filters;
  // A single filter is expected, with both extensions in it, so there is no separate entry for
  // each kind of file.
  ASSERT_EQ(filters.size(), 1u);
  // The generated cast is instrument type 8, which also records binary files.
  EXPECT_EQ(filters.front().name, "Binary or Hex Input Files (*.dat, *.hex)");
  EXPECT_EQ(filters.front().patterns, (std::vector<std::string>{"*.dat", "*.hex"}));
}

}  // namespace
}  // namespace castflow::test
