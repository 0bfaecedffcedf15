// The module's pages headless: input refusals, what the variable tree offers for an
// input, the data setup and configuration checks with their questions, the pair windows,
// the salt-water depth button and the start check of an empty list.
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "framework/pages/calc_dlg.h"
#include "tests/derive_module/derive_pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

using Offer = std::tuple<int, int, int>;

// The ordinal tells the sensors of one variable apart: 0 is the first, 1 the second. Both numbers
// have to match.
bool Offers(const std::vector<CCalcDlg::Offer>& offers, int calcId, int ordinal) {
  return std::any_of(offers.begin(), offers.end(),
                     [&](const CCalcDlg::Offer& o) { return o.calcId == calcId && o.ordinal == ordinal; });
}

// Opens the variable dialog from the Data Setup page and hands it to `action` (which
// closes it).
void WithCalcDialog(CDeriveDataPage& data, CModulePropSheet& sheet, const std::function<void(CCalcDlg&)>& action) {
  ASSERT_TRUE(sheet.SetActivePage(1));
  // The dialog is modal, so its handler has to be in place before the click that opens it. A
  // failed ASSERT in here leaves only the handler, not the test.
  WhenModal([&](QWidget*) {
    CCalcDlg* dialog = CCalcDlg::Active();
    ASSERT_NE(dialog, nullptr);
    action(*dialog);
  });
  data.ClickButton(IDC_DERIVE_SELECT_VARIABLES);
}

class DeriveModulePagesTest : public DerivePagesTest {};

// Each case lacks one kind of data. The refusal names what is missing, and two further boxes
// announce that the input list is cleared, so the sheet opens with no inputs. The expected boxes
// must be queued before RunSheet, because the check runs as the sheet opens.
TEST_F(DeriveModulePagesTest, FirstInputsWithoutWhatDerivingNeedsAreRefused) {
  struct Case {
    CnvContent content;
    const char* reason;
  } cases[] = {
      {Cast({"t090C", "c0S/m", "flag"}), "Pressure data is missing"},
      {Cast({"prDM", "c0S/m", "flag"}), "Temperature data is missing"},
      {Cast({"prDM", "t090C", "flag"}), "Either conductivity or salinity data must be present"},
  };
  for (const Case& c : cases) {
    WriteCnv("f.cnv", CnvText(c.content));
    LoadSetup({"f.cnv"});
    boxes_.Expect("Cannot Select Input File", std::string(c.reason) + " in f.cnv.");
    boxes_.Expect("Notice", "To preserve your data setup, input file selections will be cleared.");
    boxes_.Expect("Input File List Is Invalid", "Input file selections will be cleared.");
    RunSheet([&] { Sheet().PressButton(IDCANCEL); });
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0) << c.reason;
    // Shows that each expected box really appeared; an empty input list alone would not prove that
    // the reason was given.
    EXPECT_TRUE(boxes_.AllAnswered()) << c.reason;
  }
}

// Each case lists calc ids with ordinals that the tree must show and others that it must not. With
// salinity in the file but no conductivity, density (15) is offered while salinity (70) is not. A
// second sensor pair adds ordinal 1. With an interval in decibars there is no time step, so
// acceleration (0) and descent rate (18) disappear.
TEST_F(DeriveModulePagesTest, TheTreeOffersWhatTheInputAllows) {
  struct Case {
    const char* what;
    CnvContent content;
    std::vector<Offer> offered, absent;
  } cases[] = {
      {"temperature and salinity only", Cast({"prDM", "t090C", "sal00", "flag"}),
       {{62, 0, 0}, {15, 0, 0}, {0, 0, 0}, {18, 0, 0}},
       {{70, 0, 0}, {13, 0, 0}, {62, 1, 0}, {82, 0, 0}}},
      {"both sensor pairs", Cast({"prDM", "t090C", "t190C", "c0S/m", "c1S/m", "flag"}),
       {{70, 0, 0}, {70, 1, 0}, {15, 1, 0}, {16, 0, 0}, {71, 0, 0}, {82, 0, 0}, {13, 0, 0}, {62, 1, 0}},
       {{51, 0, 0}, {55, 0, 0}}},
      {"interval in decibars", Cast({"prDM", "t090C", "c0S/m", "oxC", "oxTC", "flag"}, 6, "decibars: 1"),
       {{70, 0, 0}},
       {{0, 0, 0}, {18, 0, 0}, {51, 0, 0}}},
      {"oxygen with its sensors", Cast({"prDM", "t090C", "c0S/m", "oxC", "oxTC", "tdwox0V", "flag"}),
       {{51, 0, 0}, {55, 0, 0}},
       {{51, 1, 0}, {55, 1, 0}}},
  };
  for (const Case& c : cases) {
    WriteCnv("f.cnv", CnvText(c.content));
    LoadSetup({"f.cnv"});
    // Declared outside the sheet because the offers are compared after both the dialog and the
    // sheet have closed.
    std::vector<CCalcDlg::Offer> offers;
    RunSheet([&] {
      WithCalcDialog(Data(), Sheet(), [&](CCalcDlg& d) {
        offers = d.OfferedItems();
        // Cancel keeps the setup free of variables, so the dialog is only read, never used to
        // change anything.
        d.ClickButton(IDCANCEL);
      });
      Sheet().PressButton(IDCANCEL);
    });
    for (const Offer& o : c.offered) EXPECT_TRUE(Offers(offers, std::get<0>(o), std::get<1>(o))) << c.what << " " << std::get<0>(o);
    for (const Offer& o : c.absent) EXPECT_FALSE(Offers(offers, std::get<0>(o), std::get<1>(o))) << c.what << " " << std::get<0>(o);
  }
}

