// Old binary plot setups (.psu), written here field by field with the archive as the old
// program laid them out: schemas 2 and 3 read, 1 refused, damage leaves the record alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/archive/archive.h"
#include "plot/setup/chart_view_psu.h"

namespace castflow::test {
namespace {

// Builds the bytes of an old setup. The stream has no field names, so the order and width of the
// calls are the format: one value too many or too few shifts everything after it. The methods
// return the writer to allow chaining in file order.
class PsuWriter {
 public:
  explicit PsuWriter(int schema) : schema_(schema) {}

  PsuWriter& Int(std::int32_t v) { ar_ << v; return *this; }
  PsuWriter& Double(double v) { ar_ << v; return *this; }
  PsuWriter& Text(const std::string& v) { ar_ << v; return *this; }
  // A ranged value takes four integers in the file, so its limits and initial value travel with it
  // and can be damaged too.
  PsuWriter& Ranged(int value, int low, int high, int initial) { return Int(value).Int(low).Int(high).Int(initial); }

  void PrintOptions(int orientation, double width) {
    Int(1).Ranged(orientation, 0, 2, 1).Int(0).Ranged(1, 0, 2, 0).Double(width).Double(100.0);
  }
  void MetafileOptions(double width) { Int(1).Ranged(0, 0, 2, 0).Double(width).Double(80.0); }
  void FileOptions(int width, int height) { Int(1).Int(width).Int(height); }

  // This part precedes the setup's schema number in the stream, so a reader has already gone
  // through it when it finds out that the schema is refused.
  void Base() {
    Int(1).Text("Chart View").Text("/data/in");
    ar_.WriteCount(2);
    Text("a.cnv").Text("b.cnv");
    Ranged(2, 0, 3, 0).Text("/data/out").Text("_p").Text("").Int(1);
    PrintOptions(2, 150.0);
    MetafileOptions(120.0);
    FileOptions(640, 480);
    FileOptions(800, 600);
  }

  // Schema 3 puts one integer before the axis and the duplicate number after it; schema 2 has
  // neither. Only calculation 17 is written with a parameter, the latitude; for other ids the
  // count is 0 and the argument is unused. Several values depend on k, so that axes read in the
  // wrong order show up: axis 4 has symbol 4 and fixed maximum 2.0 + 4 = 6.0.
  void Axis(int k, int calcId, double latitude) {
    if (schema_ >= 3) Int(7);
    Int(1).Int(calcId);
    Int(calcId).Int(0).Int(31).Text("");  // the calc object: id, ordinal, unit, label
    ar_.WriteCount(calcId == 17 ? 1 : 0);
    if (calcId == 17) Double(latitude);
    Int(0).Int(0).Int(0).Text("Axis " + std::to_string(k)).Ranged(5, 0, 11, 0).Int(0x112233);
    Ranged(k, 0, 13, 3).Int(1).Int(0).Double(-1.0).Double(2.0 + k).Int(0).Int(6).Int(2).Int(k == 0 ? 1 : 0);
    if (schema_ >= 3) Int(k);  // DupCnt
  }

  void OutputView(int format) {
    Int(1).Ranged(format, 0, 2, 0).Ranged(1, 0, 2, 0).Ranged(2, 0, 2, 0).Ranged(0, 0, 2, 0);
    MetafileOptions(60.0);
    FileOptions(320, 240);
    FileOptions(330, 250);
  }

  void Overlay() {
    Int(1).Double(1.0).Double(-2.0).Double(0.0).Double(0.5);
    // The three grids are stored flat, five to a row, so the last colour, 49, is expected in
    // [9][4]. The remainders keep symbols within 0..13 and lines within 0..11.
    for (int i = 0; i < 50; ++i) Int(i);
    for (int i = 0; i < 50; ++i) Int(i % 14);
    for (int i = 0; i < 50; ++i) Int(i % 12);
    // Fifteen rows are written, and the schema 3 test expects the start of the last, 0.25 * 14 =
    // 3.5, in element 9 of the array.
    for (int w = 0; w < 15; ++w) Double(0.25 * w).Double(1.5).Int(w % 15).Int(w % 2);
    Int(0x00AAAA).Int(4);
  }

