// The plot setup record: defaults, the plot-type tests, copy and comparison, and the .psa
// form written and read back with the edge cases of old and partial files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "framework/core/xml_read_errors.h"
#include "plot/setup/color_wheel_model.h"
#include "plot/setup/screen_metrics.h"
#include "tests/plot_setup/setup_files.h"
#include "tests/support/temp_home.h"
#include "tests/support_plot/colour_distance.h"

namespace castflow::test {
namespace {

// Every setting of the record away from its default.
void SetEverySetting(CChartViewPsu& s) {
  // The round-trip and default tests can only notice a lost setting if it is changed here, so a
  // setting added to the record needs a line in this function too.
  s.InputFileArray.Add("cast01.cnv");
  s.NameAppend = "_p";
  s.OutputFile = "plot.wmf";
  s.LastProcessed = 2;
  s.OutputType.SetValue(OUTPUT_TYPE_JPEG);
  s.PrintSetup.Orientation.SetValue(ORIENTATION_PORTRAIT);
  s.PrintSetup.PrintFullPage = 0;
  s.PrintSetup.OutputUnits.SetValue(OUTPUT_UNITS_INCHES);
  s.PrintSetup.OutputWidth = 7.5;
  s.PrintSetup.OutputHeight = 5.25;
  s.MetafileSetup.OutputUnits.SetValue(OUTPUT_UNITS_POINTS);
  s.MetafileSetup.OutputWidth = 300;
  s.MetafileSetup.OutputHeight = 200;
  s.JpegSetup.OutputWidth = 640;
  s.JpegSetup.OutputHeight = 480;
  s.BitmapSetup.OutputWidth = 800;
  s.BitmapSetup.OutputHeight = 600;
  s.PlotType.SetValue(PLOT_TS_OVERLAY);
  s.Title = "Station 12";
  s.AddFileName = 0;
  s.TitleColor = 0x0000FF;
  s.FontType = "Courier";
  s.FontSize.SetValue(0);
  s.GridLine.SetValue(1);
  s.GridStyle.SetValue(2);
  s.GridInFront = 1;
  s.InsideBackColor = 0x101010;
  s.OutsideBackColor = 0x202020;
  s.SymbolSize.SetValue(2);
  s.SymbolFrequency = 3;
  s.MonchromePlot = s.PlotSymbolsOnly = s.ShowLineLegends = s.MarkDataPoints = s.ShowPlotShadow = 1;
  s.BlackTextAxes = 1;
  s.AutoRangePadding = 12;
  s.ProcessScansToEnd = 0;
  s.ScansToProcess = 500;
  s.SkipAtStart = 10;
  s.SkipBetweenPoints = 2;
  s.PlotBadScans = 1;
  s.LiftPenOverBadData = 1;
  s.PrintSizeFrom.SetValue(SIZE_FROM_ENTRIES);
  for (int k = 0; k < 5; ++k) {
    CAxis& a = s.Axis[k];
    // Each pass creates its own object, because SetCalc takes ownership. Unit, ordinal and
    // parameter are set first, as calc is empty after the move.
    std::unique_ptr<CCalc> calc = CreateCalcObject(17);  // depth, with a latitude
    calc->SetUnitID(31);
    calc->SetOrdinal(k % 2);
    // The value differs by axis, 45.5 up to 49.5, so variables swapped between axes would show.
    // The round-trip test looks for 48.5 on axis 3.
    calc->SetParameter(0, 45.5 + k);
    a.SetCalc(std::move(calc));
    a.IncludeAxis = k % 2;
    a.Derived = 1;
    a.ShowDateTime = 1;
    a.AutoLabel = 0;
    a.CustomLabel = "Axis " + std::to_string(k);
    a.LineType.SetValue(7);
    a.LineColor = 0x123456 + k;
    a.LineSymbol.SetValue(12);
    a.LinearScale = 0;
    a.AutoRange = 0;
    a.FixedMinimum = -1.5 - k;
    a.FixedMaximum = 99.25;
    a.AutoDivisions = 0;
    a.MajorDivisions = 7;
    a.MinorDivisions = 3;
    // Axis 0 is reversed by default and axis 1 is not, so axis 0 needs the opposite value from the
    // rest to count as changed.
    a.ReverseScale = k == 0 ? 0 : 1;
    a.DupCnt = 2;
  }
  s.PrintOptionsView.OutputWidth = 123.5;
  for (COutputOptionsView* view : {&s.FileOptionsView, &s.ClipOptionsView}) {
    view->DataFormat.SetValue(DATA_FORMAT_BITMAP);
    view->MetafileSizeFrom.SetValue(1);
    view->JpegSizeFrom.SetValue(2);
    view->bitmapSizeFrom.SetValue(1);
    view->MetafileView.OutputWidth = 55.5;
    view->JpegView.OutputHeight = 333;
    view->BitmapView.OutputWidth = 444;
  }
  COverlaySetup& o = s.OverlaySetup;
  o.Offset = {1.5, -2.5, 3.0, 0.25};
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 5; ++c) {
      // Every cell gets a different number, for instance 302 at row 3, column 2, so swapped rows
      // and columns or a shifted index cannot pass as equal. Symbols stay within 0 to 13 and line
      // types within 0 to 11.
      o.ColorArray[r][c] = r * 100 + c;
      o.SymbolArray[r][c] = (r + c) % 14;
      o.LineArray[r][c] = (r * c) % 12;
    }
  }
  // Indexes 4 and 9 are the last column and row filled by the loop above, so reading or copying
  // that stops one short is noticed.
  o.ColorWheelSetupColumnArray[4] = {0.5, 2.5, 7, 1};
  o.ColorWheelSetupRowArray[9] = {1.0, 3.0, 14, 1};
  o.HighlightColor = 0x00FF00;
  o.HighlightSymbol = 13;
  CTS_PlotSetup& ts = s.TS_PlotSetup;
  ts.Variable.SetValue(TS_CONTOUR_THERMOSTERIC);
  ts.Start = 20.5;
  ts.Interval = 0.5;
  ts.SigDigits = 3;
  ts.PointsPerLine = 80;
  ts.LabelPositionPct = 50.0;
  ts.LabelSize = 10;
  ts.LineType.SetValue(2);
  ts.Color = 0x0000AA;
  ts.Axis[1].FixedMaximum = 36.5;
  ts.Axis[0].CustomLabel = "T";
}

