// The Data Setup page: the min/max option, the variable buttons, the derived-variable
// dialog and the start check.
#include "framework/pages/calc_dlg.h"
#include "tests/bottletally_module/pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// The tick reaches the setup when the page is left, so the value is read only after switching back
// to page 0. With an empty input list both variable buttons stay disabled.
TEST_F(BottleTallyPagesTest, MinMaxOptionIsStoredAndButtonsNeedAnInput) {
  const std::string dir = Dir("cast");
  WriteRos("cast/a.ros");
  WriteSetup("a.psa", dir, {});
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    EXPECT_FALSE(Data().IsWindowEnabled(IDC_TALLY_AVERAGED));
    EXPECT_FALSE(Data().IsWindowEnabled(IDC_TALLY_DERIVED));
    Data().CheckDlgButton(IDC_TALLY_MIN_MAX, BST_CHECKED);
    ASSERT_TRUE(Sheet().SetActivePage(0));
    EXPECT_EQ(ModuleSetup().OutputMinMaxValues, 1);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(BottleTallyPagesTest, DerivedDialogOffersWhatTheFileCanGiveWithoutParameters) {
  const std::string dir = Dir("cast");
  WriteRos("cast/a.ros", {"prDM", "t090C", "c0S/m", "t190C", "sal00", "oxC", "oxTC", "nbf", "flag"});
  WriteSetup("a.psa", dir, {"a.ros"});
  // Filled while the dialog is open and checked after the sheet has closed, because the dialog's
  // own list is gone by then.
  std::vector<std::pair<int, int>> offered;
  bool parametersHidden = false;
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    ASSERT_TRUE(Data().IsWindowEnabled(IDC_TALLY_DERIVED));
    // Has to be registered before the button is clicked: the click opens a modal dialog and does
    // not return until this handler has closed it.
    WhenModal([&](QWidget* dialog) {
      CCalcDlg* calc = CCalcDlg::Active();
      ASSERT_NE(calc, nullptr);
      EXPECT_EQ(dialog->windowTitle().toStdString(), "Select Derived Variables");
      for (const auto& item : calc->OfferedItems()) offered.emplace_back(item.calcId, item.ordinal);
      parametersHidden = !calc->IsWindowVisible(IDC_CALC_PARAMETERS);
      // Salinity can be chosen although the file already has a sal00 column; being measured in the
      // file does not take a variable off the offer.
      ASSERT_TRUE(calc->SelectTreeItem(70, 0));
      ASSERT_TRUE(calc->AddSelected());
      calc->ClickButton(IDOK);
    });
    Data().ClickButton(IDC_TALLY_DERIVED);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_TRUE(parametersHidden);
  auto has = [&](int id, int ordinal) {
    return std::find(offered.begin(), offered.end(), std::make_pair(id, ordinal)) != offered.end();
  };
  // Pairs of calc ID and ordinal, where ordinal 1 is the secondary sensor. The t190C column is
  // what makes the three secondary entries at the end possible.
  for (auto [id, ordinal] : std::vector<std::pair<int, int>>{{15, 0}, {108, 0}, {54, 0}, {79, 0}, {74, 0}, {62, 0},
                                                              {70, 0}, {51, 0}, {62, 1}, {15, 1}, {74, 1}})
    EXPECT_TRUE(has(id, ordinal)) << id << "/" << ordinal;
  // No secondary conductivity: no secondary salinity; no voltage oxygen; nothing of Derive's own.
  for (auto [id, ordinal] : std::vector<std::pair<int, int>>{{70, 1}, {55, 0}, {17, 0}, {0, 0}, {13, 0}})
    EXPECT_FALSE(has(id, ordinal)) << id << "/" << ordinal;
  // The dialog's OK has already put the choice into the setup, so it is still there after the
  // sheet itself was cancelled.
  EXPECT_EQ(CalcIds(ModuleSetup().DeriveCalcArray), (std::vector<int>{70}));
}

// The averaged list is filled from the input file, but with nothing selected in it, and the
// derived list is empty. Starting must then show the message, leave the module idle and bring up
// the page where the choice is made.
TEST_F(BottleTallyPagesTest, NothingToDoTakesTheUserToTheDataSetupPage) {
  const std::string dir = Dir("cast");
  WriteRos("cast/a.ros");
  WriteSetup("a.psa", dir, {"a.ros"});
  RunSheet([&] {
    boxes_.Expect("Nothing To Do", "Averaged and/or derived variables have not been selected.");
    Sheet().ClickButton(IDC_START_PROCESS);
    // Events are processed until the page has changed, so the test does not depend on the switch
    // being finished when the click returns.
    EXPECT_TRUE(ProcessEventsUntil([&] { return Sheet().GetActivePage() == &Data(); }));
    EXPECT_FALSE(module_->IsProcessing());
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
