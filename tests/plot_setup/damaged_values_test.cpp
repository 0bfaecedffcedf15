// Values in a .psa file that the pages would refuse: each takes its default and is listed
// by the read-error collector with severity 1, and the rest of the setup reads on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "framework/core/xml_read_errors.h"
#include "tests/plot_setup/setup_files.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Ordered comparisons with NaN are false, so a check for "below low or above high" would let it
// through. The rows that use it need the reader to refuse it explicitly.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One damaged value and how to recognise its repair. The damage goes in by one of two routes: a
// field changed in the record before writing, or the written text changed afterwards, for states
// such as a widened range. A row uses one route and fills the other with a do-nothing function.
struct DamageCase {
  const char* element;  // the name the collector lists
  std::function<void(CChartViewPsu&)> damage;                  // applied before writing
  std::function<std::string(const std::string&)> edit;        // applied to the written text
  std::function<bool(const CChartViewPsu&)> defaulted;         // true when the default is back
};

TEST(DamagedValuesTest, RefusedValuesTakeTheirDefaultsAndAreListed) {
  // These stand in for the unused route, because the loop calls both functions for each row and an
  // empty std::function would throw.
  const auto none = [](CChartViewPsu&) {};
  const auto asWritten = [](const std::string& text) { return text; };
  // The first PlotType row raises the stored upper limit together with the value: 9 lies inside
  // the file's own 0..10, yet the whole ranged value must come back as 2 in 0..5. So limits in the
  // file must not widen what is accepted. The second row leaves the range at 0..5 and stores 7.
  // Defaults can depend on the place as well as the element: OutputWidth falls back to 960 in
  // JpegSetup but to 254.0 in PrintSetup.
  const std::vector<DamageCase> cases = {
      {"PlotType", none,
       [](const std::string& t) { return Replaced(t, "<PlotType value=\"2\" high=\"5\"", "<PlotType value=\"9\" high=\"10\""); },
       [](const CChartViewPsu& s) { return s.PlotType == CRangedInt(2, 0, 5, 2); }},
      {"PlotType", none,
       [](const std::string& t) { return Replaced(t, "<PlotType value=\"2\"", "<PlotType value=\"7\""); },
       [](const CChartViewPsu& s) { return s.PlotType.value == 2; }},
      {"LineSymbol", [](CChartViewPsu& s) { s.Axis[1].LineSymbol.value = 20; }, asWritten,
       [](const CChartViewPsu& s) { return s.Axis[1].LineSymbol.value == 3; }},
      {"LineType", [](CChartViewPsu& s) { s.Axis[2].LineType.value = -1; }, asWritten,
       [](const CChartViewPsu& s) { return s.Axis[2].LineType.value == 0; }},
      {"MajorDivisions", [](CChartViewPsu& s) { s.Axis[2].MajorDivisions = 0; }, asWritten,
       [](const CChartViewPsu& s) { return s.Axis[2].MajorDivisions == 4; }},
      {"MinorDivisions", [](CChartViewPsu& s) { s.Axis[0].MinorDivisions = 101; }, asWritten,
       [](const CChartViewPsu& s) { return s.Axis[0].MinorDivisions == 1; }},
      {"FixedMaximum", [](CChartViewPsu& s) { s.Axis[1].FixedMaximum = kNaN; }, asWritten,
       [](const CChartViewPsu& s) { return s.Axis[1].FixedMaximum == 10.0; }},
      {"SymbolFrequency", [](CChartViewPsu& s) { s.SymbolFrequency = 10; }, asWritten,
       [](const CChartViewPsu& s) { return s.SymbolFrequency == 6; }},
      {"AutoRangePadding", [](CChartViewPsu& s) { s.AutoRangePadding = 21; }, asWritten,
       [](const CChartViewPsu& s) { return s.AutoRangePadding == 5; }},
      {"ScansToProcess", [](CChartViewPsu& s) { s.ScansToProcess = 0; }, asWritten,
       [](const CChartViewPsu& s) { return s.ScansToProcess == 1; }},
      {"SkipAtStart", [](CChartViewPsu& s) { s.SkipAtStart = -5; }, asWritten,
       [](const CChartViewPsu& s) { return s.SkipAtStart == 0; }},
      {"SkipBetweenPoints", [](CChartViewPsu& s) { s.SkipBetweenPoints = -1; }, asWritten,
       [](const CChartViewPsu& s) { return s.SkipBetweenPoints == 0; }},
      {"Interval", [](CChartViewPsu& s) { s.TS_PlotSetup.Interval = 0.0; }, asWritten,
       [](const CChartViewPsu& s) { return s.TS_PlotSetup.Interval == 1.0; }},
      {"SigDigits", [](CChartViewPsu& s) { s.TS_PlotSetup.SigDigits = 11; }, asWritten,
       [](const CChartViewPsu& s) { return s.TS_PlotSetup.SigDigits == 2; }},
      {"PointsPerLine", [](CChartViewPsu& s) { s.TS_PlotSetup.PointsPerLine = 1; }, asWritten,
       [](const CChartViewPsu& s) { return s.TS_PlotSetup.PointsPerLine == 40; }},
      {"LabelPositionPct", [](CChartViewPsu& s) { s.TS_PlotSetup.LabelPositionPct = 101; }, asWritten,
       [](const CChartViewPsu& s) { return s.TS_PlotSetup.LabelPositionPct == 5.0; }},
      {"LabelSize", [](CChartViewPsu& s) { s.TS_PlotSetup.LabelSize = 0; }, asWritten,
       [](const CChartViewPsu& s) { return s.TS_PlotSetup.LabelSize == 8; }},
      {"Start", [](CChartViewPsu& s) { s.TS_PlotSetup.Start = kNaN; }, asWritten,
       [](const CChartViewPsu& s) { return s.TS_PlotSetup.Start == 0.0; }},
      {"LinearScale", [](CChartViewPsu& s) { s.TS_PlotSetup.Axis[1].LinearScale = 0; }, asWritten,
       [](const CChartViewPsu& s) { return s.TS_PlotSetup.Axis[1].LinearScale == 1; }},
      {"ReverseScale", [](CChartViewPsu& s) { s.TS_PlotSetup.Axis[0].ReverseScale = 1; }, asWritten,
       [](const CChartViewPsu& s) { return s.TS_PlotSetup.Axis[0].ReverseScale == 0; }},
      {"Brightness", [](CChartViewPsu& s) { s.OverlaySetup.ColorWheelSetupRowArray[4].Brightness = 15; }, asWritten,
       [](const CChartViewPsu& s) { return s.OverlaySetup.ColorWheelSetupRowArray[4].Brightness == 11; }},
      {"SymbolArray", [](CChartViewPsu& s) { s.OverlaySetup.SymbolArray[9][4] = 14; }, asWritten,
       [](const CChartViewPsu& s) { return s.OverlaySetup.SymbolArray[9][4] == 3; }},
      {"LineArray", [](CChartViewPsu& s) { s.OverlaySetup.LineArray[0][0] = 12; }, asWritten,
       [](const CChartViewPsu& s) { return s.OverlaySetup.LineArray[0][0] == 0; }},
      {"HighlightSymbol", [](CChartViewPsu& s) { s.OverlaySetup.HighlightSymbol = -1; }, asWritten,
       [](const CChartViewPsu& s) { return s.OverlaySetup.HighlightSymbol == 0; }},
      {"Offset", [](CChartViewPsu& s) { s.OverlaySetup.Offset[2] = kNaN; }, asWritten,
       [](const CChartViewPsu& s) { return s.OverlaySetup.Offset[2] == 0.0; }},
      {"OutputWidth", [](CChartViewPsu& s) { s.JpegSetup.OutputWidth = 100000; }, asWritten,
       [](const CChartViewPsu& s) { return s.JpegSetup.OutputWidth == 960; }},
      {"OutputHeight", [](CChartViewPsu& s) { s.FileOptionsView.BitmapView.OutputHeight = 31; }, asWritten,
       [](const CChartViewPsu& s) { return s.FileOptionsView.BitmapView.OutputHeight == 540; }},
      {"OutputWidth", [](CChartViewPsu& s) { s.PrintSetup.OutputWidth = -3.0; }, asWritten,
       [](const CChartViewPsu& s) { return s.PrintSetup.OutputWidth == 254.0; }},
      {"OutputHeight", [](CChartViewPsu& s) { s.MetafileSetup.OutputHeight = kNaN; }, asWritten,
       [](const CChartViewPsu& s) { return s.MetafileSetup.OutputHeight == 142.875; }},
      {"Orientation", none,
       [](const std::string& t) { return Replaced(t, "<Orientation value=\"1\"", "<Orientation value=\"5\""); },
       [](const CChartViewPsu& s) { return s.PrintSetup.Orientation.value == 1; }},
  };
  TempHome home;
  // The same path serves twice in each round: PsaText uses it as scratch for the undamaged text,
  // then the edited text overwrites it.
  const auto path = home.root() / "damaged.psa";
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.element);
    // A new record for each row keeps damage from piling up; a leftover from the row before would
    // add a second name to the error list.
    CChartViewPsu written;
    written.Title = "kept";
    c.damage(written);
    const std::string text = c.edit(PsaText(written, path));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadPsa opens it. Binary mode keeps the line ends as the writer made them.
    std::ofstream(path, std::ios::binary) << text;
    CChartViewPsu read;
    // A read that met a refused value returns 1, apart from the -1 that ReadPsa gives when the
    // file can't be opened.
    EXPECT_EQ(ReadPsa(path, read), 1);
    // The whole list is compared, so the test also fails if a neighbouring element is reported or
    // the same one is listed twice.
    EXPECT_EQ(CXmlReadErrors::GetInstance()->GetErrorList(), c.element);
    EXPECT_EQ(CXmlReadErrors::GetInstance()->GetSeverity(), 1);
    EXPECT_TRUE(c.defaulted(read));
    EXPECT_EQ(read.Title, "kept");
  }
}

