// The instrument-configuration build of the File Setup page: its configuration group
// between the program setup group and the input directory.
#include <gtest/gtest.h>

#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Each position is measured from the control before it, so the group may move as a whole, but a
// changed gap or order fails.
TEST(InstrumentBuildTest, ConfigurationGroupSitsBetweenSetupAndInput) {
  EnsureTestApplication();
  const CBuildDlg t = BuildFilePageTemplate();
  // Stops the test when the group is absent, since the positions below would have nothing to
  // measure.
  ASSERT_TRUE(t.HasControl(IDC_INSTRUMENT_PATH));
  EXPECT_EQ(t.GetY(IDC_INSTRUMENT_LABEL), t.GetBottom(IDC_SETUP_OPEN) + 12);
  EXPECT_EQ(t.GetY(IDC_INSTRUMENT_PATH), t.GetBottom(IDC_INSTRUMENT_LABEL) + 2);
  EXPECT_EQ(t.GetWidth(IDC_INSTRUMENT_PATH), 276);
  EXPECT_EQ(t.GetY(IDC_INSTRUMENT_SELECT), t.GetBottom(IDC_INSTRUMENT_PATH) + 4);
  EXPECT_EQ(t.GetX(IDC_INSTRUMENT_MODIFY), t.GetRight(IDC_INSTRUMENT_SELECT) + 4);
  // The gap of 12 sets this control apart from the Select and Modify pair, which are 4 apart.
  EXPECT_EQ(t.GetX(IDC_INSTRUMENT_MATCH), t.GetRight(IDC_INSTRUMENT_MODIFY) + 12);
  // The input directory label follows the group's button row, so a taller group pushes it down.
  EXPECT_EQ(t.GetY(IDC_INPUT_DIR_LABEL), t.GetBottom(IDC_INSTRUMENT_SELECT) + 12);
}

TEST(InstrumentBuildTest, SheetOffersAllFourOptions) {
  EnsureTestApplication();
  CModulePropSheet sheet("Derive", castflow::SheetOptions::kSplit);
  for (int id : {ID_OPTION_CONFIRM_SETUP, ID_OPTION_CONFIRM_INSTRUMENT, ID_OPTION_OVERWRITE_WARNING,
                 ID_OPTION_DATA_SETUP_WARNING})
    EXPECT_TRUE(sheet.GetMenuBar().HasItem(id)) << id;
  // The ampersand marks the menu mnemonic and is part of the returned text.
  EXPECT_EQ(sheet.GetMenuBar().GetItemText(ID_OPTION_CONFIRM_INSTRUMENT), "Confirm &Instrument Configuration Change");
}

}  // namespace
}  // namespace castflow::test
