// The variable-tree dialog modules subclass, its parameter dialogs, the interval reader
// and the table of what an input file can derive.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "framework/pages/calc_dlg.h"
#include "framework/pages/calc_parameter_dlgs.h"
#include "framework/pages/derived_setup_check.h"
#include "framework/pages/input_header_facts.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// The number beside each unit is the unit ID stored in the list: choosing the 17 leaf later gives
// the entry {74, 0, 17}.
const SBranchUnit kChenMillero[] = {{"m/s", 33}, {"ft/s", 17}};
const SBranch kSoundVelocity[] = {{"Chen-Millero", 2, kChenMillero}};

// A subclass as a module writes one: density and salinity plain, sound velocity in a
// branch, and parameters for depth only.
class CTestCalcDlg : public CCalcDlg {
 public:
  using CCalcDlg::CCalcDlg;
  // Counts the calls of CheckForData, so a test can tell that the parameter button led there
  // exactly once.
  int checked = 0;

 protected:
  void FillTree() override {
    AddCalc(15, 0);
    AddCalc(70, 0);
    AddBranch(74, 0, kSoundVelocity, 1);
    AddCalc(17, 0);
  }
  void CheckForData(CCalc& calc) override {
    ++checked;
    // Changes the calculation in the dialog's working list. The caller's array gets the 45.0 only
    // when OK is pressed.
    calc.SetParameter(0, 45.0);
  }
  int SetDataButtonState(int index) override {
    // GetAt can give null for an index without a row, and the button is then disabled just as for
    // a variable without parameters.
    const CCalc* calc = Work().GetAt(index);
    const BOOL has = calc != nullptr && calc->GetCalcID() == 17 ? TRUE : FALSE;
    EnableWindow(IDC_CALC_PARAMETERS, has);
    return has;
  }
};

int RunDialog(CCalcArray& array, const std::function<void(CCalcDlg&)>& action, int rows = 30) {
  EnsureTestApplication();
  CBuildDlg tmpl(1024, 512);
  std::unique_ptr<CGridAssist> assist;
  // Fills both the grid helper and the template, so it has to run before the dialog is built from
  // them. The helper is declared before the dialog and therefore outlives it.
  BuildCalcDlg(&assist, tmpl, rows);
  CTestCalcDlg dialog(*assist, tmpl, array, "Select Derived Variables", rows);
  WhenModal([&](QWidget*) {
    // A failed ASSERT leaves only this lambda, not RunDialog, so action is then skipped.
    ASSERT_EQ(CCalcDlg::Active(), &dialog);
    action(dialog);
  });
  return dialog.DoModal();
}

// Reduces each entry to calculation ID, ordinal and unit ID, so that one comparison checks
// contents, length and order.
std::vector<std::tuple<int, int, int>> Contents(const CCalcArray& array) {
  std::vector<std::tuple<int, int, int>> out;
  for (const auto& c : array) out.emplace_back(c->GetCalcID(), c->GetOrdinal(), c->GetUnitID());
  return out;
}