TEST(ChartViewPsuTest, DefaultsAndPlotTypeTests) {
  CChartViewPsu s;
  EXPECT_EQ(s.GetModuleID(), 13);
  EXPECT_EQ(s.GetDefaultFileName(), "ChartView.psa");
  EXPECT_EQ(s.GetRootName(), "Chart_View");
  EXPECT_EQ(s.PlotType.value, 2);
  EXPECT_EQ(s.Axis[0].IncludeAxis, 1);
  EXPECT_EQ(s.Axis[2].IncludeAxis, 0);
  EXPECT_EQ(s.Axis[0].CalcID, 99);
  EXPECT_EQ(s.Axis[0].ReverseScale, 1);
  EXPECT_EQ(s.Axis[1].ReverseScale, 0);
  EXPECT_EQ(s.Axis[2].LineColor, 0x800000);
  EXPECT_EQ(s.Axis[4].LineSymbol.value, 11);
  EXPECT_EQ(s.TS_PlotSetup.Axis[0].ReverseScale, 0);
  EXPECT_EQ(s.OverlaySetup.SymbolArray[9][1], 9);
  // Half of the built-in 1920 x 1080 screen at 96 dpi.
  EXPECT_EQ(s.JpegSetup.OutputWidth, 960);
  EXPECT_EQ(s.BitmapSetup.OutputHeight, 540);
  // Printed sizes are in millimetres: 960 pixels at 96 per inch are 10 inches, or 254 mm, and 540
  // pixels are 5.625 inches, or 142.875 mm.
  EXPECT_DOUBLE_EQ(s.PrintSetup.OutputWidth, 254.0);
  EXPECT_DOUBLE_EQ(s.MetafileSetup.OutputHeight, 142.875);

  // The three tests are not exclusive: type 5 is both an overlay and a TS plot, while type 2 is
  // none of the three.
  const struct {
    int type;
    bool singleX, overlay, ts;
  } types[] = {{0, true, false, false}, {1, true, true, false}, {2, false, false, false},
               {3, false, true, false}, {4, false, false, true}, {5, false, true, true}};
  for (const auto& t : types) {
    s.PlotType.SetValue(t.type);
    EXPECT_EQ(s.IsSingleX(), t.singleX) << t.type;
    EXPECT_EQ(s.IsOverlay(), t.overlay) << t.type;
    EXPECT_EQ(s.IsTSPlot(), t.ts) << t.type;
  }
}

