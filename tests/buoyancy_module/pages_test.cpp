// The module's pages driven headless: the checks of the page's edits, the list rule, the
// input check of the first file, the engine record, and the refusal to start without an
// output.
#include <QComboBox>

#include "engines/StabilityCore/buoyancy_data.h"
#include "modules/Buoyancy/buoyancy_data_page.h"
#include "modules/Buoyancy/buoyancy_file_page.h"
#include "modules/Buoyancy/buoyancy_module.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using BuoyancyPages = ModulePagesTest<CBuoyancy, CBuoyancyFilePage, CBuoyancyDataPage,
                                      &buoyancy_module::PagesBuilt::Set>;

class BuoyancyPagesTest : public BuoyancyPages {
 protected:
  std::string WriteCast(const std::string& relative, const std::vector<std::string>& names) {
    return home_.WriteFile(relative, CnvText(NamedColumns(names))).string();
  }
  // The cast has pressure, temperature and salinity, which is enough to pass the input check, so a
  // box in a test comes from what the test itself does.
  void ReadyInput() {
    WriteCast("in/a.cnv", {"prDM", "t090C", "sal00", "flag"});
    WriteSetup("s.psa", Dir("in"), {"a.cnv"}, Dir("out"));
  }
};

// Page 1 holds the edits and page 0 the files. Switching to page 0 is what sets off the checks,
// and a refused value keeps the sheet on page 1.
TEST_F(BuoyancyPagesTest, EditChecksOnLeavingThePage) {
  struct Case {
    int edit;
    const char* text;
    const char* box;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {IDC_LATITUDE, "91", "Please enter a number for Latitude from -90 to 90."},
      {IDC_LATITUDE, "-91", "Please enter a number for Latitude from -90 to 90."},
      {IDC_LATITUDE, "30", ""},
      {IDC_GRAVITY, "9.7", "Please enter a number for Gravity from 9.75 to 9.85."},
      {IDC_GRAVITY, "9.9", "Please enter a number for Gravity from 9.75 to 9.85."},
      {IDC_GRAVITY, "9.8", ""},
      {IDC_WINDOW_SIZE, "0", "Please enter a number for Window size greater than 0."},
      {IDC_WINDOW_SIZE, "0.5", ""},
  };
  ReadyInput();
  // The expected boxes are queued before the sheet opens, in the order in which the loop inside it
  // will cause them; accepted cases queue none.
  for (const Case& c : cases)
    if (*c.box) boxes_.Expect("Invalid Entry", c.box);
  RunSheet([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      Sheet().SetActivePage(1);
      Data().SetDlgItemText(c.edit, c.text);
      const bool accepted = *c.box == 0;
      EXPECT_EQ(Sheet().SetActivePage(0) != FALSE, accepted);
      EXPECT_EQ(File().m_DataSetupValid != FALSE, accepted);
      // After a refusal the bad text is still in its edit. Putting good values into all three
      // edits means that the next case differs from a valid page in one edit only.
      Data().SetDlgItemText(IDC_LATITUDE, "30");
      Data().SetDlgItemText(IDC_GRAVITY, "9.8");
      Data().SetDlgItemText(IDC_WINDOW_SIZE, "10");
    }
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(BuoyancyPagesTest, GravityChoiceDisablesLatitudeAndReachesTheRecord) {
  ReadyInput();
  RunSheet([&] {
    Sheet().SetActivePage(1);
    EXPECT_TRUE(Data().IsWindowEnabled(IDC_LATITUDE));
    EXPECT_FALSE(Data().IsWindowEnabled(IDC_GRAVITY));
    auto* list = qobject_cast<QComboBox*>(Data().GetDlgItem(IDC_BUOYANCY_VARIABLE));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not when setCurrentIndex is called, so
    // the test emits it to reach the page's handler.
    emit list->activated(1);
    EXPECT_FALSE(Data().IsWindowEnabled(IDC_LATITUDE));
    EXPECT_TRUE(Data().IsWindowEnabled(IDC_GRAVITY));
    EXPECT_TRUE(Sheet().SetActivePage(0));
    Sheet().PressButton(IDCANCEL);
  });
  SBuoyancyData record;
  // The record is filled after the sheet was closed with Cancel and still has to hold the choice:
  // leaving the data page had already passed it on. BuoyancyFreq2 was not touched and keeps its
  // default of 1.
  module_->FillData(&record);
  EXPECT_EQ(record.BuoyancyVariable.value, BUOYANCY_USE_GRAVITY);
  EXPECT_EQ(record.BuoyancyFreq2, 1);
}

TEST_F(BuoyancyPagesTest, FirstInputFileChecks) {
  struct Case {
    const char* what;
    std::vector<std::string> columns;
    std::string refusal;  // empty: accepted
  };
  // One of conductivity and salinity is enough, and secondary sensors count as well as primary
  // ones. Each refused case lacks just one requirement, so its message can only come from that
  // check.
  const std::vector<Case> cases = {
      {"only salinity", {"prDM", "t090C", "sal00", "flag"}, ""},
      {"secondary sensors only", {"prDE", "t190C", "c1S/m", "flag"}, ""},
      {"no pressure", {"t090C", "sal00", "flag"}, "Pressure data is missing in f.cnv."},
      {"no temperature", {"prDM", "sal00", "flag"}, "Temperature data is missing in f.cnv."},
      {"neither conductivity nor salinity", {"prDM", "t090C", "flag"},
       "Either conductivity or salinity data must be present in f.cnv."},
  };
  ReadyInput();
  for (const Case& c : cases)
    if (!c.refusal.empty()) boxes_.Expect("Cannot Select Input File", c.refusal);
  RunSheet([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Each case overwrites the same f.cnv, which is why all the messages name that file. The
      // check is called directly with the path, without changing the page's file list.
      const std::string path = WriteCast("in/f.cnv", c.columns);
      EXPECT_EQ(File().OnInputFilesChanged(path) != FALSE, c.refusal.empty());
    }
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(BuoyancyPagesTest, NoOutputRefusesToStart) {
  ReadyInput();
  boxes_.Expect("Nothing To Do", "Calculations have not been selected.");
  RunSheet([&] {
    Sheet().SetActivePage(1);
    // BuoyancyFreq2 is on by default, so the boxes have to be cleared to reach a setup with
    // nothing to calculate.
    for (int id : {IDC_STABILITY_E1, IDC_STABILITY_E2, IDC_BUOYANCY_FREQ1, IDC_BUOYANCY_FREQ2})
      Data().CheckDlgButton(id, BST_UNCHECKED);
    // Start is pressed from the file page, so that finding page 1 active afterwards proves that
    // the refusal led the user to the data page. Events are processed while waiting, since the
    // switch need not happen within the click.
    Sheet().SetActivePage(0);
    Sheet().ClickButton(IDC_START_PROCESS);
    EXPECT_TRUE(ProcessEventsUntil([&] { return Sheet().GetActiveIndex() == 1; }));
    EXPECT_FALSE(module_->IsProcessing());
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