TEST(CalcDialogTest, AddUnitsOrderAndOkWriteTheList) {
  CCalcArray array;
  const int result = RunDialog(array, [](CCalcDlg& d) {
    EXPECT_TRUE(d.SelectTreeItem(15, 0));
    EXPECT_TRUE(d.AddSelected());
    EXPECT_EQ(d.Work().GetAt(0)->GetUnitID(), 11);  // density comes first in the table
    // Sigma-theta is picked in the row's unit list.
    const std::vector<int> units = CalcUnitChoices(15, 0);
    // ChooseUnit takes a position in the row's unit list and not a unit ID, so the position of 53
    // is looked up first.
    const int sigmaTheta = static_cast<int>(std::find(units.begin(), units.end(), 53) - units.begin());
    d.ChooseUnit(0, sigmaTheta);
    EXPECT_EQ(d.Work().GetAt(0)->GetUnitID(), 53);
    // A branch heading adds nothing; its leaf adds the leaf's unit.
    EXPECT_TRUE(d.SelectTreeItem(74, 0, 17));
    EXPECT_TRUE(d.AddSelected());
    EXPECT_FALSE(d.AddSelected());  // the same variable twice
    EXPECT_TRUE(d.SelectTreeItem(70, 0));
    // The list holds 15 and 74 here. With row 0 selected, 70 goes in below it, giving 15, 70, 74.
    // The new row becomes the selected one, so moving it down by 1 gives the expected 15, 74, 70.
    d.SelectRow(0);
    EXPECT_TRUE(d.AddSelected());  // below the selected row
    d.MoveSelected(1);
    d.ClickButton(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Contents(array), (std::vector<std::tuple<int, int, int>>{{15, 0, 53}, {74, 0, 17}, {70, 0, 1}}));
}

TEST(CalcDialogTest, CancelLeavesTheListAndRowsBoundTheList) {
  CCalcArray array;
  auto density = CreateCalcObject(15);
  // Unit 54 differs from the 11 that a newly added density gets, so the final check can tell the
  // original entry from one added again.
  density->SetUnitID(54);
  array.Add(std::move(density));
  const int result = RunDialog(array, [](CCalcDlg& d) {
    d.SelectRow(0);
    // Removal empties the working list only. The caller's array still holds density, which Cancel
    // must leave alone.
    d.RemoveSelected();
    EXPECT_EQ(d.Work().GetSize(), 0);
    EXPECT_TRUE(d.SelectTreeItem(70, 0));
    EXPECT_TRUE(d.AddSelected());
    EXPECT_TRUE(d.SelectTreeItem(15, 0));
    // The dialog was built with one row and salinity fills it, so a second variable is refused
    // although it is not a duplicate.
    EXPECT_FALSE(d.AddSelected());  // one row only
    d.ClickButton(IDCANCEL);
  }, 1);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Contents(array), (std::vector<std::tuple<int, int, int>>{{15, 0, 54}}));
}

TEST(CalcDialogTest, ParameterButtonFollowsTheSelectedVariable) {
  CCalcArray array;
  // The order matters: row 0 becomes salinity, which has no parameters in this subclass, and row 1
  // becomes depth, which has.
  for (int id : {70, 17}) {
    auto calc = CreateCalcObject(id);
    calc->SetUnitID(id == 70 ? 1 : 31);
    array.Add(std::move(calc));
  }
  RunDialog(array, [](CCalcDlg& d) {
    d.SelectRow(0);
    EXPECT_FALSE(d.IsWindowEnabled(IDC_CALC_PARAMETERS));
    d.SelectRow(1);
    ASSERT_TRUE(d.IsWindowEnabled(IDC_CALC_PARAMETERS));
    d.ClickButton(IDC_CALC_PARAMETERS);
    // The cast holds because RunDialog creates a CTestCalcDlg and nothing else.
    EXPECT_EQ(static_cast<CTestCalcDlg&>(d).checked, 1);
    d.ClickButton(IDOK);
  });
  EXPECT_EQ(array.GetAt(1)->GetParameter(0), 45.0);
}

void TypeAndOk(QWidget* dialog, const std::vector<std::string>& texts) {
  auto edits = dialog->findChildren<QLineEdit*>();
  // findChildren does not promise the order seen on screen, so the fields are sorted by height and
  // the texts fill them from top to bottom. Surplus texts or fields are left alone.
  std::sort(edits.begin(), edits.end(), [](QLineEdit* a, QLineEdit* b) { return a->y() < b->y(); });
  for (std::size_t i = 0; i < texts.size() && i < static_cast<std::size_t>(edits.size()); ++i) edits[i]->setText(QString::fromStdString(texts[i]));
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == "OK") return b->click();
}

TEST(CalcParameterDialogTest, ReadersRefuseOutOfRangeAndOkTakesTheValues) {
  EnsureTestApplication();
  CDepthCalc depth;
  {
    MessageBoxScript boxes;
    // The expected message is registered before the dialog opens, because the refusal appears
    // while DispDepthDlg is still running.
    boxes.Expect("Invalid Entry", "Please enter a number for Latitude [deg] from -90 to 90.");
    WhenModal([](QWidget* d) {
      // 91 lies outside -90 to 90, so the dialog stays open after the message and the same fields
      // can be filled again.
      TypeAndOk(d, {"91"});
      // The condition is never true, so this just lets events run until the time limit, before the
      // second entry is typed.
      ProcessEventsUntil([] { return false; }, 50);
      TypeAndOk(d, {"-30.5"});
    });
    EXPECT_EQ(DispDepthDlg(depth), 1);
  }
  EXPECT_EQ(depth.GetLatitude(), -30.5);

  COxTDW_Calc oxygen;
  {
    MessageBoxScript boxes;
    boxes.Expect("Invalid Entry", "Please enter a number for Window size [s] greater than 0.");
    WhenModal([](QWidget* d) {
      // The limit itself is excluded, so 0 is refused. Cancel then returns 0 and the window size
      // keeps its initial 2.0.
      TypeAndOk(d, {"0"});
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == "Cancel") b->click();
    });
    EXPECT_EQ(DispOxTDW_Dlg(oxygen), 0);
  }
  EXPECT_EQ(oxygen.GetWindowSize(), 2.0);

  CPotentialTempAnomalyCalc anomaly;
  WhenModal([](QWidget* d) {
    // The density choice is made before the numbers are typed. The upper field then supplies A0
    // and the lower one A1, and this button's choice is stored as 1.
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
      if (b->text() == "a1 times sigma-theta") b->click();
    TypeAndOk(d, {"1.5", "-0.25"});
  });
  EXPECT_EQ(DispPotentialTempAnomalyDlg(anomaly), 1);
  EXPECT_EQ(anomaly.GetA0(), 1.5);
  EXPECT_EQ(anomaly.GetA1(), -0.25);
  EXPECT_EQ(anomaly.GetDensityChoice(), 1);
}

