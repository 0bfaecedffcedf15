// The data setup follows the first input file: its variables become the columns on offer,
// chosen columns keep their choice, and variables the file lacks are dropped only when
// the user agrees; a run needs something to write.
#include "modules/TableDump/table_dump_data_page.h"
#include "modules/TableDump/table_dump_file_page.h"
#include "modules/TableDump/table_dump_module.h"
#include "tests/support/calc_arrays.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/module_pages_fixture.h"
#include "tests/tabledump_module/small_cast.h"

namespace castflow::test {
namespace {

// Title of the box that lists the variables missing from the input; the text and the answer differ
// from test to test.
constexpr const char kInconsistent[] = "Data Setup Has Become Inconsistent";

using TableDumpPages = ModulePagesTest<CTableDump, CTableDumpFilePage, CTableDumpDataPage,
                                       &tabledump_module::PagesBuilt::Set>;
class TableDumpInputTest : public TableDumpPages {};

TEST_F(TableDumpInputTest, TheFirstFileGivesTheVariablesAllChosen) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/cast1.cnv", SmallCast({"prDM", "t090C", "sal00", "flag"}));
  WriteSetup("cast/dump.psa", dir, {"cast1.cnv"}, dir);
  // Opening the sheet is enough to run the check on the listed file, so the test cancels at once
  // and looks at the setup.
  RunSheet([&] { Sheet().PressButton(IDCANCEL); });
  // The ids stand in the order of the file's columns: prDM 65, t090C 81, sal00 70, flag 20.
  EXPECT_EQ(CalcIds(ModuleSetup().CalcArray), (std::vector<int>{65, 81, 70, 20}));
  EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(TableDumpInputTest, ChosenColumnsKeepTheirChoiceAndNewOnesComeChosen) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/cast1.cnv", SmallCast({"prDM", "t090C", "sal00", "flag"}));
  WriteSetup("cast/dump.psa", dir, {"cast1.cnv"}, dir, ThreeVariables);
  RunSheet([&] { Sheet().PressButton(IDCANCEL); });
  EXPECT_EQ(CalcIds(ModuleSetup().CalcArray), (std::vector<int>{65, 81, 70, 20}));
  // The setup came with 65, 81 and 20 chosen as 1, 0, 1. Choices are matched by variable and not
  // by position: 81 stays off, the new 70 comes in as 1, and 20 keeps its 1 although it moved from
  // third to fourth place.
  EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{1, 0, 1, 1}));
}

TEST_F(TableDumpInputTest, MissingVariablesOnTheFirstCheck) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/cast1.cnv", SmallCast({"prDM", "flag"}));
  for (int answer : {IDNO, IDYES}) {
    // Written again for each answer, so that what the first pass clears cannot reach the second.
    WriteSetup("cast/dump.psa", dir, {"cast1.cnv"}, dir, ThreeVariables);
    // Temperature is reported although its column was not chosen: a variable counts as missing
    // when it is in the data setup at all.
    boxes_.ExpectContaining(kInconsistent,
                            "The following variables are included in the data setup,\nbut are missing from the input "
                            "files:\n\nTemperature",
                            answer);
    // No brings two more boxes, since the setup and the listed file cannot both be kept. Yes
    // settles it with the first box.
    if (answer == IDNO)
      boxes_.Expect("Notice", "To preserve your data setup, input file selections will be cleared.")
          .Expect("Input File List Is Invalid", "Input file selections will be cleared.");
    RunSheet([&] { Sheet().PressButton(IDCANCEL); });
    if (answer == IDNO) {
      // The columns chosen before are kept; only the selection is cleared.
      EXPECT_EQ(CalcIds(ModuleSetup().CalcArray), (std::vector<int>{65, 81, 20}));
      EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{1, 0, 1}));
      EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
    } else {
      EXPECT_EQ(CalcIds(ModuleSetup().CalcArray), (std::vector<int>{65, 20}));
      // The two arrays run in parallel, so dropping 81 must take its 0 out as well: 1, 0, 1
      // becomes 1, 1. A choice left behind would shift onto the flag column.
      EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{1, 1}));
      EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 1);
    }
  }
}

TEST_F(TableDumpInputTest, NoOnALaterSelectionKeepsTheColumnsAndTheOldSelection) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/cast1.cnv", SmallCast({"prDM", "t090C", "flag"}));
  const std::string other = WriteCnv("cast/cast2.cnv", SmallCast({"prDM", "flag"}));
  WriteSetup("cast/dump.psa", dir, {"cast1.cnv"}, dir, ThreeVariables);
  dialogs_.Choose("Select One or More Input Files", other);
  RunSheet([&] {
    // The box is expected only from here on, because cast1.cnv has all three variables and opening
    // the sheet raises no question.
    boxes_.ExpectContaining(kInconsistent, "Temperature", IDNO);
    File().ClickButton(IDC_INPUT_SELECT);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(CalcIds(ModuleSetup().CalcArray), (std::vector<int>{65, 81, 20}));
  EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{1, 0, 1}));
  // Unlike No on the first check, there is an earlier selection that fits the columns, so it is
  // kept instead of the list being cleared.
  ASSERT_EQ(ModuleSetup().InputFileArray.GetSize(), 1);
  EXPECT_EQ(ModuleSetup().InputFileArray.GetAt(0), "cast1.cnv");
}

TEST_F(TableDumpInputTest, NothingToDoOpensTheChoiceOfColumnsOrPointsAtTheDataFile) {
  const std::string dir = Dir("cast");
  WriteCnv("cast/cast1.cnv", SmallCast({"prDM", "t090C", "flag"}));
  // The data file only, every column off: the selection dialog opens.
  WriteSetup("cast/dump.psa", dir, {"cast1.cnv"}, dir, [](CTableDumpPsu& s) {
    ThreeVariables(s);
    // One entry for each of the three variables, keeping the array as long as the list of columns.
    s.SelectArray = {0, 0, 0};
    s.HeaderFile = 0;
  });
  EXPECT_TRUE(StartOpensTheVariableChoice("Output has not been selected."));

  // Neither file: the focus goes to "Output data file".
  WriteSetup("cast/dump.psa", dir, {"cast1.cnv"}, dir, [](CTableDumpPsu& s) {
    // Columns are still chosen here, so what is lacking is a file to write and not a variable.
    // That is why the user is led to the check box and not to the selection dialog.
    ThreeVariables(s);
    s.HeaderFile = 0;
    s.DataFile = 0;
  });
  RunSheet([&] {
    boxes_.Expect("Nothing To Do", "Output has not been selected.");
    Sheet().ClickButton(IDC_START_PROCESS);
    // The page change and the focus may arrive only as events are handled, so both are waited for
    // instead of being checked right after the click.
    EXPECT_TRUE(ProcessEventsUntil([&] { return Sheet().GetActivePage() == &Data(); }));
    EXPECT_TRUE(ProcessEventsUntil([&] { return Data().GetFocusId() == IDC_DUMP_DATA_FILE; }));
    // The start must have been given up, not merely delayed until the box was closed.
    EXPECT_FALSE(module_->IsProcessing());
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
