// The module's pages driven headless: the data-setup check of a new first input file with
// its question and "Notice" box, the advance values dialog, and the refusal to start
// without an advance.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "modules/LagShift/advance_values_dlg.h"
#include "modules/LagShift/lag_shift_data_page.h"
#include "modules/LagShift/lag_shift_file_page.h"
#include "modules/LagShift/lag_shift_module.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using LagShiftPages = ModulePagesTest<CLagShift, CLagShiftFilePage, CLagShiftDataPage,
                                      &lagshift_module::PagesBuilt::Set>;

// Each page test writes casts with chosen columns and a setup naming the first input file, acts on
// the open sheet inside the RunSheet callback, and presses Cancel there to end it. Expected
// message boxes are queued, and handlers for modal dialogs set, before the action that raises
// them. The results are read from ModuleSetup, where AdvanceValues must stay parallel to CalcArray
// whenever variables are added, dropped or reordered. The last test calls the advance values
// dialog directly with variables of its own.
constexpr const char kInconsistent[] = "Data Setup Has Become Inconsistent";
constexpr const char kMissingHead[] =
    "The following variables are included in the data setup,\nbut are missing from the input files:\n\n";
constexpr const char kRemoveQuestion[] = "\n\nIs it OK to remove these variables from the data setup?";

void Click(QWidget* dialog, const char* text) {
  // The text must match exactly, including the '&' of a keyboard shortcut as in "&Clear All", and
  // the first match is clicked.
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == text) return button->click();
  ADD_FAILURE() << "no button " << text;
}

class LagShiftPagesTest : public LagShiftPages {
 protected:
  static std::vector<std::string> Names(const CCalcArray& calcs) {
    std::vector<std::string> names;
    for (const auto& calc : calcs) names.push_back(calc->FullName());
    return names;
  }
};

TEST_F(LagShiftPagesTest, FirstFileGivesTheVariablesWithoutExcludedOnes) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"scan", "timeS", "prDM", "depSM", "t090C", "c0S/m", "sal00", "flag"});
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  RunSheet([&] { Sheet().PressButton(IDCANCEL); });
  // Of the eight columns, scan, time, pressure, depth and flag are left out, and each of the three
  // that remain starts with an advance of 0.
  EXPECT_EQ(Names(ModuleSetup().CalcArray),
            (std::vector<std::string>{"Temperature [ITS-90, deg C]", "Conductivity [S/m]", "Salinity [PSU]"}));
  EXPECT_EQ(ModuleSetup().AdvanceValues, (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(LagShiftPagesTest, NewFileCarriesAdvancesByTypeAndAsksBeforeDroppingVariables) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"prDM", "t090C", "c0S/m", "sal00", "flag"});
  // Conductivity in another unit is the same type; the salinity is missing.
  WriteCast("in/b.cnv", {"prDM", "c0mS/cm", "t090C", "t190C", "flag"});
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  struct Case {
    int answer;
    std::vector<double> values;
    std::size_t variables;
  };
  // The advances belong to temperature, conductivity and salinity in that order. With "yes" the
  // list follows b.cnv: conductivity brings its -0.5 to the front, the first temperature keeps
  // 0.073, the second temperature is new and gets 0, and the salinity's 1.0 is dropped. Both
  // answers end with three variables, so the values tell them apart, not the count.
  for (const Case& c : {Case{IDNO, {0.073, -0.5, 1.0}, 3}, Case{IDYES, {-0.5, 0.073, 0.0}, 3}}) {
    SCOPED_TRACE(c.answer == IDYES ? "yes" : "no");
    // Starting from TRUE, the "no" case can pass only if OnInputFilesChanged itself returns FALSE.
    BOOL result = TRUE;
    RunSheet([&] {
      // The advances are set with the sheet open, because the stored setup has no variables and
      // gets them from a.cnv when the sheet starts.
      ModuleSetup().AdvanceValues = {0.073, -0.5, 1.0};
      boxes_.Expect(kInconsistent, std::string(kMissingHead) + "Salinity [PSU]" + kRemoveQuestion,
                    c.answer);
      result = File().OnInputFilesChanged(in + "/b.cnv");
      Sheet().PressButton(IDCANCEL);
    });
    EXPECT_EQ(result, c.answer == IDYES ? TRUE : FALSE);
    EXPECT_EQ(ModuleSetup().AdvanceValues, c.values);
    EXPECT_EQ(ModuleSetup().CalcArray.GetSize(), static_cast<int>(c.variables));
  }
  // Taken: conductivity first, then the primary temperature, then the new secondary one.
  EXPECT_EQ(Names(ModuleSetup().CalcArray), (std::vector<std::string>{"Conductivity [mS/cm]", "Temperature [ITS-90, deg C]",
                                                                 "Temperature, 2 [ITS-90, deg C]"}));
}

