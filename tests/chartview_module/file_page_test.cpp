// The plotting module's File Setup page: input selections, output type and sizes, starts
// and default setups, the suite .ini settings, the unit conversion and Process Options.
#include <QComboBox>

#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"
#include "platform/window/engine_messages.h"
#include "plot/pages/process_options_dlg.h"
#include "plot/units/output_units.h"
#include "tests/chartview_module/chartview_fixture.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

using Names = std::vector<std::string>;


// Thirteen files are picked: one with salinity and twelve without. The message has room for ten
// names, so two of the twelve are covered by its closing line.
TEST_F(ChartViewTest, FilesWithOtherVariablesAreNamedTenAtMost) {
  WriteCast("casts", "a.cnv");
  // The full cast goes first because the first file picked is the one the others are compared
  // with.
  std::vector<std::string> picked = {Dir("casts") + "/a.cnv"};
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "other" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".cnv";
    WriteCastWithoutSalinity("casts", name);
    picked.push_back(Dir("casts") + "/" + name);
  }
  // The setup starts with an empty list, so the reference file comes from the selection and not
  // from an earlier input.
  WriteSetup("casts", {});
  RunSheet([&] {
    dialogs_.Choose("Select One or More Input Files", picked);
    std::string expected =
        "The following input file selections do not have the same set of data variables\nas the first input file, "
        "a.cnv, and will not be included on the list:\n\nother01.cnv";
    // The text above already names other01.cnv. This loop adds other02.cnv to other10.cnv, nine
    // more, which makes ten.
    for (int i = 2; i <= 10; ++i) expected += ",\nother" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".cnv";
    expected += ",\nand other files not shown\n\nDo you want to accept the edited list?";
    // Yes accepts the shortened list, which leaves a.cnv alone on it.
    boxes_.Expect("Chart View: Different Data Variables", expected, IDYES);
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(Entries(File(), IDC_INPUT_LIST), Names{"a.cnv"});
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(ChartViewTest, PickedFilesKeepTheirOrderUnlessSortInputFilesIsOn) {
  for (const char* name : {"a.cnv", "b.cnv", "c.cnv"}) WriteCast("casts", name);
  WriteSetup("casts", {});
  // The order a, c, b differs from name order, so the two settings give different lists.
  const Names picked = {Dir("casts") + "/a.cnv", Dir("casts") + "/c.cnv", Dir("casts") + "/b.cnv"};
  for (bool sort : {false, true}) {
    SCOPED_TRACE(sort ? "sorted" : "as picked");
    RunSheet([&] {
      // Set before the files are picked, since the order of the list is checked right after the
      // selection.
      Sheet().SetSortInputFiles(sort);
      dialogs_.Choose("Select One or More Input Files", picked);
      File().ClickButton(IDC_INPUT_SELECT);
      EXPECT_EQ(Entries(File(), IDC_INPUT_LIST), sort ? (Names{"a.cnv", "b.cnv", "c.cnv"}) : (Names{"a.cnv", "c.cnv", "b.cnv"}));
      EXPECT_EQ(module_->GetFileCount(), 3);
      // The plot data must follow the order of the list, because both are reached by index:
      // position 1 is b.cnv when sorted and c.cnv as picked.
      EXPECT_EQ(File().GetPlotDataFile(1)->GetFileName(), sort ? "b.cnv" : "c.cnv");
      Sheet().PressButton(IDCANCEL);
    });
  }
}

// Follows the size controls through changes of output type, and shows that the page cannot be left
// while a pixel size is too small.
TEST_F(ChartViewTest, JpegOutputShowsPixelsAndRefusesASizeBelow32) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"});
  RunSheet([&] {
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_UNITS_LABEL), "Units");
    Choose(File(), IDC_OUTPUT_TYPE, "Jpeg");
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_UNITS_LABEL), "Units are in pixels");
    EXPECT_FALSE(File().IsWindowVisible(IDC_OUTPUT_UNITS));
    // The width edit now shows the size kept for Jpeg output, which is stored apart from the sizes
    // of other types such as the metafile.
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_WIDTH), std::to_string(Psu().JpegSetup.OutputWidth));
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_FILE), "cast01.jpg");
    File().SetDlgItemText(IDC_OUTPUT_WIDTH, "20");
    boxes_.ExpectContaining("Invalid Entry", "32");
    // A refused size keeps the File Setup page active, so the same edit can be corrected. The
    // value reaches the setup when the page is left: 20 is turned down, 640 is stored.
    EXPECT_FALSE(Sheet().SetActivePage(1));
    File().SetDlgItemText(IDC_OUTPUT_WIDTH, "640");
    EXPECT_TRUE(Sheet().SetActivePage(1));
    EXPECT_EQ(Psu().JpegSetup.OutputWidth, 640);
    Sheet().SetActivePage(0);
    Choose(File(), IDC_OUTPUT_TYPE, "Bitmap");
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_FILE), "cast01.bmp");
    // Going back to a type measured in physical units must restore both the label and the unit
    // list that Jpeg hid.
    Choose(File(), IDC_OUTPUT_TYPE, "Printer");
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_UNITS_LABEL), "Units");
    EXPECT_TRUE(File().IsWindowVisible(IDC_OUTPUT_UNITS));
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(ChartViewTest, MillimetresToInchesAndBackUseTheStoredFactor) {
  EXPECT_DOUBLE_EQ(castflow::plot::ConvertSizeUnits(
                       OUTPUT_UNITS_INCHES, OUTPUT_UNITS_MILLIMETERS,
                       castflow::plot::ConvertSizeUnits(OUTPUT_UNITS_MILLIMETERS, OUTPUT_UNITS_INCHES, 10.0)),
                   10.00000032);
  // The result matches a path through millimetres: 1 inch is 25.4 mm, times 0.03937008 is
  // 1.000000032, times 72 is 72.000002304.
  EXPECT_DOUBLE_EQ(castflow::plot::ConvertSizeUnits(OUTPUT_UNITS_INCHES, OUTPUT_UNITS_POINTS, 1.0), 72.000002304);
  EXPECT_DOUBLE_EQ(castflow::plot::ConvertSizeUnits(OUTPUT_UNITS_POINTS, OUTPUT_UNITS_MILLIMETERS, 72.0), 25.4);
  // Equal units return the value untouched, so an exact comparison is possible.
  EXPECT_EQ(castflow::plot::ConvertSizeUnits(OUTPUT_UNITS_POINTS, OUTPUT_UNITS_POINTS, 3.5), 3.5);

  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) {
    s.OutputType.SetValue(OUTPUT_TYPE_METAFILE);
    s.MetafileSetup.OutputWidth = 10.0;
    s.FileOptionsView.MetafileView.OutputWidth = 100.0;
  });
  RunSheet([&] {
    // A new unit converts the stored sizes as well as the label: the metafile width of 10 and its
    // file view width of 100 are both rescaled, and the clipboard view takes the unit over.
    Choose(File(), IDC_OUTPUT_UNITS, "Inches");
    EXPECT_EQ(Psu().MetafileSetup.OutputUnits.value, OUTPUT_UNITS_INCHES);
    EXPECT_DOUBLE_EQ(Psu().MetafileSetup.OutputWidth, 0.3937008);
    // The edit shows six significant digits while the setup keeps 0.3937008, so the displayed text
    // must not be taken for the stored value.
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_WIDTH), "0.393701");
    EXPECT_DOUBLE_EQ(Psu().FileOptionsView.MetafileView.OutputWidth, 3.937008);
    EXPECT_EQ(Psu().ClipOptionsView.MetafileView.OutputUnits.value, OUTPUT_UNITS_INCHES);
    EXPECT_EQ(Psu().PrintOptionsView.OutputUnits.value, OUTPUT_UNITS_MILLIMETERS) << "the printer's view keeps its unit";
    Sheet().PressButton(IDCANCEL);
  });
}