TEST(ChartViewPsuTest, NewSetupsColourTheirOverlaySetsApartAndStoredColoursStay) {
  const COverlaySetup fresh;
  // The colours the wheel offers at its default brightness, one every 30 degrees.
  const castflow::wheel::KeyTable keys = castflow::wheel::BrightKeyTable(CColorWheelSetup().Brightness);
  // Collects the wheel's colours by stepping through its key angles, so the loop below can check
  // membership without a fixed list of colours.
  std::set<int> wheel;
  for (int k = 0; k < castflow::wheel::kKeyCount; ++k) {
    wheel.insert(static_cast<int>(castflow::wheel::ColorAtAngle(keys, k * castflow::wheel::kSegment)));
  }
  for (int c = 0; c < COverlaySetup::kColumns; ++c) {
    std::set<int> column;
    for (int r = 0; r < COverlaySetup::kRows; ++r) {
      const int colour = fresh.ColorArray[r][c];
      column.insert(colour);
      EXPECT_TRUE(wheel.count(colour)) << "set " << r << " axis column " << c << " is no colour of the wheel";
      // The first four casts of an overlay are told apart at a glance.
      for (int other = 0; other < r && r < 4; ++other) {
        // Compares each of rows 1 to 3 with the rows before it, six pairs per column. Later rows
        // only have to differ, which the set size checks.
        EXPECT_GE(ColourDistance(colour, fresh.ColorArray[other][c]), kTellApart) << r << ", " << other << " in " << c;
      }
    }
    EXPECT_EQ(column.size(), 10u) << "every set of axis column " << c << " has its own colour";
  }
  // A TS overlay's casts stand apart from the density contours drawn over them.
  const int contours = CTS_PlotSetup().Color;
  for (int r = 0; r < COverlaySetup::kRows; ++r) {
    // Column 4 is the one compared with the contour colour, and here all rows must keep the
    // distance, not just the first four.
    EXPECT_GE(ColourDistance(fresh.ColorArray[r][4], contours), kTellApart) << "TS set " << r;
  }

  // A setup stored with one colour for every set keeps it.
  TempHome home;
  CChartViewPsu stored;
  constexpr int kOneColour[COverlaySetup::kColumns] = {0x008000, 0x800000, 0x000080, 0x800080, 0x008000};
  // kOneColour holds one entry per column, so each copy fills a whole row and all sets end up
  // alike.
  for (auto& row : stored.OverlaySetup.ColorArray) std::copy(std::begin(kOneColour), std::end(kOneColour), row.begin());
  const auto path = home.root() / "one_colour.psa";
  ASSERT_TRUE(WritePsa(path, stored));
  CChartViewPsu read;
  EXPECT_EQ(ReadPsa(path, read), 0);
  // The record being read starts with the varied default colours, so equality shows that the
  // stored ones replaced them.
  EXPECT_EQ(read.OverlaySetup.ColorArray, stored.OverlaySetup.ColorArray);
}

// The defaults come in two halves. SetDefaults resets files, output type and sizes and points both
// directories at the given one; ClearDataSetup resets the plot settings and leaves the
// directories. SetModuleDefaults brings back the state of a new record.
TEST(ChartViewPsuTest, FileDefaultsResetTheSizesAndDataDefaultsThePlot) {
  TempHome home;
  CChartViewPsu s;
  SetEverySetting(s);
  const std::string dir = home.root().string();
  s.SetDefaults(&dir);
  EXPECT_EQ(s.InputDir, dir);
  EXPECT_EQ(s.OutputDir, dir);
  EXPECT_TRUE(s.InputFileArray.IsEmpty());
  EXPECT_EQ(s.OutputType.value, OUTPUT_TYPE_PRINTER);
  EXPECT_EQ(s.JpegSetup, CFileOptions());
  EXPECT_EQ(s.PrintSetup, CPrintOptions());
  EXPECT_EQ(s.Title, "Station 12");  // the plot settings stay
  s.ClearDataSetup();
  EXPECT_TRUE(s.Title.empty());
  EXPECT_EQ(s.Axis[3].MajorDivisions, 4);
  EXPECT_EQ(s.InputDir, dir);
  // Both halves were just reset, so the settings are changed again; otherwise the next check would
  // start from a mostly default record.
  SetEverySetting(s);
  s.SetModuleDefaults();
  EXPECT_TRUE(s == CChartViewPsu());
}