TEST_F(DeriveModulePagesTest, OxygenSignalWithoutItsSensorIsNamedAndTheFileStillTaken) {
  WriteCnv("f.cnv", CnvText(Cast({"prDM", "t090C", "c0S/m", "tdwox1V", "flag"})));
  LoadSetup({"f.cnv"});
  boxes_.ExpectContaining("Check Instrument Configuration",
                          "f.cnv contains data from which oxygen could be derived,\nbut a required oxygen sensor");
  RunSheet([&] {
    // Index 1 belongs to the second sensor, as in tdwox1V; the configuration has no such sensor,
    // so the signal does not count as usable.
    EXPECT_FALSE(File().Facts().oxVoltage[1]);
    Sheet().PressButton(IDCANCEL);
  });
  // The box is a notice and not a refusal, so the file stays in the list.
  EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 1);
}

TEST_F(DeriveModulePagesTest, DataSetupCheckAsksAndNoRestoresTheSetup) {
  WriteCnv("f.cnv", CnvText(Cast({"prDM", "t090C", "sal00", "flag"})));
  for (int answer : {IDYES, IDNO}) {
    // Loaded anew for each answer, because Yes removes a variable and No clears the inputs.
    // Salinity cannot be derived here for want of conductivity, whereas density can use the
    // salinity in the file.
    LoadSetup({"f.cnv"}, [](CDerivePsu& s) {
      AddVariable(s.CalcArray, 70, 0, 1);
      AddVariable(s.CalcArray, 15, 0, 53);
    });
    boxes_.Expect("Data Setup Has Become Inconsistent",
                  "The following variables are included in the data setup,\nbut cannot be derived from the input "
                  "files:\n\nSalinity [PSU]\n\nIs it OK to remove these variables from the data setup?",
                  answer);
    // Only No leads on to these two boxes: the variables are kept, so the inputs that do not fit
    // them have to go.
    if (answer == IDNO) {
      boxes_.Expect("Notice", "To preserve your data setup, input file selections will be cleared.");
      boxes_.Expect("Input File List Is Invalid", "Input file selections will be cleared.");
    }
    RunSheet([&] { Sheet().PressButton(IDCANCEL); });
    // Yes leaves one variable and one input; No leaves both variables and no input.
    EXPECT_EQ(ModuleSetup().CalcArray.GetSize(), answer == IDYES ? 1 : 2);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), answer == IDYES ? 1 : 0);
  }
}

TEST_F(DeriveModulePagesTest, ConfigurationWithoutTheSensorRemovesItsOxygen) {
  WriteCnv("f.cnv", CnvText(Cast({"prDM", "t090C", "c0S/m", "flag"})));
  LoadSetup({"f.cnv"}, [](CDerivePsu& s) {
    // Ordinal 1 asks for oxygen from a second sensor, which the sample configuration does not
    // provide; salinity needs no such sensor and must survive.
    AddVariable(s.CalcArray, 55, 1, 40);
    AddVariable(s.CalcArray, 70, 0, 1);
  });
  // The setup's own configuration (reason 1): removed with a notice, no question.
  boxes_.ExpectContaining("Data Setup Has Become Inconsistent",
                          "be derived using the cast.con configuration file:\n\nOxygen");
  RunSheet([&] {
    // The body runs once the sheet is open, so the first check has already cut the list from two
    // variables to one.
    EXPECT_EQ(ModuleSetup().CalcArray.GetSize(), 1);
    // Another file chosen (reason 3): asked; No keeps the variable.
    AddVariable(ModuleSetup().CalcArray, 55, 1, 40);
    boxes_.ExpectContaining("Data Setup Has Become Inconsistent", "Is it OK to remove", IDNO);
    // False reports that the user declined; the oxygen added above then remains beside salinity,
    // which makes two.
    EXPECT_FALSE(File().CheckInstrumentConfig(3));
    EXPECT_EQ(ModuleSetup().CalcArray.GetSize(), 2);
    Sheet().PressButton(IDCANCEL);
  });
}

