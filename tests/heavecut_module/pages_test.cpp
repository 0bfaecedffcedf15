// The module's pages driven headless: the ordered checks of the page's edits, the
// velocity and soak rules, the pressure check of the first input file, the engine record.
#include <QComboBox>
#include <QRect>

#include "engines/HeaveCutCore/heave_cut_data.h"
#include "modules/HeaveCut/heave_cut_data_page.h"
#include "modules/HeaveCut/heave_cut_file_page.h"
#include "modules/HeaveCut/heave_cut_module.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using HeaveCutPages = ModulePagesTest<CHeaveCut, CHeaveCutFilePage, CHeaveCutDataPage,
                                      &heavecut_module::PagesBuilt::Set>;

// Data() is sheet page 1 and File() is page 0, so moving from 1 to 0 is what runs the checks on
// the edited fields.
class HeaveCutPagesTest : public HeaveCutPages {
 protected:
  // The path comes back as a string so that a test can hand it straight to OnInputFilesChanged.
  std::string WriteCast(const std::string& relative, const std::vector<std::string>& names) {
    return home_.WriteFile(relative, CnvText(NamedColumns(names))).string();
  }
  // Has to run before RunSheet. The cast carries prDM because a listed first file without pressure
  // raises boxes as the sheet opens and empties the list.
  void ReadyInput() {
    WriteCast("in/a.cnv", {"prDM", "t090C", "flag"});
    WriteSetup("s.psa", Dir("in"), {"a.cnv"}, Dir("out"));
  }
  bool Enabled(int id) { return Data().IsWindowEnabled(id) != FALSE; }
};

TEST_F(HeaveCutPagesTest, EditChecksOnLeavingThePage) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char*>> edits;
    const char* box;  // empty: accepted
  };
  // The limits are tried at their edges. Depth 50 needs its second edit, since the default maximum
  // of 20 would not be greater than 50. Depth 0.5 expects one box only, about its range, although
  // the default minimum of 5 is not below it either.
  const std::vector<Case> cases = {
      {"velocity 0", {{IDC_MIN_VELOCITY, "0"}}, ""},
      {"negative velocity", {{IDC_MIN_VELOCITY, "-0.1"}},
       "Please enter a number for Minimum CTD velocity greater than or equal to 0."},
      // Checked although the fixed velocity is selected.
      {"window 0", {{IDC_TIME_WINDOW, "0"}}, "Please enter a number for Window size greater than 0."},
      {"percent 0", {{IDC_PERCENT_MEAN_SPEED, "0"}}, "Please enter a number for Percent of mean speed greater than 0."},
      {"soak depth 0.5", {{IDC_SOAK_DEPTH, "0.5"}}, "Please enter a number for Surface soak depth from 1 to 100."},
      {"soak depth 101", {{IDC_SOAK_DEPTH, "101"}}, "Please enter a number for Surface soak depth from 1 to 100."},
      {"soak depth 50", {{IDC_SOAK_DEPTH, "50"}, {IDC_SOAK_MAX, "60"}}, ""},
      {"minimum at the depth", {{IDC_SOAK_MIN, "10"}}, "Please enter a number for Minimum soak depth less than 10."},
      {"maximum at the depth", {{IDC_SOAK_MAX, "10"}},
       "Please enter a number for Maximum soak depth greater than 10."},
  };
  ReadyInput();
  // The boxes are queued before the sheet runs, in the order in which the loop below will raise
  // them; an accepted case queues none.
  for (const Case& c : cases)
    if (*c.box) boxes_.Expect("Invalid Entry", c.box);
  RunSheet([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Sheet().SetActivePage(1);
      for (auto [id, text] : c.edits) Data().SetDlgItemText(id, text);
      const bool accepted = *c.box == 0;
      // A refused edit makes the page switch itself fail, and the file page's m_DataSetupValid
      // must give the same verdict.
      EXPECT_EQ(Sheet().SetActivePage(0) != FALSE, accepted);
      EXPECT_EQ(File().m_DataSetupValid != FALSE, accepted);
      // Every field a case may edit is put back, whether it was accepted or refused, so the next
      // case fails on its own edit alone. Were depth 50 left in place, the later minimum of 10
      // would be below it and its expected box would not come.
      const std::pair<int, const char*> defaults[] = {{IDC_MIN_VELOCITY, "0.25"}, {IDC_TIME_WINDOW, "300"},
                                                      {IDC_PERCENT_MEAN_SPEED, "20"}, {IDC_SOAK_DEPTH, "10"},
                                                      {IDC_SOAK_MIN, "5"},          {IDC_SOAK_MAX, "20"}};
      for (auto [id, text] : defaults) Data().SetDlgItemText(id, text);
    }
    Sheet().PressButton(IDCANCEL);
  });
}

