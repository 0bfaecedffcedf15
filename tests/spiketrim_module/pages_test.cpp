// The module's pages driven headless: the checks of the Data Setup page's edits, new
// variables coming in selected, the selection dialog, and the refusal to start without
// a selected variable.
#include <QPushButton>
#include <QTableWidget>

#include "modules/SpikeTrim/spike_trim_data_page.h"
#include "modules/SpikeTrim/spike_trim_file_page.h"
#include "modules/SpikeTrim/spike_trim_module.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using SpikeTrimPages =
    ModulePagesTest<CSpikeTrim, CSpikeTrimFilePage, CSpikeTrimDataPage, &spiketrim_module::PagesBuilt::Set>;

// Matches on the exact button text, so a caller must include the mnemonic's ampersand, as in
// "&Clear All". It stops at the first match. With no match the failure is recorded without ending
// the test, and the dialog stays open.
void Click(QWidget* dialog, const char* text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == text) return button->click();
  ADD_FAILURE() << "no button " << text;
}

class SpikeTrimPagesTest : public SpikeTrimPages {
 protected:
  // The cast has five columns, yet the tests below expect three entries in SelectArray, so two of
  // the columns get no flag.
  void SetUp() override {
    const std::string in = Dir("in");
    home_.WriteFile("in/a.cnv", CnvText(NamedColumns({"scan", "prDM", "t090C", "c0S/m", "flag"})));
    WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  }
};

TEST_F(SpikeTrimPagesTest, EditsAreCheckedInOrderWhenThePageIsLeft) {
  struct Case {
    const char* what;
    const char* one;
    const char* two;
    const char* block;
    const char* delta;
    const char* refusal;  // nullptr: accepted
  };
  // Each refused row spoils one field and keeps the others valid, so the refusal can be tied to
  // that field. The accepted row has to stay last, because the checks after the loop read its
  // values from the setup.
  const Case cases[] = {
      {"pass one 0", "0", "20", "100", "0", "Standard deviations for pass one"},
      {"pass two negative", "2", "-1", "100", "0", "Standard deviations for pass two"},
      {"block a fraction", "2", "20", "2.5", "0", "Scans per block"},
      {"block 0", "2", "20", "0", "0", "Scans per block"},
      {"distance negative", "2", "20", "100", "-0.1", "Keep data within this distance of the mean"},
      {"distance 0 accepted", "1.5", "10", "50", "0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Announced before the sheet runs, because the box comes up inside RunSheet, when the page is
    // left.
    if (c.refusal != nullptr) boxes_.ExpectContaining("Invalid Entry", c.refusal);
    RunSheet([&] {
      Sheet().SetActivePage(1);
      Data().SetDlgItemText(IDC_SPIKE_PASS_ONE, c.one);
      Data().SetDlgItemText(IDC_SPIKE_PASS_TWO, c.two);
      Data().SetDlgItemText(IDC_SPIKE_BLOCK, c.block);
      Data().SetDlgItemText(IDC_SPIKE_MIN_DELTA, c.delta);
      Data().CheckDlgButton(IDC_SPIKE_EXCLUDE_BAD, BST_UNCHECKED);
      // Leaving the Data Setup page sets off the check. A refusal keeps page 1 active and
      // m_DataSetupValid at FALSE.
      Sheet().SetActivePage(0);
      EXPECT_EQ(Sheet().GetActiveIndex(), c.refusal != nullptr ? 1 : 0);
      EXPECT_EQ(File().m_DataSetupValid, c.refusal != nullptr ? FALSE : TRUE);
      // After a refusal valid values go back in, so that the second attempt to leave the page
      // passes without another box.
      if (c.refusal != nullptr) {
        Data().SetDlgItemText(IDC_SPIKE_PASS_ONE, "2");
        Data().SetDlgItemText(IDC_SPIKE_PASS_TWO, "20");
        Data().SetDlgItemText(IDC_SPIKE_BLOCK, "100");
        Data().SetDlgItemText(IDC_SPIKE_MIN_DELTA, "0");
        Data().CheckDlgButton(IDC_SPIKE_EXCLUDE_BAD, BST_CHECKED);
        Sheet().SetActivePage(0);
      }
      Sheet().PressButton(IDCANCEL);
    });
  }
  // The last case's values went into the setup.
  EXPECT_EQ(ModuleSetup().StdDevPassOne, 1.5);
  EXPECT_EQ(ModuleSetup().StdDevPassTwo, 10.0);
  EXPECT_EQ(ModuleSetup().ScansPerBlock, 50);
  // Every refused case ended with the box checked, so a 0 here comes from the last case. It also
  // shows that IDCANCEL does not undo what leaving the page stored.
  EXPECT_EQ(ModuleSetup().ExcludeMarkedBad, 0);
}

TEST_F(SpikeTrimPagesTest, NewVariablesComeInSelectedAndTheDialogChoosesThem) {
  std::vector<std::string> rows;
  RunSheet([&] {
    EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{1, 1, 1}));
    Sheet().SetActivePage(1);
    // Set up before the click below, since the callback has to work the dialog while it is open.
    WhenModal([&](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle().toStdString(), "Select Spike Trim Variables");
      auto* table = dialog->findChild<QTableWidget*>();
      rows.push_back(table->horizontalHeaderItem(0)->text().toStdString());
      Click(dialog, "&Clear All");
      Click(dialog, "OK");
    });
    Data().ClickButton(IDC_SPIKE_SELECT_VARIABLES);
    Sheet().PressButton(IDCANCEL);
  });
  // One entry also proves that the callback ran exactly once: no dialog would leave the vector
  // empty, and a second would add another title.
  EXPECT_EQ(rows, std::vector<std::string>{"Spike Trim"});
  EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{0, 0, 0}));
}

TEST_F(SpikeTrimPagesTest, NoSelectedVariableRefusesToStartAndOpensTheSelection) {
  ModuleSetup().SelectArray = {0, 0, 0};
  boxes_.Expect("Nothing To Do", "Spike trim variables have not been selected.");
  std::string title;
  RunSheet([&] {
    // Cleared again now that the sheet is up, since opening it can bring variables in selected, as
    // the test above shows.
    ModuleSetup().SelectArray.assign(3, 0);
    WhenModal([&](QWidget* dialog) {
      title = dialog->windowTitle().toStdString();
      Click(dialog, "Cancel");
    });
    Sheet().ClickButton(IDC_START_PROCESS);
    // Events are pumped until the callback has filled the title, so the dialog need not be open by
    // the time ClickButton returns.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !title.empty(); }));
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(title, "Select Spike Trim Variables");
}

}  // namespace
}  // namespace castflow::test