TEST(InputIntervalTest, UnitAndValueOrTheReason) {
  TempHome home;
  struct Case {
    const char* what;
    std::string header;
    bool ok;
    // An interval line that follows start_time is not found and gives the same message as a header
    // without one. A data line before *END* and a file that simply stops have messages of their
    // own.
    std::string unit, value, error;
  } cases[] = {
      {"seconds", "# nquan = 1\r\n# interval = seconds: 0.0416667\r\n*END*\r\n", true, "seconds", "0.0416667", ""},
      {"after start time", "# start_time = Jan 01 2020\r\n# interval = seconds: 1\r\n*END*\r\n", false, "", "",
       "Interval is missing in f.cnv."},
      {"no interval", "# nquan = 1\r\n*END*\r\n", false, "", "", "Interval is missing in f.cnv."},
      {"data in the header", "# nquan = 1\r\n1.0 2.0\r\n", false, "", "", "Required header *END* line not found in f.cnv."},
      {"cut short", "# nquan = 1\r\n", false, "", "", "Unexpected end of file in f.cnv."},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file, which is why all the expected messages name f.cnv.
    const std::string path = home.WriteFile("f.cnv", "* cast\r\n" + c.header).string();
    std::string unit, value, error;
    EXPECT_EQ(ReadInputInterval(path, &unit, &value, &error), c.ok) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    // On failure both strings must still be empty, so no partly read unit or value reaches the
    // caller.
    EXPECT_EQ(unit, c.unit) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
  }
}

TEST(DerivedInputFactsTest, WhatAnInputCanDerive) {
  SDerivedInputFacts all;
  all.t0 = all.t1 = all.c0 = all.c1 = all.timeInSeconds = TRUE;
  // Even this fullest set has the oxygen current and temperature for sensor 0 only and the oxygen
  // voltage for sensor 1 only. That is why 51 with ordinal 1 and 55 with ordinal 0 are expected to
  // fail for it.
  all.oxCurrent[0] = all.oxTemperature[0] = all.oxVoltage[1] = TRUE;
  SDerivedInputFacts primaryOnly;
  primaryOnly.t0 = primaryOnly.c0 = TRUE;
  SDerivedInputFacts salinityOnly;  // temperature and salinity columns, no conductivity
  salinityOnly.t0 = TRUE;
  // Each row gives the expected answer for the three sets of facts. For example, 70 with ordinal 0
  // works with t0 and c0 but not with t0 alone, so it needs conductivity, while 15 with ordinal 0
  // works in all three. With ordinal 1 both fail for primaryOnly, which has no second sensor pair.
  struct Case {
    int calcId, ordinal;
    bool all, primaryOnly, salinityOnly;
  } cases[] = {
      {0, 0, true, false, false},   {18, 0, true, false, false}, {13, 0, true, false, false},
      {15, 0, true, true, true},    {15, 1, true, false, false}, {16, 0, true, false, false},
      {51, 0, true, false, false},  {51, 1, false, false, false}, {55, 1, true, false, false},
      {55, 0, false, false, false}, {62, 1, true, false, false}, {63, 0, true, true, true},
      {70, 0, true, true, false},   {70, 1, true, false, false}, {82, 0, true, false, false},
      {74, 0, true, true, true},
  };
  for (const Case& c : cases) {
    auto calc = CreateCalcObject(c.calcId);
    // The ordinal selects which sensor's facts are consulted, so it has to be set before the
    // question is asked.
    calc->SetOrdinal(c.ordinal);
    EXPECT_EQ(CanDeriveFromInput(*calc, all), c.all) << c.calcId << "/" << c.ordinal;
    EXPECT_EQ(CanDeriveFromInput(*calc, primaryOnly), c.primaryOnly) << c.calcId << "/" << c.ordinal;
    EXPECT_EQ(CanDeriveFromInput(*calc, salinityOnly), c.salinityOnly) << c.calcId << "/" << c.ordinal;
  }
}

}  // namespace
}  // namespace castflow::test