// Follows which controls are enabled as the choices change, then checks that the same choices
// arrive in the engine record.
TEST_F(HeaveCutPagesTest, VelocityAndSoakRulesAndTheRecord) {
  ReadyInput();
  RunSheet([&] {
    Sheet().SetActivePage(1);
    EXPECT_TRUE(Enabled(IDC_MIN_VELOCITY));
    EXPECT_FALSE(Enabled(IDC_TIME_WINDOW));
    EXPECT_FALSE(Enabled(IDC_PERCENT_MEAN_SPEED));
    auto* list = qobject_cast<QComboBox*>(Data().GetDlgItem(IDC_VELOCITY_TYPE));
    ASSERT_NE(list, nullptr);
    // QComboBox does not send activated when the index is set from code, so the signal is emitted
    // by hand, as a user's choice would send it.
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_FALSE(Enabled(IDC_MIN_VELOCITY));
    EXPECT_TRUE(Enabled(IDC_TIME_WINDOW));
    EXPECT_TRUE(Enabled(IDC_PERCENT_MEAN_SPEED));
    // The velocity choice must not touch the soak controls, which are still enabled here because
    // soak removal starts switched on.
    for (int id : {IDC_SOAK_DEPTH, IDC_SOAK_MIN, IDC_SOAK_MAX, IDC_DECK_PRESSURE}) EXPECT_TRUE(Enabled(id));
    // One click turns the option off from its default of on, and the four controls that depend on
    // it go with it.
    Data().ClickButton(IDC_REMOVE_SOAK);
    for (int id : {IDC_SOAK_DEPTH, IDC_SOAK_MIN, IDC_SOAK_MAX, IDC_DECK_PRESSURE}) EXPECT_FALSE(Enabled(id));
    Data().ClickButton(IDC_EXCLUDE_BAD);
    // Leaving the page must succeed with these settings. The record filled after the Cancel below
    // still holds them, so cancelling the sheet does not take them back.
    EXPECT_TRUE(Sheet().SetActivePage(0));
    Sheet().PressButton(IDCANCEL);
  });
  SHeaveCutData record;
  module_->FillData(&record);
  EXPECT_EQ(record.MinVelocityType.value, MIN_VELOCITY_PERCENT_OF_MEAN);
  EXPECT_EQ(record.RemoveSurfaceSoak, 0);
  EXPECT_EQ(record.ExcludeMarkedBad, 0);
  // Deck pressure keeps its default of 1: its control was disabled with the soak removal, but its
  // value was not cleared.
  EXPECT_EQ(record.UseDeckPressure, 1);
}

// Calls the file page's check directly, with a good setup already loaded, so one box is enough for
// the refusal.
TEST_F(HeaveCutPagesTest, FileWithoutPressureIsRefused) {
  ReadyInput();
  boxes_.Expect("Cannot Select Input File", "Pressure data is missing in f.cnv.");
  RunSheet([&] {
    // prSM counts as pressure just as prDM does, so this file is accepted without a box; the one
    // queued box belongs to f.cnv.
    EXPECT_TRUE(File().OnInputFilesChanged(WriteCast("in/g.cnv", {"prSM", "flag"})));
    EXPECT_FALSE(File().OnInputFilesChanged(WriteCast("in/f.cnv", {"t090C", "sal00", "flag"})));
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(HeaveCutPagesTest, RefusedFirstSelectionShowsTheNoticeAndClearsTheInputs) {
  WriteCast("in/f.cnv", {"t090C", "flag"});
  WriteSetup("s.psa", Dir("in"), {"f.cnv"}, Dir("out"));
  boxes_.Expect("Cannot Select Input File", "Pressure data is missing in f.cnv.");
  boxes_.Expect("Notice", "To preserve your data setup, input file selections will be cleared.");
  boxes_.Expect("Input File List Is Invalid", "Input file selections will be cleared.");
  // Cancel is the only action, so all three boxes must come from opening the sheet on a setup
  // whose first file lacks pressure.
  RunSheet([&] { Sheet().PressButton(IDCANCEL); });
  // The cleared list reaches the module's setup even though the sheet was cancelled.
  EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
}

// The velocity frame holds the four velocity rows and the soak frame the soak rows, each
// row wholly inside its own frame and outside the other.
TEST(HeaveCutDataTemplateTest, EachFrameHoldsItsOwnRows) {
  const CBuildDlg t = BuildHeaveCutDataTemplate();
  // A missing control is reported by its id and yields a null rectangle, so the test goes on to
  // the other rows instead of reading through a null pointer.
  auto rect = [&](int id) {
    const ui::ControlDesc* c = t.Find(id);
    EXPECT_NE(c, nullptr) << id;
    return c != nullptr ? QRect(c->x, c->y, c->cx, c->cy) : QRect();
  };
  const QRect velocity = rect(IDC_VELOCITY_FRAME);
  const QRect soak = rect(IDC_SOAK_FRAME);
  const int velocityRows[] = {IDC_VELOCITY_TYPE_LABEL, IDC_MIN_VELOCITY_LABEL, IDC_MIN_VELOCITY, IDC_TIME_WINDOW_LABEL,
                              IDC_TIME_WINDOW, IDC_PERCENT_LABEL, IDC_PERCENT_MEAN_SPEED};
  const int soakRows[] = {IDC_REMOVE_SOAK, IDC_SOAK_DEPTH_LABEL, IDC_SOAK_DEPTH, IDC_SOAK_MIN_LABEL, IDC_SOAK_MIN,
                          IDC_SOAK_MAX_LABEL, IDC_SOAK_MAX, IDC_DECK_PRESSURE};
  for (int id : velocityRows) {
    EXPECT_TRUE(velocity.contains(rect(id))) << id;
    // Tests for overlap rather than containment, so a row that only partly reaches into the other
    // frame fails too.
    EXPECT_FALSE(soak.intersects(rect(id))) << id;
  }
  for (int id : soakRows) {
    EXPECT_TRUE(soak.contains(rect(id))) << id;
    EXPECT_FALSE(velocity.intersects(rect(id))) << id;
  }
  EXPECT_FALSE(velocity.intersects(soak));
  EXPECT_FALSE(soak.intersects(rect(IDC_EXCLUDE_BAD)));
  // Both right edges are computed alike by QRect, as x plus width minus 1, so equality means the
  // frames line up on the right.
  EXPECT_EQ(velocity.right(), soak.right());
}

}  // namespace
}  // namespace castflow::test