// Fills the first text field of a dialog and confirms it. The button is found by its exact
// caption, and the function returns straight after the click, so that no further button is touched
// once the dialog has closed.
void TypeAndOk(QWidget* dialog, const std::string& text) {
  auto* edit = dialog->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->setText(QString::fromStdString(text));
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == "OK") return b->click();
}

TEST_F(DeriveModulePagesTest, PairsShareTheirWindowAndOnlySaltWaterDepthHasParameters) {
  WriteCnv("f.cnv", CnvText(Cast({"prDM", "t090C", "c0S/m", "flag"})));
  LoadSetup({"f.cnv"});
  RunSheet([&] {
    WithCalcDialog(Data(), Sheet(), [&](CCalcDlg& d) {
      // The order of adding sets the row numbers used below: acceleration is row 0, descent rate
      // row 1 and depth row 2.
      ASSERT_TRUE(d.SelectTreeItem(0, 0));
      ASSERT_TRUE(d.AddSelected());
      ASSERT_TRUE(d.SelectTreeItem(18, 0));
      ASSERT_TRUE(d.AddSelected());
      ASSERT_TRUE(d.SelectTreeItem(17, 0));
      ASSERT_TRUE(d.AddSelected());
      // Depth starts out in salt-water metres, unit 31, the form that has parameters to edit.
      EXPECT_EQ(d.Work().GetAt(2)->GetUnitID(), 31);
      EXPECT_TRUE(d.IsWindowEnabled(IDC_CALC_PARAMETERS)) << "salt-water depth";
      d.ChooseUnit(2, 2);  // fresh-water metres
      EXPECT_EQ(d.Work().GetAt(2)->GetUnitID(), 30);
      EXPECT_FALSE(d.IsWindowEnabled(IDC_CALC_PARAMETERS)) << "fresh-water depth";
      // The parameters button acts on the selected row, so the selection has to move off the
      // fresh-water depth, for which the button is disabled.
      d.SelectRow(0);
      // A second modal dialog opens on top of the variable dialog, so it needs a handler of its
      // own, again set before the click.
      WhenModal([](QWidget* parameters) { TypeAndOk(parameters, "5"); });
      d.ClickButton(IDC_CALC_PARAMETERS);
      // OK carries the edited list into the module's setup, which is what the checks after the
      // sheet read.
      d.ClickButton(IDOK);
    });
    Sheet().PressButton(IDCANCEL);
  });
  ASSERT_EQ(ModuleSetup().CalcArray.GetSize(), 3);
  EXPECT_EQ(ModuleSetup().CalcArray.GetAt(0)->GetParameter(0), 5.0);
  EXPECT_EQ(ModuleSetup().CalcArray.GetAt(1)->GetParameter(0), 5.0) << "descent rate takes the acceleration's window";
}

TEST_F(DeriveModulePagesTest, StartingWithoutVariablesOpensTheVariableDialog) {
  WriteCnv("f.cnv", CnvText(Cast({"prDM", "t090C", "c0S/m", "flag"})));
  LoadSetup({"f.cnv"});
  bool opened = false;
  boxes_.Expect("Nothing To Do", "Derived variables have not been selected.");
  RunSheet([&] {
    // The handler notes that the variable dialog is the one that opened and cancels it, so the
    // start ends without a variable chosen.
    WhenModal([&](QWidget*) {
      opened = CCalcDlg::Active() != nullptr;
      CCalcDlg::Active()->ClickButton(IDCANCEL);
    });
    Sheet().ClickButton(IDC_START_PROCESS);
    // The dialog need not be open when the click returns, so events are processed until the
    // handler has run.
    ProcessEventsUntil([&] { return opened; });
    // Page 1 is Data Setup, the page that owns the variable dialog; the start has to switch to it.
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace castflow::test
