// The text import module's pages driven headless: input lists of files with different
// column counts, fewer columns than names, the start refused without a name per column,
// the interval checked on leaving the Data Setup page, and the column names dialog.
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

#include "framework/pages/calc_dlg.h"
#include "framework/pages/user_variable_dlg.h"
#include "framework/variables/variable_functions.h"
#include "framework/variables/variable_table.h"
#include "platform/quantity/unit_table.h"
#include "modules/TableLoad/column_names_dlg.h"
#include "modules/TableLoad/table_load_data_page.h"
#include "modules/TableLoad/table_load_file_page.h"
#include "modules/TableLoad/table_load_module.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using TableLoadPages =
    ModulePagesTest<CTableLoad, CTableLoadFilePage, CTableLoadDataPage, &tableload_module::PagesBuilt::Set>;

// Drives the import module's pages and its column names dialog without a display. Page tests save
// a setup file, queue the boxes and file choices they expect, and act on the sheet inside the
// RunSheet callback, which ends by pressing IDCANCEL. Dialog tests call DispColumnNamesDlg
// directly. Since a modal dialog holds up its caller, the WhenModal handler must be registered
// before the call that opens it; it copies what it sees into locals that are checked once the
// dialog has closed.
void AddNames(CCalcArray& calcs, int count) {
  // Pairs of calculation id and unit id. There are six rows, so count must not exceed 6.
  const int ids[][2] = {{65, 3}, {81, 6}, {12, 4}, {70, 1}, {72, -1}, {84, 27}};
  for (int i = 0; i < count; ++i) {
    auto calc = CreateCalcObject(ids[i][0]);
    calc->SetUnitID(ids[i][1]);
    calcs.Add(std::move(calc));
  }
}

// One text line and two equal data lines: Rows(3) gives "Columns", then "0.0 1.0 2.0 " twice.
std::string Rows(int columns) {
  std::string line;
  for (int i = 0; i < columns; ++i) line += std::to_string(i) + ".0 ";
  return "Columns\n" + line + "\n" + line + "\n";
}

TEST_F(TableLoadPages, FilesWithAnotherColumnCountAreDroppedAfterTheQuestion) {
  const std::string in = Dir("in");
  home_.WriteFile("in/a.asc", Rows(5));
  home_.WriteFile("in/b.asc", Rows(5));
  home_.WriteFile("in/c.asc", Rows(6));
  WriteSetup("s.psa", in, {}, Dir("out"));
  // The order matters: a.asc comes first and sets the count of 5 the others are held against, so
  // b.asc stays and c.asc, with 6, is dropped.
  dialogs_.Choose("Select One or More Input Files", std::vector<std::string>{in + "/a.asc", in + "/b.asc", in + "/c.asc"});
  boxes_.Expect("Table Load: Different Number of Columns",
                "The following input file selections do not have the same number of columns\nas the first input "
                "file, a.asc, and will not be included on the list:\n\nc.asc\n\nDo you want to accept the edited "
                "list?",
                IDYES);
  RunSheet([&] {
    EXPECT_EQ(File().GetInputFileFilter(), "Text Input Files (*.asc)|*.asc||");
    // The click opens the file selection answered above, and the question about c.asc follows from
    // that choice.
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(Sheet().GetPageCount(), 2);  // no Header View
    Sheet().PressButton(IDCANCEL);
  });
  // The accepted list is still in the module's setup although the sheet was left with IDCANCEL.
  EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 2);
  EXPECT_EQ(File().ColumnCount(), 5);
}

TEST_F(TableLoadPages, FewerColumnsThanNamesAsksBeforeRemovingThem) {
  const std::string in = Dir("in");
  home_.WriteFile("in/a.asc", Rows(5));
  home_.WriteFile("in/b.asc", Rows(3));
  // Five names for the five columns of a.asc. The three columns of b.asc then leave 5 - 3 = 2
  // names over, the number in the question.
  WriteSetup("s.psa", in, {"a.asc"}, Dir("out"), [](CTableLoadPsu& s) { AddNames(s.CalcArray, 5); });
  const std::string question =
      "The input files selected have fewer columns than the previous selections.\nIs it OK to remove the 2 extra "
      "column names from the data setup.\n";
  // The refusal runs first and must leave all five names; the acceptance then cuts them to three.
  for (int answer : {IDNO, IDYES}) {
    boxes_.Expect("Data Setup Has Become Inconsistent", question, answer);
    // Neither answer yields -1, so a callback that never ran would show. The value returned is
    // more than true or false: the new column count, 3, after yes and 0 after no.
    BOOL result = -1;
    RunSheet([&] {
      result = File().OnInputFilesChanged(in + "/b.asc");
      Sheet().PressButton(IDCANCEL);
    });
    EXPECT_EQ(result, answer == IDYES ? 3 : 0);
    EXPECT_EQ(ModuleSetup().CalcArray.GetSize(), answer == IDYES ? 3 : 5);
  }
}

