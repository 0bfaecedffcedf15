// Metafiles of charts: sound record by record, opened by wmf2svg with the curve and the
// title in it, with a bounding box that says the size asked for.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "plot/output/chart_pictures.h"
#include "plot/output/wmf_paint_device.h"
#include "plot/output/wmf_records.h"
#include "tests/chartview_output/output_charts.h"
#include "tests/support/temp_home.h"

namespace castflow::plot {
namespace {

using test::CheckMetafile;
using test::ProfileModel;

TEST(Metafile, ChartRecordsAreSoundAndReadableBySvgConverter) {
  castflow::test::TempHome home;
  const chart::ChartModel model = ProfileModel(20000);
  const std::string bytes = RenderChartMetafile({&model, {}}, 20000, 15000);
  std::string svg;
  const wmf::test::WalkedMetafile m = CheckMetafile(bytes, home.root(), &svg);
  // 200 x 150 mm in hundredths of a millimetre.
  EXPECT_EQ(m.unitsPerInch, 2540);
  EXPECT_EQ(m.right - m.left, 20000);
  EXPECT_EQ(m.bottom - m.top, 15000);
  EXPECT_EQ(m.windowWidth, 20000);
  EXPECT_EQ(m.windowHeight, 15000);
  EXPECT_LE(m.maxCoordinate, 20000);
  // The curve reduced to the drawing grid, in runs that join.
  ASSERT_FALSE(m.polylineCounts.empty());
  int points = 0;
  for (int count : m.polylineCounts) points += count;
  EXPECT_LT(points, 20000);
  // The title in Windows-1252, the Y label turned upright.
  EXPECT_NE(std::find(m.texts.begin(), m.texts.end(), "Station 12 temp\xE9rature"), m.texts.end());
  EXPECT_NE(std::find_if(m.fontEscapements.begin(), m.fontEscapements.end(),
                         [](int e) { return e == 900 || e == 2700; }),
            m.fontEscapements.end());
  EXPECT_GT(m.clips, 0);
  EXPECT_LT(bytes.size(), 2u * 1024 * 1024);
  EXPECT_NE(svg.find("Station 12"), std::string::npos);
  EXPECT_NE(svg.find("polyline"), std::string::npos);
}

TEST(Metafile, UnitsPerInchShrinkSoLargeSidesFitSixteenBits) {
  castflow::test::TempHome home;
  const chart::ChartModel model = ProfileModel(200);
  struct Case {
    int width, height;  // hundredths of a millimetre
    int unitsPerInch;
  };
  for (const Case& c : {Case{32767, 100, 2540}, Case{100000, 50000, 832}, Case{1000000, 1000, 83}, Case{1, 1, 2540}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const wmf::test::WalkedMetafile m = CheckMetafile(RenderChartMetafile({&model, {}}, c.width, c.height), home.root());
    EXPECT_EQ(m.unitsPerInch, c.unitsPerInch);
    // The box over its units per inch gives the size back (within one unit).
    EXPECT_NEAR((m.right - m.left) * 2540.0 / m.unitsPerInch, c.width, 2540.0 / m.unitsPerInch);
    EXPECT_NEAR((m.bottom - m.top) * 2540.0 / m.unitsPerInch, c.height, 2540.0 / m.unitsPerInch);
    EXPECT_LE(m.maxCoordinate, 32767);
  }
}

TEST(Metafile, PolylinesSplitUnderTheCountAndShareEndPoints) {
  castflow::test::TempHome home;
  wmf::WmfPaintDevice device(30000, 30000);
  {
    QPainter painter(&device);
    painter.setPen(QPen(Qt::black, 1));
    std::vector<QPointF> points;
    for (int i = 0; i < 20000; ++i) points.emplace_back(i % 1000 + 0.1 * (i / 1000), (i * 7) % 1000);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRectF(10, 10, 50, 40));
    painter.drawRect(QRectF(100, 100, 50, 40));
    painter.drawImage(QRectF(200, 200, 16, 16), QImage(8, 8, QImage::Format_RGB32));
    painter.setPen(QPen(Qt::blue, 3, Qt::DashLine));
    painter.drawLine(0, 0, 500, 500);
  }
  const wmf::test::WalkedMetafile m = CheckMetafile(device.Bytes(), home.root());
  ASSERT_GE(m.polylineCounts.size(), 3u);
  for (std::size_t i = 0; i + 1 < m.polylineCounts.size(); ++i) EXPECT_LE(m.polylineCounts[i], 8000);
  // The first two runs: the second starts where the first ended.
  EXPECT_EQ(m.polylineCounts[0], 8000);
  EXPECT_EQ(m.polylineEnds[0].second, m.polylineEnds[1].first);
  EXPECT_EQ(m.ellipses, 1);
  EXPECT_EQ(m.rectangles, 1);
  EXPECT_EQ(m.images, 1);
  EXPECT_NE(std::find(m.penWidths.begin(), m.penWidths.end(), 3 * 2540 / 96), m.penWidths.end());
}

TEST(Metafile, TextOutsideTheCodePageBecomesQuestionMarks) {
  EXPECT_EQ(wmf::ToWindows1252(u"\u00B0C \u20AC \u2014 \u03C3"), "\xB0" "C \x80 \x97 ?");
}

}  // namespace
}  // namespace castflow::plot