// Items carry their own position, so a bad index must neither write outside the arrays nor disturb
// other cells. Color index 49 is cell [9][4], as 9 * 5 + 4 = 49; once it claims 60, nothing in the
// file fills that cell.
TEST(DamagedValuesTest, GridItemsOutsideTheGridAreIgnored) {
  TempHome home;
  const auto path = home.root() / "grid.psa";
  CChartViewPsu written;
  // A colour set on purpose in cell [1][2], index 7, shows later that the valid items of the
  // damaged grid were still read.
  written.OverlaySetup.ColorArray[1][2] = 0x0A0B0C;
  std::string text = PsaText(written, path);
  // An item claiming index 60 and an offset claiming column 7 point outside the grids.
  text = Replaced(text, "<Color index=\"49\"", "<Color index=\"60\"");
  text = Replaced(text, "<Offset ColumnIndex=\"3\"", "<Offset ColumnIndex=\"7\"");
  std::ofstream(path, std::ios::binary) << text;
  CChartViewPsu read;
  EXPECT_EQ(ReadPsa(path, read), 1);
  // Both stray items come out as a single entry under the enclosing element, not as Color and
  // Offset.
  EXPECT_EQ(CXmlReadErrors::GetInstance()->GetErrorList(), "OverlaySetup");
  EXPECT_EQ(read.OverlaySetup.ColorArray[1][2], 0x0A0B0C);
  // The cell whose item was sent astray must equal that of a newly built record.
  EXPECT_EQ(read.OverlaySetup.ColorArray[9][4], CChartViewPsu().OverlaySetup.ColorArray[9][4]);
  EXPECT_EQ(read.OverlaySetup.Offset[3], 0.0);
}

}  // namespace
}  // namespace castflow::test
