// The Data Setup page, headless: which bin types the first input file allows, the surface
// bin row following the bin type, and the checks when the page is left.
#include "modules/LayerMean/layer_mean_data_page.h"
#include "modules/LayerMean/layer_mean_file_page.h"
#include "modules/LayerMean/layer_mean_module.h"
#include "tests/layermean_module/cnv_files.h"
#include "tests/support_ui/drop_down_list.h"
#include "tests/support_ui/module_pages_fixture.h"

namespace castflow::test {
namespace {

using Names = std::vector<std::string>;
using LayerMeanPages = ModulePagesTest<CLayerMean, CLayerMeanFilePage, CLayerMeanDataPage,
                                       &layermean_module::PagesBuilt::Set>;

class LayerMeanDataPageTest : public LayerMeanPages {
 protected:
  // A setup on one input file with these columns, its data setup changed by `adjust`.
  void LoadOneFile(const std::vector<std::string>& columns, const std::function<void(CLayerMeanPsu&)>& adjust) {
    // The file names are fixed, so a second call within a test replaces both the setup and its
    // input.
    const std::string dir = Dir("cast");
    WriteCnv("cast/a.cnv", SmallCnvText(ShortCast(columns)));
    WriteSetup("cast/a.psa", dir, {"a.cnv"}, dir, adjust);
  }
};

// The list depends on the columns alone: pressure types need prDM, depth types need depSM, while
// scan number and the two time types are offered in each case.
TEST_F(LayerMeanDataPageTest, BinTypesFollowTheColumnsOfTheFirstFile) {
  struct Case {
    std::vector<std::string> columns;
    Names offered;
  } cases[] = {
      {{"prDM", "depSM", "t090C", "flag"},
       {"Pressure", "Pressure, no interpolation", "Depth", "Depth, no interpolation", "Scan number", "Time, seconds",
        "Time, hours"}},
      {{"prDM", "t090C", "flag"}, {"Pressure", "Pressure, no interpolation", "Scan number", "Time, seconds", "Time, hours"}},
      {{"depSM", "t090C", "flag"}, {"Depth", "Depth, no interpolation", "Scan number", "Time, seconds", "Time, hours"}},
      {{"t090C", "flag"}, {"Scan number", "Time, seconds", "Time, hours"}},
  };
  for (const Case& c : cases) {
    // Time in seconds is on all four lists, so the entry shown must be the stored one and not a
    // fallback.
    LoadOneFile(c.columns, [](CLayerMeanPsu& s) { s.BinType = BIN_TYPE_TIME_SECONDS; });
    RunSheet([&] {
      // A failed ASSERT returns from this lambda only, not from the test, so the loop still goes
      // on to the next case.
      ASSERT_TRUE(Sheet().SetActivePage(1));
      EXPECT_EQ(ListEntries(Data(), IDC_BIN_TYPE), c.offered) << c.columns.size() << " columns";
      EXPECT_EQ(Data().GetDlgItemText(IDC_BIN_TYPE), "Time, seconds");
      Sheet().PressButton(IDCANCEL);
    });
  }
}

// The missing depth type is replaced on the screen first, and in the setup only when the page is
// left; until then the two differ.
TEST_F(LayerMeanDataPageTest, StoredDepthTypeWithoutDepthShowsTheFirstEntryAndLeavingStoresIt) {
  LoadOneFile({"prDM", "t090C", "flag"}, [](CLayerMeanPsu& s) { s.BinType = BIN_TYPE_DEPTH; });
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    EXPECT_EQ(Data().GetDlgItemText(IDC_BIN_TYPE), "Pressure");
    EXPECT_EQ(ModuleSetup().BinType, BIN_TYPE_DEPTH) << "nothing is stored before the page is left";
    EXPECT_TRUE(LeaveDataPage());
    EXPECT_EQ(ModuleSetup().BinType, BIN_TYPE_PRESSURE);
    EXPECT_TRUE(File().m_DataSetupValid);
    Sheet().PressButton(IDCANCEL);
  });
}

