// Overlays drawn as the user sees them: from a new setup every cast gets a colour of its
// own; a setup stored with one colour for every set still draws its casts in that one.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "plot/chart/chart_render.h"
#include "tests/plot_builder/builder_fixture.h"
#include "tests/plot_setup/setup_files.h"
#include "tests/support_plot/colour_distance.h"

namespace castflow::test {
namespace {

constexpr std::array<int, 5> kProfileColumns = {kPressure, kTemperature, kSalinity, kConductivity, kFluorescence};
constexpr int kCurvePixels = 20;  // fewer pixels of a colour are no curve

class OverlayColoursTest : public ChartBuilderTest {
 protected:
  // An overlay of temperature against pressure of four casts, built and drawn.
  void DrawFourCasts() {
    Casts(4);
    working_.PlotType.SetValue(PLOT_SINGLE_Y_OVERLAY);
    Builder(kProfileColumns);
    ASSERT_TRUE(builder_->BuildChart(0));
    ASSERT_EQ(Model().series.size(), 4u);
    image_ = QImage(800, 600, QImage::Format_RGB32);
    image_.fill(Qt::white);
    QPainter painter(&image_);
    plot_ = chart::RenderChart(painter, Model(), {}, image_.rect()).plot;
  }

  // The colours (0x00BBGGRR) inside the plot area that are neither white nor grey (the
  // background, grid and frame), each with its pixel count, the most used first.
  std::vector<std::pair<std::uint32_t, int>> CurveColours() const {
    std::map<std::uint32_t, int> counts;
    const QRect inside = plot_.adjusted(2, 2, -2, -2);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QRgb pixel = image_.pixel(x, y);
        if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) continue;
        ++counts[static_cast<std::uint32_t>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16)];
      }
    }
    std::vector<std::pair<std::uint32_t, int>> curves;
    for (const auto& [colour, count] : counts) {
      if (count >= kCurvePixels) curves.emplace_back(colour, count);
    }
    std::sort(curves.begin(), curves.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return curves;
  }

  QImage image_;
  QRect plot_;
};

TEST_F(OverlayColoursTest, ANewSetupDrawsFourCastsInFourColoursToldApartAtAGlance) {
  DrawFourCasts();
  const auto curves = CurveColours();
  ASSERT_EQ(curves.size(), 4u) << "one colour per cast";
  for (std::size_t a = 0; a < curves.size(); ++a) {
    for (std::size_t b = a + 1; b < curves.size(); ++b) {
      EXPECT_GE(ColourDistance(curves[a].first, curves[b].first), kTellApart)
          << std::hex << curves[a].first << " and " << curves[b].first;
    }
  }
}

TEST_F(OverlayColoursTest, ASetupStoredWithOneColourStillDrawsOneColour) {
  // Stored by an older version, whose new setups gave every set its axis column's colour.
  CChartViewPsu stored;
  constexpr int kOneColour[COverlaySetup::kColumns] = {0x008000, 0x800000, 0x000080, 0x800080, 0x008000};
  for (auto& row : stored.OverlaySetup.ColorArray) std::copy(std::begin(kOneColour), std::end(kOneColour), row.begin());
  const auto path = home_.root() / "one_colour.psa";
  ASSERT_TRUE(WritePsa(path, stored));
  ASSERT_EQ(ReadPsa(path, working_), 0);
  DrawFourCasts();
  const auto curves = CurveColours();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves.front().first, 0x008000u);
}

}  // namespace
}  // namespace castflow::test