TEST_F(LagShiftPagesTest, WithoutTheWarningOptionMissingVariablesGoQuietly) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"t090C", "sal00", "flag"});
  WriteCast("in/b.cnv", {"t090C", "flag"});
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  RunSheet([&] {
    ModuleSetup().AdvanceValues = {0.5, 1.0};
    // With the warning off the salinity and its 1.0 go without a question, so no box is queued in
    // this test.
    Sheet().SetDataSetupWarning(FALSE);
    EXPECT_TRUE(File().OnInputFilesChanged(in + "/b.cnv"));
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(ModuleSetup().AdvanceValues, (std::vector<double>{0.5}));
}

TEST_F(LagShiftPagesTest, RefusedFirstSelectionShowsTheNoticeAndClearsTheInputs) {
  const std::string in = Dir("in");
  WriteCast("in/b.cnv", {"t090C", "flag"});
  // The stored setup already holds temperature and salinity, while its input file has only
  // temperature, so the mismatch is there before the user does anything.
  WriteSetup("s.psa", in, {"b.cnv"}, Dir("out"), [](CLagShift_Psu& s) {
    for (int id : {81, 70}) {
      auto calc = CreateCalcObject(id);
      calc->SetUnitID(id == 81 ? 6 : 1);
      s.CalcArray.Add(std::move(calc));
    }
    s.AdvanceValues = {0.5, 1.0};
  });
  // The three boxes are queued in the order they appear: the question answered "no", the notice,
  // then the list being cleared. They come up as the sheet opens, which is why the callback only
  // presses Cancel.
  boxes_.Expect(kInconsistent, std::string(kMissingHead) + "Salinity [PSU]" + kRemoveQuestion, IDNO);
  boxes_.Expect("Notice", "To preserve your data setup, input file selections will be cleared.");
  boxes_.Expect("Input File List Is Invalid", "Input file selections will be cleared.");
  RunSheet([&] { Sheet().PressButton(IDCANCEL); });
  // A "no" protects the data setup: both variables and their advances stay, and only the input
  // list is emptied.
  EXPECT_EQ(ModuleSetup().AdvanceValues, (std::vector<double>{0.5, 1.0}));
  EXPECT_EQ(ModuleSetup().CalcArray.GetSize(), 2);
  EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
}

TEST_F(LagShiftPagesTest, ElevenMissingVariablesListTenNames) {
  const std::string in = Dir("in");
  // Twelve variables, then a file with only the first of them.
  const std::vector<std::string> twelve = {"t090C",  "t190C",  "c0S/m", "c1S/m", "sal00", "tv290C",
                                           "t4990C", "tnc90C", "sal11", "par",   "v0",    "svCM"};
  std::vector<std::string> columns = twelve;
  columns.push_back("flag");
  WriteCast("in/a.cnv", columns);
  WriteCast("in/b.cnv", {"t090C", "flag"});
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  std::string text;
  RunSheet([&] {
    // The names are taken from the setup because the box shows full names, not the header's short
    // ones.
    const std::vector<std::string> names = Names(ModuleSetup().CalcArray);
    ASSERT_EQ(names.size(), 12u);
    text = kMissingHead;
    // Index 0 is the temperature that b.cnv still has. Eleven names are missing: 1 to 10 are
    // listed and the one at index 11 is covered by the closing line.
    for (std::size_t i = 1; i <= 10; ++i) text += (i > 1 ? ",\n" : "") + names[i];
    text += ",\nand other variables not shown.";
    boxes_.Expect(kInconsistent, text + kRemoveQuestion, IDYES);
    EXPECT_TRUE(File().OnInputFilesChanged(in + "/b.cnv"));
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(ModuleSetup().CalcArray.GetSize(), 1);
}

TEST_F(LagShiftPagesTest, NoAdvanceRefusesToStartAndOpensTheDialog) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"prDM", "t090C", "flag"});
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  boxes_.Expect("Nothing To Do", "Advance values have not been entered.");
  std::string title;
  int rows = 0;
  RunSheet([&] {
    // The handler is set before the click, since the dialog opened by the refusal is modal and has
    // to be closed from within.
    WhenModal([&](QWidget* dialog) {
      title = dialog->windowTitle().toStdString();
      rows = dialog->findChild<QTableWidget*>()->rowCount();
      Click(dialog, "Cancel");
    });
    Sheet().ClickButton(IDC_START_PROCESS);
    // The title stays empty until the handler has run, so waiting for it makes sure the dialog was
    // seen before the sheet is cancelled.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !title.empty(); }));
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(title, "Enter Advance Values");
  // Pressure and flag are not variables of the setup, which leaves one row for the temperature.
  EXPECT_EQ(rows, 1);
}

TEST(AdvanceValuesDialogTest, ClearAllThenCancelKeepsTheValuesAndOkTakesTheCells) {
  EnsureTestApplication();
  CCalcArray variables;
  for (int ordinal : {0, 1}) {
    auto calc = CreateCalcObject(81);
    calc->SetOrdinal(ordinal);
    variables.Add(std::move(calc));
  }
  std::vector<double> values = {0.073, -0.5};
  std::vector<std::string> cells;
  // DoAdvanceValuesDlg returns only when the dialog is closed, so the clicks have to be prepared
  // first. The cells are read before they are cleared, to show the values the dialog opened with.
  WhenModal([&](QWidget* dialog) {
    auto* table = dialog->findChild<QTableWidget*>();
    for (int r = 0; r < table->rowCount(); ++r) cells.push_back(table->item(r, 0)->text().toStdString());
    Click(dialog, "&Clear All");
    Click(dialog, "Cancel");
  });
  EXPECT_EQ(DoAdvanceValuesDlg(variables, values, "Enter Advance Values"), IDCANCEL);
  EXPECT_EQ(cells, (std::vector<std::string>{"0.073", "-0.5"}));
  // The cells had been cleared when Cancel was clicked, so unchanged values show that the dialog
  // does not write to the caller's vector before OK.
  EXPECT_EQ(values, (std::vector<double>{0.073, -0.5}));

  WhenModal([&](QWidget* dialog) {
    auto* table = dialog->findChild<QTableWidget*>();
    Click(dialog, "&Clear All");
    table->item(1, 0)->setText("1.25");
    Click(dialog, "OK");
  });
  EXPECT_EQ(DoAdvanceValuesDlg(variables, values, "Enter Advance Values"), IDOK);
  EXPECT_EQ(values, (std::vector<double>{0.0, 1.25}));

  // A typed cell that is not a finite number is refused: the old value stays, a box says
  // why, and the editor is closed once (the view has nothing to complain about).
  static std::vector<std::string> complaints;
  complaints.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.contains("closeEditor") || text.contains("commitData")) complaints.push_back(text.toStdString());
  });
  MessageBoxScript boxes;
  // One box is for "abc" and one for "inf", which reads as a number but is not finite. The third
  // entry, "2", must raise none.
  boxes.ExpectContaining("Invalid Entry", "Please enter a number for ");
  boxes.ExpectContaining("Invalid Entry", "Please enter a number for ");
  WhenModal([&](QWidget* dialog) {
    auto* table = dialog->findChild<QTableWidget*>();
    for (const char* typed : {"abc", "inf", "2"}) {
      table->setCurrentCell(0, 0);
      table->editItem(table->item(0, 0));
      auto* editor = table->findChild<QLineEdit*>();
      ASSERT_NE(editor, nullptr);
      editor->setText(typed);
      // Setting the editor's text does not change the cell. The Return key makes the view commit
      // the entry, as it would for a user.
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(editor, &enter);
      // The condition is never true, so events run for the whole time given, which lets the
      // commit, the box and the closing of the editor finish before the cell is read.
      ProcessEventsUntil([] { return false; }, 50);
      // The "0" is what the earlier Clear All and OK left in this row, and it must survive both
      // refused entries.
      EXPECT_EQ(table->item(0, 0)->text().toStdString(), std::string(typed) == "2" ? "2" : "0") << typed;
    }
    Click(dialog, "OK");
  });
  DoAdvanceValuesDlg(variables, values, "Enter Advance Values");
  // The former handler is put back before the checks, so later Qt messages no longer land in this
  // test's list.
  qInstallMessageHandler(previous);
  EXPECT_TRUE(boxes.AllAnswered());
  EXPECT_EQ(values, (std::vector<double>{2.0, 1.25}));
  EXPECT_EQ(complaints, std::vector<std::string>{});
}

}  // namespace
}  // namespace castflow::test