TEST(ChartViewPsuTest, SizeDefaultsAreHalfTheScreenTheWindowLayerReports) {
  castflow::ScreenMetrics screen;
  screen.widthPixels = 2560;
  screen.heightPixels = 1440;
  screen.widthMillimetres = 600.0;
  screen.heightMillimetres = 340.0;
  // The provider must be in place before the setup is built, since sizes are worked out during
  // construction. The lambda copies the screen, so it does not depend on the local variable. The
  // call returns the provider it replaces.
  const castflow::ScreenMetricsProvider previous = castflow::SetScreenMetricsProvider([screen] { return screen; });
  const CChartViewPsu s;
  // Restored at once so that other tests see the built-in screen. The setup keeps the sizes it was
  // built with.
  castflow::SetScreenMetricsProvider(previous);
  EXPECT_EQ(s.JpegSetup.OutputWidth, 1280);
  EXPECT_EQ(s.BitmapSetup.OutputHeight, 720);
  // The reported millimetres are halved directly: 600 gives 300. Working from 1280 pixels at 96
  // per inch would give about 339.
  EXPECT_EQ(s.PrintSetup.OutputWidth, 300.0);
  EXPECT_EQ(s.FileOptionsView.MetafileView.OutputHeight, 170.0);
  EXPECT_EQ(CFileOptions().OutputWidth, 960);  // the built-in screen again
}

// Axes 0 and 1 count as two, and counting goes on from axis 2 until the first excluded one. Axis 3
// alone therefore adds nothing, but including axis 2 brings in both and gives 4. A TS plot gives 2
// even with all the optional axes included.
TEST(ChartViewPsuTest, ActiveAxesCountFromAxisTwoWithoutGaps) {
  CChartViewPsu s;
  EXPECT_EQ(s.GetActiveAxisCount(), 2);
  s.Axis[3].IncludeAxis = 1;  // axis 2 still excluded
  EXPECT_EQ(s.GetActiveAxisCount(), 2);
  s.Axis[2].IncludeAxis = 1;
  EXPECT_EQ(s.GetActiveAxisCount(), 4);
  s.Axis[4].IncludeAxis = 1;
  EXPECT_EQ(s.GetActiveAxisCount(), 5);
  s.PlotType.SetValue(PLOT_TS);
  EXPECT_EQ(s.GetActiveAxisCount(), 2);
}

TEST(ChartViewPsuTest, ComparisonSeesEverySettingButLastProcessed) {
  CChartViewPsu a;
  CChartViewPsu b(a);
  EXPECT_TRUE(a == b);
  b.LastProcessed = 4;
  EXPECT_TRUE(a == b);
  b.JpegSetup.OutputWidth = 961;
  EXPECT_FALSE(a == b);
  // Starting again from a copy of a leaves exactly one difference for each check.
  b = a;
  b.OverlaySetup.ColorArray[3][2] = 0x111111;
  EXPECT_FALSE(a == b);
  b = a;
  b.OutputType.SetValue(OUTPUT_TYPE_BITMAP);
  EXPECT_FALSE(a == b);
  // Axis variables compare by kind and sensor, not unit or CalcID.
  b = a;
  std::unique_ptr<CCalc> calc = CreateCalcObject(99);
  calc->SetUnitID(5);
  b.Axis[1].SetCalc(std::move(calc));
  EXPECT_TRUE(a == b);
  b.Axis[1].SetCalc(CreateCalcObject(81));
  EXPECT_FALSE(a == b);
  // A copy owns its own variable.
  CChartViewPsu c;
  SetEverySetting(c);
  b = c;
  EXPECT_TRUE(b == c);
  // Different pointers show that the variable itself was copied, so changing it in one setup
  // leaves the other as it was.
  EXPECT_NE(b.Axis[0].GetCalc(), c.Axis[0].GetCalc());
  EXPECT_EQ(b.Axis[0].CalcID, 17);
}