  void TS() {
    if (schema_ >= 3) Int(1);
    Ranged(1, 0, 1, 0).Double(22.0).Double(0.5).Int(3).Int(60).Double(10.0).Int(6).Ranged(1, 0, 2, 0).Int(0x0000CC);
    Axis(0, 81, 0.0);
    Axis(1, 70, 0.0);
  }

  // The whole file; `plotType` as a ranged value with the range given.
  std::vector<std::uint8_t> Whole(int plotTypeValue = 4, int plotTypeHigh = 5, int skipAtStart = 10) {
    Base();
    Int(schema_).Ranged(plotTypeValue, 0, plotTypeHigh, 2).Text("Title").Int(0).Int(0xFF).Text("Courier");
    Ranged(1, 0, 2, 2).Ranged(0, 0, 3, 3).Ranged(2, 0, 3, 0).Int(1).Int(0x010101).Int(0x020202).Ranged(1, 0, 2, 0);
    // Plain integers without ranges; the tenth is ScansToProcess, 250, and the eleventh
    // SkipAtStart, which a caller can make negative.
    const std::int32_t ints[14] = {3, 1, 0, 1, 0, 1, 0, 8, 0, 250, skipAtStart, 2, 1, 1};
    for (std::int32_t v : ints) Int(v);
    Ranged(1, 0, 2, 0);
    // Axis 2 alone gets calculation 17, with latitude 30.0 + 2 = 32.0.
    for (int k = 0; k < 5; ++k) Axis(k, k == 2 ? 17 : 65, 30.0 + k);
    PrintOptions(0, 99.0);
    OutputView(1);
    OutputView(2);
    Overlay();
    TS();
    return ar_.TakeBytes();
  }

