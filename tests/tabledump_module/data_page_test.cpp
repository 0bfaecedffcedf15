// The Data Setup page, headless: the controls that follow "Output data file" and their
// own check boxes, the two file check boxes stored at once with the output file row
// following them, and the checks when the page is left.
#include "modules/TableDump/table_dump_data_page.h"
#include "modules/TableDump/table_dump_file_page.h"
#include "modules/TableDump/table_dump_module.h"
#include "tests/support_ui/drop_down_list.h"
#include "tests/support_ui/module_pages_fixture.h"
#include "tests/tabledump_module/small_cast.h"

namespace castflow::test {
namespace {

using TableDumpPages = ModulePagesTest<CTableDump, CTableDumpFilePage, CTableDumpDataPage,
                                       &tabledump_module::PagesBuilt::Set>;

// Each test writes its setup and input to disk first and then opens the sheet with RunSheet, so
// what the page shows has come through a stored .psa and not from values set on the page directly.
class TableDumpDataPageTest : public TableDumpPages {
 protected:
  // A setup on one input file, its data setup changed by `adjust`.
  void LoadOneFile(const std::function<void(CTableDumpPsu&)>& adjust = nullptr) {
    const std::string dir = Dir("cast");
    WriteCnv("cast/cast1.cnv", SmallCast());
    WriteSetup("cast/dump.psa", dir, {"cast1.cnv"}, dir, adjust);
  }
};

// Controls that follow "Output data file" alone. The first column's name and value and the bad
// flag value are left out because they also need their own check box ticked, so the test checks
// them apart from these.
constexpr int kDataControls[] = {IDC_DUMP_EXCLUDE_BAD, IDC_DUMP_LINES,     IDC_DUMP_LABELS,        IDC_DUMP_SEPARATOR,
                                 IDC_DUMP_JULIAN,      IDC_DUMP_ADD_FIRST, IDC_DUMP_CONVERT_TIME, IDC_DUMP_REPLACE_BAD};

TEST_F(TableDumpDataPageTest, ControlsFollowTheDataFileAndTheirOwnCheckBoxes) {
  // Lines per page and the separator are not set here, so the "60" and "Space" expected below are
  // what the setup holds before any change. The flag value -1.5e10 must come out as "-1.5e+10",
  // which pins the number format of the field.
  LoadOneFile([](CTableDumpPsu& s) {
    s.LabelColumns.SetValue(LABELS_TOP_OF_PAGE);
    s.JulianDaysConvFmt.SetValue(JULIAN_HMS);
    s.BadFlagValue = -1.5e10;
    s.FirstColumnName = "Stn";
  });
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    CTableDumpDataPage& page = Data();
    EXPECT_EQ(page.GetDlgItemText(IDC_DUMP_LABELS), "Top of each page");
    EXPECT_EQ(page.GetDlgItemText(IDC_DUMP_SEPARATOR), "Space");
    EXPECT_EQ(page.GetDlgItemText(IDC_DUMP_JULIAN), "hh:mm:ss");
    EXPECT_EQ(page.GetDlgItemText(IDC_DUMP_LINES), "60");
    EXPECT_EQ(page.GetDlgItemText(IDC_DUMP_BAD_VALUE), "-1.5e+10");
    EXPECT_EQ(page.GetDlgItemText(IDC_DUMP_FIRST_NAME), "Stn");
    for (int id : kDataControls) EXPECT_TRUE(page.IsWindowEnabled(id)) << id;
    EXPECT_TRUE(page.IsWindowEnabled(IDC_DUMP_SELECT_VARIABLES));
    // Both conditions count for these three fields: the data file is on, but "add first" and
    // "replace bad" are still off, so they start disabled.
    for (int id : {IDC_DUMP_FIRST_NAME, IDC_DUMP_FIRST_VALUE, IDC_DUMP_BAD_VALUE})
      EXPECT_FALSE(page.IsWindowEnabled(id)) << id;

    // The first click frees the name and value of the added column, the second the bad flag value.
    page.ClickButton(IDC_DUMP_ADD_FIRST);
    page.ClickButton(IDC_DUMP_REPLACE_BAD);
    for (int id : {IDC_DUMP_FIRST_NAME, IDC_DUMP_FIRST_VALUE, IDC_DUMP_BAD_VALUE})
      EXPECT_TRUE(page.IsWindowEnabled(id)) << id;

    // The data file off: everything of the table off, stored at once.
    page.ClickButton(IDC_DUMP_DATA_FILE);
    // The setup is read while the page is still active, so the click itself must have stored the
    // value. The text fields, by contrast, are checked only after the page is left.
    EXPECT_EQ(ModuleSetup().DataFile, 0);
    for (int id : kDataControls) EXPECT_FALSE(page.IsWindowEnabled(id)) << id;
    for (int id : {IDC_DUMP_FIRST_NAME, IDC_DUMP_FIRST_VALUE, IDC_DUMP_BAD_VALUE, IDC_DUMP_SELECT_VARIABLES})
      EXPECT_FALSE(page.IsWindowEnabled(id)) << id;
    // The header file is a separate output, so its check box must stay usable when the table is
    // turned off.
    EXPECT_TRUE(page.IsWindowEnabled(IDC_DUMP_HEADER_FILE));
    page.ClickButton(IDC_DUMP_DATA_FILE);
    // "Replace bad" was not clicked again, so its tick must have outlived the time the data file
    // was off.
    EXPECT_TRUE(page.IsWindowEnabled(IDC_DUMP_BAD_VALUE));
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(TableDumpDataPageTest, LeavingThePageStoresTheFieldsOrRefusesABadEntry) {
  LoadOneFile();
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    CTableDumpDataPage& page = Data();
    // One entry for each way to fail: zero is below the smallest page, 2.5 is not a whole number,
    // and "lots" is not a number at all.
    struct Bad {
      int id;
      const char* text;
      const char* name;
    } bad[] = {{IDC_DUMP_LINES, "0", "Lines per page"},
               {IDC_DUMP_LINES, "2.5", "Lines per page"},
               {IDC_DUMP_BAD_VALUE, "lots", "New bad flag value"}};
    for (const Bad& b : bad) {
      // Both fields go back to good values first, so that each pass has a single bad entry.
      // Without this the "2.5" of the second pass would still be there in the third, and the box
      // could name the lines per page instead of the flag value.
      page.SetDlgItemText(IDC_DUMP_LINES, "60");
      page.SetDlgItemText(IDC_DUMP_BAD_VALUE, "9.99e+29");
      page.SetDlgItemText(b.id, b.text);
      // The answer to the box has to be queued before the page is left, since leaving is what
      // brings the box up.
      boxes_.ExpectContaining("Invalid Entry", b.name);
      EXPECT_FALSE(LeaveDataPage()) << b.text;
      // A refusal shows in two places: the file page learns that the data setup is not valid, and
      // the sheet stays on this page so the entry can be corrected.
      EXPECT_FALSE(File().m_DataSetupValid);
      EXPECT_EQ(Sheet().GetActivePage(), &page);
    }
    // The same page now holds only good entries, so leaving must also turn the valid mark back on
    // after the refusals above.
    page.SetDlgItemText(IDC_DUMP_LINES, "45");
    page.SetDlgItemText(IDC_DUMP_BAD_VALUE, "-99");
    page.SetDlgItemText(IDC_DUMP_FIRST_NAME, "Station Name");
    page.SetDlgItemText(IDC_DUMP_FIRST_VALUE, "ST 01");
    ChooseEntry(page, IDC_DUMP_SEPARATOR, "Semicolon");
    ChooseEntry(page, IDC_DUMP_LABELS, "Top of the file");
    ChooseEntry(page, IDC_DUMP_JULIAN, "dd mmm yyyy hh:mm:ss");
    page.ClickButton(IDC_DUMP_CONVERT_TIME);
    page.ClickButton(IDC_DUMP_EXCLUDE_BAD);
    EXPECT_TRUE(LeaveDataPage());
    EXPECT_TRUE(File().m_DataSetupValid);
    const CTableDumpPsu& s = ModuleSetup();
    EXPECT_EQ(s.LinesPerPage, 45);
    EXPECT_EQ(s.BadFlagValue, -99.0);
    EXPECT_EQ(s.FirstColumnName, "Station Name");
    EXPECT_EQ(s.FirstColumnValue, "ST 01");
    EXPECT_EQ(s.ColumnSeparator.value, SEPARATOR_SEMICOLON);
    EXPECT_EQ(s.LabelColumns.value, LABELS_TOP_OF_FILE);
    EXPECT_EQ(s.JulianDaysConvFmt.value, JULIAN_DAY_MONTH_YEAR);
    // One click each gave 1, so both boxes were off when the page opened.
    EXPECT_EQ(s.ConvertTime, 1);
    EXPECT_EQ(s.ExcludedMarkedBad, 1);
    Sheet().PressButton(IDCANCEL);
  });
}

// The clicks walk through header and data, header only, neither, and data only. The file page is
// asked while the data page is active, so the row must follow each click without a page change.
TEST_F(TableDumpDataPageTest, TheOutputFileRowIsOfferedWhileAFileIsWritten) {
  LoadOneFile([](CTableDumpPsu& s) { s.OutputFile = "cast1"; });
  RunSheet([&] {
    EXPECT_TRUE(File().IsWindowVisible(IDC_OUTPUT_FILE));
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_FILE), "cast1");
    ASSERT_TRUE(Sheet().SetActivePage(1));
    CTableDumpDataPage& page = Data();
    page.ClickButton(IDC_DUMP_DATA_FILE);  // the header file only: the row stays as it is
    EXPECT_TRUE(File().IsWindowVisible(IDC_OUTPUT_FILE));
    EXPECT_EQ(ModuleSetup().OutputFile, "cast1");
    page.ClickButton(IDC_DUMP_HEADER_FILE);  // nothing written: no output name
    EXPECT_FALSE(File().IsWindowVisible(IDC_OUTPUT_FILE));
    EXPECT_EQ(ModuleSetup().OutputFile, "");
    page.ClickButton(IDC_DUMP_DATA_FILE);  // the data file only: the input name as .asc
    EXPECT_TRUE(File().IsWindowVisible(IDC_OUTPUT_FILE));
    // The name was emptied in the step before, so this one is built anew from the input cast1.cnv
    // and is not the old "cast1" with an ending added.
    EXPECT_EQ(ModuleSetup().OutputFile, "cast1.asc");
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_FILE), "cast1.asc");
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(TableDumpDataPageTest, ANewSelectionProposesTheExtensionOfTheFilesWritten) {
  const std::string dir = Dir("cast");
  const std::string cast = WriteCnv("cast/cast1.cnv", SmallCast());
  // Two files share one name, so with both on the proposal has no extension; with one on it
  // carries that file's own.
  const struct {
    int header, data;
    const char* proposed;
  } cases[] = {{1, 1, "cast1"}, {1, 0, "cast1.hdr"}, {0, 1, "cast1.asc"}};
  for (const auto& c : cases) {
    // The setup starts with no input files, so the proposed name can only come from the file
    // picked in the dialog.
    WriteSetup("cast/dump.psa", dir, {}, dir, [&](CTableDumpPsu& s) {
      s.HeaderFile = c.header;
      s.DataFile = c.data;
    });
    dialogs_.Choose("Select One or More Input Files", cast);
    RunSheet([&] {
      File().ClickButton(IDC_INPUT_SELECT);
      EXPECT_EQ(ModuleSetup().OutputFile, c.proposed);
      EXPECT_TRUE(File().IsWindowVisible(IDC_OUTPUT_FILE));
      Sheet().PressButton(IDCANCEL);
    });
  }
}

}  // namespace
}  // namespace castflow::test