TEST(ChartViewPsuTest, PsaRoundTripKeepsEverySetting) {
  TempHome home;
  CChartViewPsu written;
  SetEverySetting(written);
  ASSERT_TRUE(WritePsa(home.root() / "ChartView.psa", written));
  CChartViewPsu read;
  EXPECT_EQ(ReadPsa(home.root() / "ChartView.psa", read), 0) << CXmlReadErrors::GetInstance()->GetErrorList();
  EXPECT_TRUE(read == written);
  // Checked separately because the comparison ignores LastProcessed. The same holds for the unit
  // below.
  EXPECT_EQ(read.LastProcessed, 2);
  EXPECT_EQ(read.Axis[3].GetCalc()->GetParameter(0), 48.5);
  EXPECT_EQ(read.Axis[3].GetCalc()->GetUnitID(), 31);
  EXPECT_EQ(read.TS_PlotSetup.Axis[0].CustomLabel, "T");
}

// The element order is part of the file form, so moving a write call in the record breaks this
// test even when reading still works.
TEST(ChartViewPsuTest, PsaOrderPutsOutputTypeAfterTheInputListAndTheSizesAfterLastProcessed) {
  TempHome home;
  CChartViewPsu s;
  const std::string text = PsaText(s, home.root() / "order.psa");
  const char* order[] = {"<Version", "<ServerName", "<InputDir", "<InputFileArray", "<OutputType", "<OutputDir",
                         "<NameAppend", "<OutputFile", "<LastProcessed", "<PrintSetup", "<MetafileSetup",
                         "<JpegSetup", "<BitmapSetup", "<PlotType", "<PrintSizeFrom", "<Axis index=\"0\"",
                         "<Axis index=\"4\"", "<PrintOptionsView", "<FileOptionsView", "<ClipOptionsView",
                         "<OverlaySetup", "<TS_PlotSetup"};
  std::size_t last = 0;
  for (const char* element : order) {
    // The search starts at the top each time and finds the first occurrence. The axes of the TS
    // setup come later in the text and do not disturb the result, but a name that also appeared
    // earlier inside another element would.
    const std::size_t at = text.find(element);
    // Stops at a missing element, because npos stored as the last position would make every later
    // comparison fail as well.
    ASSERT_NE(at, std::string::npos) << element;
    EXPECT_GT(at, last) << element;
    last = at;
  }
  EXPECT_NE(text.find("<Calc CalcID=\"99\""), std::string::npos);
}

TEST(ChartViewPsuTest, OldAndPartialFilesReadWithTheirNotes) {
  TempHome home;
  CChartViewPsu s;
  // The values 3 and 9 are chosen to be recognised later: 3 identifies the one DupCnt element to
  // cut out, and 9 differs from the default of 4 divisions.
  s.Axis[2].DupCnt = 3;
  s.Axis[3].MajorDivisions = 9;
  const auto path = home.root() / "old.psa";
  std::string text = PsaText(s, path);
  // Written before the duplicate number existed: 0 and a note.
  std::ofstream(path, std::ios::binary) << Replaced(text, "<DupCnt value=\"3\" />", "");
  CChartViewPsu read;
  // The return value is 1 for a file that is usable but has a note, against 0 for a complete one.
  EXPECT_EQ(ReadPsa(path, read), 1);
  EXPECT_EQ(read.Axis[2].DupCnt, 0);
  EXPECT_EQ(CXmlReadErrors::GetInstance()->GetErrorList(), "DupCnt");

  // Three axes only: axes 3 and 4 keep their defaults and the setup is not usable.
  const std::size_t axis3 = text.find("<Axis index=\"3\"");
  const std::size_t view = text.find("<PrintOptionsView");
  ASSERT_NE(axis3, std::string::npos);
  // Joins the text before axis 3 to the text from the print view on, which drops axes 3 and 4. It
  // starts from the unchanged text, so DupCnt is back. The temporary stream closes at the end of
  // the statement, before the file is read.
  std::ofstream(path, std::ios::binary) << text.substr(0, axis3) + text.substr(view);
  CChartViewPsu partial;
  EXPECT_EQ(ReadPsa(path, partial), TDWXML::TDW_E_UNUSABLE);
  // The original text held 9 for this axis, so 4 can only be the default. Axis 2 still shows its
  // stored 3: an unusable result does not undo what was read before the gap.
  EXPECT_EQ(partial.Axis[3].MajorDivisions, 4);
  EXPECT_EQ(partial.Axis[2].DupCnt, 3);
  EXPECT_EQ(CXmlReadErrors::GetInstance()->GetSeverity(), 3);
  // The list holds only this read's note; DupCnt from the earlier read is gone.
  EXPECT_EQ(CXmlReadErrors::GetInstance()->GetErrorList(), "Axis");
}

}  // namespace
}  // namespace castflow::test