TEST_F(TableLoadPages, StartRefusedUntilEveryColumnHasANameAndTheDialogOpens) {
  const std::string in = Dir("in");
  home_.WriteFile("in/a.asc", Rows(5));
  // Two names for five columns, so the start must be refused.
  WriteSetup("s.psa", in, {"a.asc"}, Dir("out"), [](CTableLoadPsu& s) { AddNames(s.CalcArray, 2); });
  boxes_.Expect("Cannot Start Process", "All 5 columns must have a name selected.");
  std::string title;
  RunSheet([&] {
    // Registered before the click. The dialog may come up only while events are processed, hence
    // the wait below until its title has been noted.
    WhenModal([&](QWidget* dialog) {
      title = dialog->windowTitle().toStdString();
      // The grid has a row for each of the file's 5 columns, not just for the 2 that are named.
      if (CCalcDlg* calc = CCalcDlg::Active()) { EXPECT_EQ(calc->Grid().GetNumberRows(), 5); }
      dialog->close();
    });
    Sheet().ClickButton(IDC_START_PROCESS);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !title.empty(); }));
    // The refusal leaves the sheet on page 1, the data page, where the names are chosen.
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(title, "Select Column Names");
}

TEST_F(TableLoadPages, IntervalMustBeGreaterThanZeroOnLeavingThePage) {
  WriteSetup("s.psa", Dir("in"), {}, Dir("out"));
  RunSheet([&] {
    // The interval is checked on leaving the data page, so that page has to be active first.
    Sheet().SetActivePage(&Data());
    Data().SetDlgItemText(IDC_INTERVAL_VALUE, "0");
    // The box is queued before the page change that brings it up.
    boxes_.ExpectContaining("Invalid Entry", "Scan interval value");
    Sheet().SetActivePage(&File());
    // The change was refused: the sheet still stands on page 1.
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    // With a valid interval the same page change goes through and stores both fields in the setup,
    // which is checked before the sheet is cancelled.
    Data().SetDlgItemText(IDC_INTERVAL_VALUE, "0.125");
    Data().ComboSetCurSel(IDC_INTERVAL_VARIABLE, 2);
    Sheet().SetActivePage(&File());
    EXPECT_EQ(ModuleSetup().ScanIntervalValue, 0.125);
    EXPECT_EQ(ModuleSetup().ScanIntervalVariable.value, 2);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(TableLoadPages, ColumnNamesDialogTreeAndUserVariableLabel) {
  // No sheet is run in this test, and Qt needs an application object before any widget is made.
  EnsureTestApplication();
  CCalcArray names;
  AddNames(names, 1);
  std::vector<CCalcDlg::Offer> offers;
  // Both start at the opposite of what is expected, so a handler that did not run fails the
  // checks.
  bool userButton = false, temperatureButton = true;
  WhenModal([&](QWidget* dialog) {
    CCalcDlg* calc = CCalcDlg::Active();
    ASSERT_NE(calc, nullptr);
    offers = calc->OfferedItems();
    // Row 0 holds the one name AddNames supplied, calculation 65, for which the parameters button
    // must be disabled.
    calc->SelectRow(0);
    temperatureButton = calc->IsWindowEnabled(IDC_CALC_PARAMETERS);
    ASSERT_TRUE(calc->SelectTreeItem(86, 2));
    ASSERT_TRUE(calc->AddSelected());
    userButton = calc->IsWindowEnabled(IDC_CALC_PARAMETERS);
    // A second handler inside the first: the parameters button opens another modal dialog, so this
    // must be in place before the click. The blanks around the label are there to be trimmed, as
    // the name check after the dialog shows.
    WhenModal([](QWidget* user) {
      if (auto* edit = user->findChild<QLineEdit*>()) edit->setText("  Fluorescence [mg/m^3] ");
      for (QPushButton* b : user->findChildren<QPushButton*>())
        if (b->text() == "OK") return b->click();
    });
    calc->ClickButton(IDC_CALC_PARAMETERS);
    // Pressing OK ends the column names dialog, and DispColumnNamesDlg can return IDOK.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == "OK") return b->click();
  });
  int state = -1;
  EXPECT_EQ(DispColumnNamesDlg(names, 5, state), IDOK);
  EXPECT_FALSE(temperatureButton);
  EXPECT_TRUE(userButton);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names.GetAt(1)->GetCalcID(), 86);
  EXPECT_EQ(names.GetAt(1)->GetOrdinal(), 2);
  EXPECT_EQ(names.GetAt(1)->GetName(), "Fluorescence [mg/m^3]");
  EXPECT_EQ(state, 1);

  // All three values must match exactly, so a unit of -1 finds only an item listed without a unit
  // of its own.
  auto offered = [&](int id, int ordinal, int unit) {
    for (const auto& o : offers)
      if (o.calcId == id && o.ordinal == ordinal && o.unitId == unit) return true;
    return false;
  };
  for (int o = 0; o < 5; ++o) EXPECT_TRUE(offered(36, o, -1)) << "frequency " << o;
  for (int o = 0; o < 9; ++o) EXPECT_TRUE(offered(89, o, -1)) << "voltage " << o;
  for (int o = 0; o < 8; ++o) EXPECT_TRUE(offered(66, o, -1)) << "66 ordinal " << o;
  for (int o = 0; o < 3; ++o) EXPECT_TRUE(offered(87, o, -1)) << "polynomial " << o;
  for (int unit : {33, 17, 34, 18, 35, 19}) EXPECT_TRUE(offered(2, 0, unit)) << "sound velocity unit " << unit;
  for (int unit : {6, 9, 5, 8}) {
    EXPECT_TRUE(offered(62, 1, unit));
    EXPECT_TRUE(offered(63, 1, unit));
    EXPECT_TRUE(offered(115, 0, unit));
    EXPECT_TRUE(offered(82, 0, unit));
  }
  EXPECT_TRUE(offered(20, 0, -1));   // the flag column can be named
  for (int unit : {6, 9, 5, 8}) EXPECT_TRUE(offered(81, 0, unit)) << "plain temperature, unit " << unit;
  EXPECT_TRUE(offered(65, 0, -1));  // pressure: a table of a .cnv names its pressure back
}

// A table written from a .cnv comes back under the same quantities: every short name a
// .cnv column can carry (the names a table's header is written with) is offered in the
// column names dialog with its calculation id, ordinal and unit.
TEST_F(TableLoadPages, EveryShortNameOfAWrittenTableCanBeChosenBack) {
  EnsureTestApplication();
  std::vector<CCalcDlg::Offer> offers;
  WhenModal([&](QWidget* dialog) {
    if (CCalcDlg* calc = CCalcDlg::Active()) offers = calc->OfferedItems();
    dialog->close();
  });
  CCalcArray names;
  int state = -1;
  DispColumnNamesDlg(names, 1, state);
  ASSERT_FALSE(offers.empty());
  // An offer covers a variable when calculation and ordinal agree and the unit can be had: either
  // the offer carries that very unit, or it carries none (-1) and the variable has no unit or one
  // among the choices. An offer of 65 with unit -1 covers unit 3 only if CalcUnitChoices(65, 0)
  // lists 3.
  auto nameable = [&](const VARIABLE& v) {
    for (const CCalcDlg::Offer& o : offers) {
      if (o.calcId != v.calcId || o.ordinal != v.ordinal) continue;
      if (o.unitId == v.units) return true;
      const std::vector<int> units = CalcUnitChoices(v.calcId, v.ordinal);
      if (o.unitId == -1 && (v.units < 0 || std::find(units.begin(), units.end(), v.units) != units.end())) return true;
    }
    return false;
  };
  std::vector<std::string> missing;
  // An entry with an empty name ends the table; there is no separate count.
  for (int i = 0; VARIABLE_TABLE[i].name[0] != '\0'; ++i) {
    // Each name is looked up with the english flag off and on, and both results must be nameable.
    for (int english : {0, 1}) {
      VARIABLE v{};
      ASSERT_TRUE(VariableOfShortName(VARIABLE_TABLE[i].name, english, &v)) << VARIABLE_TABLE[i].name;
      if (!nameable(v)) missing.push_back(std::string(VARIABLE_TABLE[i].name) + (english ? " (english)" : ""));
    }
  }
  // Names are collected rather than asserted one by one, so a failure lists all that are missing.
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// The unit column shows every unit text whole, beside its list's arrow.
TEST_F(TableLoadPages, UnitColumnIsWideEnoughForEveryUnit) {
  EnsureTestApplication();
  int columnWidth = 0;
  std::vector<std::pair<std::string, int>> units;
  // The table widget exists only while the dialog is open, so the column width and the text widths
  // in its own font are measured here and compared afterwards.
  WhenModal([&](QWidget* dialog) {
    auto* table = dialog->findChild<QTableWidget*>();
    if (table != nullptr) {
      columnWidth = table->columnWidth(1);
      const QFontMetrics metrics(table->font());
      for (int i = 0; VARIABLE_TABLE[i].name[0] != '\0'; ++i) {
        // An entry names up to three units; a negative id stands for none and has no text to
        // measure.
        for (int id : {VARIABLE_TABLE[i].units, VARIABLE_TABLE[i].metricUnits, VARIABLE_TABLE[i].englishUnits}) {
          if (id >= 0) units.emplace_back(UnitText(id), metrics.horizontalAdvance(QString::fromUtf8(UnitText(id))));
        }
      }
    }
    dialog->close();
  });
  CCalcArray names;
  int state = -1;
  DispColumnNamesDlg(names, 1, state);
  // Without this, a dialog whose table was not found would pass, the loop below having nothing to
  // compare.
  ASSERT_FALSE(units.empty());
  // The list's arrow takes about 20 pixels of the cell.
  for (const auto& [text, width] : units) EXPECT_LT(width + 20, columnWidth) << text;
}

}  // namespace
}  // namespace castflow::test