// The start message goes to the File Setup page although the Plot Setup page is active, and the
// sheet must be back on index 1 when the run is over.
TEST_F(ChartViewTest, StartFromThePlotSetupPageReturnsToIt) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"});
  RunSheet([&] {
    Sheet().SetActivePage(1);
    StartAndWait();
    // The focus call may come after the end of the run that StartAndWait detects, so it is waited
    // for separately.
    EXPECT_TRUE(ProcessEventsUntil([&] { return window_.focused > 0; }));
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    EXPECT_EQ(window_.opened, 1);
    Sheet().PressButton(IDCANCEL);
  });
}

// The refused file lacks salinity, which a TS plot needs. The list, the plot data and the flag for
// available TS data must all still describe cast01.cnv.
TEST_F(ChartViewTest, TSPlotTypeKeepsTheListAgainstFilesWithoutSalinity) {
  WriteCast("casts", "cast01.cnv");
  WriteCastWithoutSalinity("casts", "ptc.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) { s.PlotType.SetValue(PLOT_TS); });
  RunSheet([&] {
    dialogs_.Choose("Select One or More Input Files", Names{Dir("casts") + "/ptc.cnv"});
    boxes_.Expect("Cannot Select Input Files",
                  "Chart View is in TS plot mode, but the files you have selected\nare missing data needed to "
                  "generate TS plots.");
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(Entries(File(), IDC_INPUT_LIST), Names{"cast01.cnv"});
    EXPECT_EQ(File().GetPlotDataFile(0)->GetFileName(), "cast01.cnv") << "the plot data are the kept list's";
    EXPECT_TRUE(File().m_TSDataAvailable);
    Sheet().PressButton(IDCANCEL);
  });
}

// A new selection whose plot data cannot be prepared leaves the list and the plot data of
// the kept selection.
TEST_F(ChartViewTest, ASelectionWhoseHeaderFailsKeepsThePlotDataOfTheListKept) {
  WriteCast("casts", "cast01.cnv");
  // Written as a good cast first, then damaged in one header line, so the scan count is the only
  // difference that can make it fail.
  const std::string bad = WriteCast("casts", "bad.cnv", 2);
  std::string content = ReadWholeFile(bad);
  const std::size_t at = content.find("# nvalues = ");
  ASSERT_NE(at, std::string::npos);
  // The replacement stops before the carriage return and so keeps the line ending of the header.
  content.replace(at, content.find('\r', at) - at, "# nvalues = 0");
  home_.WriteFile("casts/bad.cnv", content);
  WriteSetup("casts", {"cast01.cnv"});
  RunSheet([&] {
    dialogs_.Choose("Select One or More Input Files", Names{Dir("casts") + "/bad.cnv"});
    boxes_.ExpectContaining("Converted File Error", "bad.cnv");
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(Entries(File(), IDC_INPUT_LIST), Names{"cast01.cnv"});
    ASSERT_EQ(module_->GetFileCount(), 1);
    EXPECT_EQ(module_->GetPlotDataFile(0)->GetFileName(), "cast01.cnv");
    // A run after the refusal proves that the kept plot data can still be read: more than 100
    // points come from cast01.cnv.
    StartAndWait();
    EXPECT_EQ(window_.opened, 1);
    EXPECT_GT(module_->GetPlotDataFile(0)->GetPointCount(), 100);
    Sheet().PressButton(IDCANCEL);
  });
}

// Sends the two default messages one after the other, so that the first can be seen to leave alone
// what the second resets.
TEST_F(ChartViewTest, DefaultSetupsResetTheirOwnParts) {
  WriteCast("casts", "cast01.cnv");
  WriteSetup("casts", {"cast01.cnv"}, [](CChartViewPsu& s) {
    s.OutputType.SetValue(OUTPUT_TYPE_JPEG);
    s.JpegSetup.OutputWidth = 100;
    s.Title = "Station 1";
  });
  RunSheet([&] {
    // Resets the title and the axes. The inputs stay, which is why axis 0 can be bound to a column
    // of the first file again.
    SendMessage(&File(), WM_DEFAULT_DATA_SETUP, 0, 0);
    EXPECT_EQ(Psu().Title, "");
    EXPECT_EQ(Psu().OutputType.value, OUTPUT_TYPE_JPEG) << "the data setup leaves the output alone";
    EXPECT_EQ(Psu().Axis[0].CalcID, 65) << "axes bound to the first file again";
    // Resets the output type and sizes and empties the input list. The module's plot data must go
    // with the list, or its file count would no longer match.
    SendMessage(&File(), WM_DEFAULT_FILE_SETUP, 0, 0);
    EXPECT_EQ(Psu().OutputType.value, OUTPUT_TYPE_PRINTER);
    EXPECT_NE(Psu().JpegSetup.OutputWidth, 100);
    EXPECT_EQ(Psu().InputFileArray.GetSize(), 0);
    EXPECT_EQ(module_->GetFileCount(), 0) << "no plot data of the list that went";
    Sheet().PressButton(IDCANCEL);
  });
}

// Closes one sheet with OK, checks the text in the .ini file, then opens a second sheet to see the
// values come back.
TEST_F(ChartViewTest, IniKeysAreWrittenAndReadBack) {
  WriteSetup("casts", {});
  // The rectangle is given as left, top, right, bottom, so the key "top" must hold 20 and "right"
  // 500.
  module_->m_PlotRect = SPlotWindowRect{10, 20, 500, 400};
  module_->m_LegendX = 7;
  module_->m_CursorY = -3;
  RunSheet([&] {
    Sheet().SetSortInputFiles(FALSE);
    Sheet().PressButton(IDOK);
  });
  // Reads the .ini file directly, so the stored text is checked apart from the module's own
  // reading of it.
  const auto ini = [](const char* key) {
    char value[64] = {};
    GetPrivateProfileString("Chart View", key, "", value, sizeof value, castflow::kSuiteIniName);
    return std::string(value);
  };
  EXPECT_EQ(ini("sort input files"), "no");
  EXPECT_EQ(ini("top"), "20");
  EXPECT_EQ(ini("right"), "500");
  EXPECT_EQ(ini("legend X"), "7");
  EXPECT_EQ(ini("cursor position Y"), "-3");
  // The rectangle and the legend position are cleared so that the values found in the second sheet
  // have to come from the file.
  module_->m_PlotRect = SPlotWindowRect{};
  module_->m_LegendX = 0;
  RunSheet([&] {
    EXPECT_FALSE(Sheet().m_SortInputFiles);
    EXPECT_EQ(module_->m_PlotRect.left, 10);
    EXPECT_EQ(module_->m_PlotRect.bottom, 400);
    EXPECT_EQ(module_->m_LegendX, 7);
    EXPECT_EQ(module_->m_CursorY, -3);
    Sheet().PressButton(IDCANCEL);
  });
}

// With processing to the end switched on the scan count is greyed, yet OK still checks it and
// refuses 0.
TEST_F(ChartViewTest, ProcessOptionsRefuseZeroScansEvenToTheEnd) {
  CChartViewPsu setup;
  setup.ProcessScansToEnd = 1;
  setup.ScansToProcess = 50;
  CProcessOptionsDlg dialog(setup, nullptr);
  // The steps are registered before DoModal, which does not return until the dialog is closed.
  WhenSheetUp([&] {
    EXPECT_FALSE(dialog.IsWindowEnabled(IDC_PO_SCANS));
    dialog.SetDlgItemText(IDC_PO_SCANS, "0");
    dialog.SetDlgItemText(IDC_PO_SKIP_START, "4");
    boxes_.ExpectContaining("Invalid Entry", "0");
    dialog.ClickButton(IDOK);
    EXPECT_EQ(setup.ScansToProcess, 50);
    // The start skip of 4 is already typed in, but the checks stop at the refused scan count, so
    // the setup still holds 0.
    EXPECT_EQ(setup.SkipAtStart, 0) << "values after the refused one are not stored";
    // The dialog is still open after the refusal. Once the count is 7, OK stores it together with
    // the 4 typed earlier.
    dialog.SetDlgItemText(IDC_PO_SCANS, "7");
    dialog.ClickButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(setup.ScansToProcess, 7);
  EXPECT_EQ(setup.SkipAtStart, 4);
}

}  // namespace
}  // namespace castflow::test