// The surface values can be edited only if the bin type allows a surface bin and the box is
// checked. Switching to a time type clears the box, and switching back does not check it again.
TEST_F(LayerMeanDataPageTest, SurfaceBinRowFollowsTheBinType) {
  LoadOneFile({"prDM", "t090C", "flag"}, [](CLayerMeanPsu& s) {
    s.IncludeSurfaceBin = 1;
    s.SurfaceBinMinVal = 0.5;
    s.SurfaceBinMaxVal = 2.25;
    s.SurfaceBinVal = 1.0;
  });
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    CLayerMeanDataPage& page = Data();
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_SURFACE_BIN), BST_CHECKED);
    EXPECT_TRUE(page.IsWindowEnabled(IDC_SURFACE_BIN));
    for (int id : {IDC_SURFACE_MIN, IDC_SURFACE_MAX, IDC_SURFACE_VALUE}) EXPECT_TRUE(page.IsWindowEnabled(id)) << id;
    EXPECT_EQ(page.GetDlgItemText(IDC_SURFACE_MAX), "2.25");

    // Time bins have no surface bin: unchecked and disabled, the values kept.
    ChooseEntry(page, IDC_BIN_TYPE, "Time, hours");
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_SURFACE_BIN), BST_UNCHECKED);
    EXPECT_FALSE(page.IsWindowEnabled(IDC_SURFACE_BIN));
    for (int id : {IDC_SURFACE_MIN, IDC_SURFACE_MAX, IDC_SURFACE_VALUE}) EXPECT_FALSE(page.IsWindowEnabled(id)) << id;

    // Back to pressure: the box can be checked again, which enables the values.
    ChooseEntry(page, IDC_BIN_TYPE, "Pressure, no interpolation");
    EXPECT_TRUE(page.IsWindowEnabled(IDC_SURFACE_BIN));
    // The box comes back enabled but unchecked, so the values stay disabled until the click below.
    EXPECT_FALSE(page.IsWindowEnabled(IDC_SURFACE_MIN));
    page.ClickButton(IDC_SURFACE_BIN);
    EXPECT_TRUE(page.IsWindowEnabled(IDC_SURFACE_MIN));
    // The box is checked at this point, so the 0 stored for IncludeSurfaceBin below comes from the
    // change of bin type. The three values are stored as they were loaded.
    ChooseEntry(page, IDC_BIN_TYPE, "Time, hours");

    EXPECT_TRUE(LeaveDataPage());
    EXPECT_EQ(ModuleSetup().BinType, BIN_TYPE_TIME_HOURS);
    EXPECT_EQ(ModuleSetup().IncludeSurfaceBin, 0);
    EXPECT_EQ(ModuleSetup().SurfaceBinMinVal, 0.5);
    EXPECT_EQ(ModuleSetup().SurfaceBinMaxVal, 2.25);
    EXPECT_EQ(ModuleSetup().SurfaceBinVal, 1.0);
    Sheet().PressButton(IDCANCEL);
  });
}

// The first four attempts to leave the page each fail on one entry and show one box; the fifth
// succeeds and stores the whole page.
TEST_F(LayerMeanDataPageTest, BadEntriesKeepThePageAndGoodOnesAreStored) {
  LoadOneFile({"prDM", "t090C", "flag"}, nullptr);
  // The boxes answer the entries 0, nan, -1 and x in turn. The text differs by cause: 0 is a
  // number out of range, while nan is not accepted as a number at all.
  boxes_.Expect("Invalid Entry", "Please enter a number for Bin size greater than 0.")
      .Expect("Invalid Entry", "Please enter a number for Bin size.")
      .Expect("Invalid Entry", "Please enter a whole number for Scans to skip over greater than or equal to 0.")
      .Expect("Invalid Entry", "Please enter a number for Surface bin value.");
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    CLayerMeanDataPage& page = Data();
    page.SetDlgItemText(IDC_BIN_SIZE, "0");
    EXPECT_FALSE(LeaveDataPage());
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    // A refused departure also leaves the data setup marked invalid on the file page, until one
    // succeeds.
    EXPECT_FALSE(File().m_DataSetupValid);
    page.SetDlgItemText(IDC_BIN_SIZE, "nan");
    EXPECT_FALSE(LeaveDataPage());

    // The last bad entry is put right before the next is tried, so that each attempt has a single
    // thing to complain about.
    page.SetDlgItemText(IDC_BIN_SIZE, "2.5");
    page.SetDlgItemText(IDC_SKIP, "-1");
    EXPECT_FALSE(LeaveDataPage());

    page.SetDlgItemText(IDC_SKIP, "12");
    page.SetDlgItemText(IDC_SURFACE_VALUE, "x");
    EXPECT_FALSE(LeaveDataPage());

    page.SetDlgItemText(IDC_SURFACE_VALUE, "0");
    page.ClickButton(IDC_NUMBER_SCANS);
    // This option starts checked, so the click turns it off, while the click before turned the
    // scan count on.
    page.ClickButton(IDC_EXCLUDE_BAD);
    ChooseEntry(page, IDC_CAST, "Upcast");
    EXPECT_TRUE(LeaveDataPage());
    EXPECT_TRUE(File().m_DataSetupValid);
    EXPECT_EQ(ModuleSetup().BinSize, 2.5);
    EXPECT_EQ(ModuleSetup().ScansToSkip, 12);
    EXPECT_EQ(ModuleSetup().IncludeNumberScans, 1);
    EXPECT_EQ(ModuleSetup().ExcludeMarkedBad, 0);
    EXPECT_EQ(ModuleSetup().CastToProcess.value, CAST_UP);
    EXPECT_EQ(ListEntries(page, IDC_CAST), (Names{"Upcast and downcast", "Downcast", "Upcast"}));
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