 private:
  int schema_;
  CArchive ar_;
};

// The bytes are taken by value and moved into the archive, so a caller's own vector stays usable
// after the load.
void Load(CChartViewPsu& setup, std::vector<std::uint8_t> bytes) {
  CArchive archive(std::move(bytes), "old.psu");
  setup.Serialize(archive);
}

TEST(PsuFormTest, SchemaThreeReadsEverySettingWithDuplicateNumbers) {
  CChartViewPsu setup;
  Load(setup, PsuWriter(3).Whole());
  EXPECT_EQ(setup.InputDir, "/data/in");
  EXPECT_EQ(setup.InputFileArray.GetAt(1), "b.cnv");
  EXPECT_EQ(setup.OutputType.value, OUTPUT_TYPE_JPEG);
  EXPECT_EQ(setup.NameAppend, "_p");
  EXPECT_EQ(setup.LastProcessed, 1);
  EXPECT_EQ(setup.PrintSetup.Orientation.value, ORIENTATION_PORTRAIT);
  // The two print option blocks have different widths, 150.0 here and 99.0 in PrintOptionsView, so
  // a mix-up between them would be noticed.
  EXPECT_EQ(setup.PrintSetup.OutputWidth, 150.0);
  EXPECT_EQ(setup.BitmapSetup.OutputHeight, 600);
  EXPECT_EQ(setup.PlotType.value, PLOT_TS);
  EXPECT_EQ(setup.Title, "Title");
  EXPECT_EQ(setup.FontType, "Courier");
  EXPECT_EQ(setup.ScansToProcess, 250);
  EXPECT_EQ(setup.SkipAtStart, 10);
  EXPECT_EQ(setup.LiftPenOverBadData, 1);
  EXPECT_EQ(setup.PrintSizeFrom.value, 1);
  EXPECT_EQ(setup.Axis[2].CalcID, 17);
  EXPECT_EQ(setup.Axis[2].GetCalc()->GetParameter(0), 32.0);
  EXPECT_EQ(setup.Axis[3].CustomLabel, "Axis 3");
  EXPECT_EQ(setup.Axis[4].LineSymbol.value, 4);
  EXPECT_EQ(setup.Axis[4].FixedMaximum, 6.0);
  EXPECT_EQ(setup.Axis[4].DupCnt, 4);
  EXPECT_EQ(setup.PrintOptionsView.OutputWidth, 99.0);
  EXPECT_EQ(setup.ClipOptionsView.DataFormat.value, 2);
  EXPECT_EQ(setup.FileOptionsView.BitmapView.OutputWidth, 330);
  EXPECT_EQ(setup.OverlaySetup.Offset[1], -2.0);
  EXPECT_EQ(setup.OverlaySetup.ColorArray[9][4], 49);
  EXPECT_EQ(setup.OverlaySetup.ColorWheelSetupRowArray[9].StartRadian, 0.25 * 14);
  EXPECT_EQ(setup.OverlaySetup.HighlightSymbol, 4);
  EXPECT_EQ(setup.TS_PlotSetup.Variable.value, 1);
  EXPECT_EQ(setup.TS_PlotSetup.PointsPerLine, 60);
  EXPECT_EQ(setup.TS_PlotSetup.Axis[1].CalcID, 70);
  EXPECT_EQ(setup.TS_PlotSetup.Axis[1].DupCnt, 1);
}

TEST(PsuFormTest, SchemaTwoHasNoAxisHeadsAndKeepsDuplicateNumbers) {
  CChartViewPsu setup;
  // Set before loading, because schema 2 stores no duplicate number: 9 must survive, where a
  // reader that reset the field or read one anyway would change it.
  setup.Axis[4].DupCnt = 9;
  Load(setup, PsuWriter(2).Whole());
  EXPECT_EQ(setup.Axis[4].DupCnt, 9);
  EXPECT_EQ(setup.Axis[4].CustomLabel, "Axis 4");
  EXPECT_EQ(setup.TS_PlotSetup.Color, 0x0000CC);
  EXPECT_EQ(setup.TS_PlotSetup.Axis[0].CalcID, 81);
}

TEST(PsuFormTest, RefusedOrDamagedFilesLeaveTheRecordAsItWas) {
  CChartViewPsu setup;
  setup.Title = "before";
  // A plain try block is used since the cause and the name in the exception are checked too; the
  // name is that of the record class, not the "old.psu" given to the archive.
  try {
    Load(setup, PsuWriter(1).Whole());
    FAIL() << "schema 1 was read";
  } catch (const castflow::ArchiveException& e) {
    EXPECT_EQ(e.cause(), castflow::ArchiveException::badSchema);
    EXPECT_EQ(e.fileName(), "CChartViewPsu");
  }
  EXPECT_EQ(setup.Title, "before");
  // The two input names come before the schema number in the file, so an empty list shows that
  // values read before the refusal did not reach the record.
  EXPECT_EQ(setup.InputFileArray.GetSize(), 0);

  std::vector<std::uint8_t> cut = PsuWriter(3).Whole();
  // The cut falls in the last axis, so almost the whole setup has been read when the data runs
  // out, and still none of it may stay in the record.
  cut.resize(cut.size() - 20);
  EXPECT_THROW(Load(setup, cut), castflow::ArchiveException);
  EXPECT_EQ(setup.Title, "before");
  EXPECT_EQ(setup.InputDir, CChartViewPsu().InputDir);
}

TEST(PsuFormTest, RefusedValuesOfOldFilesTakeTheirDefaults) {
  CChartViewPsu setup;
  // PlotType 9 in a range stored as 0..10, and a negative skip.
  Load(setup, PsuWriter(3).Whole(9, 10, -5));
  // The stored range 0..10 would admit 9, so value and limits must both return to the default.
  EXPECT_EQ(setup.PlotType, CRangedInt(2, 0, 5, 2));
  EXPECT_EQ(setup.SkipAtStart, 0);
  EXPECT_EQ(setup.Title, "Title");
  EXPECT_EQ(setup.TS_PlotSetup.Axis[0].ReverseScale, 0);
}

}  // namespace
}  // namespace castflow::test
