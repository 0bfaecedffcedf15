// The chart window: zoom by a mouse drag, undo, and the clicks and signals the plot
// window listens to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include "plot/chart/chart_widget.h"
#include "tests/plot_chart/chart_image.h"

namespace castflow::chart {
namespace {

// Drives a real, shown widget with simulated mouse and focus events and checks its visible ranges
// and the signals it sends. The fixture gives the widget a model with three fixed axes, the third
// logarithmic, and waits until the window is exposed before a test starts. Tests read the layout
// from Geometry(), turn it into mouse positions, and count signals with spies made before the
// action. Where a zoom changes the scales, a copy of the earlier geometry supplies the expected
// values.
class ChartWidgetTest : public testing::Test {
 protected:
  // Model() gives access to the widget's own model, so the assignment replaces its contents in
  // place. If the window is not exposed in time, the ASSERT fails the setup and GoogleTest skips
  // the test body.
  void SetUp() override {
    widget_.resize(test::kWidth, test::kHeight);
    ChartModel& model = widget_.Model();
    model = test::PlainModel();
    model.title = "Cast 12";
    for (int k = 0; k < 3; ++k) {
      model.axes[k].shown = true;
      model.axes[k].label = "Axis " + std::to_string(k);
      model.axes[k].auto_range = false;
      model.axes[k].minimum = 0;
      model.axes[k].maximum = 100;
    }
    // Replaces the 0 to 100 set in the loop, since 0 has no logarithm.
    model.axes[2].log = true;  // 1 to 10000
    model.axes[2].minimum = 1;
    model.axes[2].maximum = 10000;
    model.series.push_back(test::MakeSeries({0, 50, 100}, {10, 60, 30}, 0xFF));
    widget_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));
  }

  // Sends a press, two moves and a release, so the widget sees movement while the button is down.
  // Positions are in widget coordinates.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(&widget_, Qt::LeftButton, {}, from);
    QTest::mouseMove(&widget_, (from + to) / 2);
    QTest::mouseMove(&widget_, to);
    QTest::mouseRelease(&widget_, Qt::LeftButton, {}, to);
  }

  // GoogleTest builds a new fixture for each test, so a zoom or a changed model does not carry
  // over to the next one.
  ChartWidget widget_;
};

TEST_F(ChartWidgetTest, DragZoomsEveryAxisToTheRectangleAndUndoRestores) {
  QSignalSpy zoomed(&widget_, &ChartWidget::zoomed);
  QSignalSpy undone(&widget_, &ChartWidget::zoomUndone);
  const QRect plot = widget_.Geometry().plot;
  // From 20 % to 60 % across and from 25 % to 75 % up.
  const QPoint from(plot.left() + plot.width() / 5, plot.bottom() - plot.height() / 4);
  const QPoint to(plot.left() + 3 * plot.width() / 5, plot.bottom() - 3 * plot.height() / 4);
  // Copied before the drag, because the zoom changes the scales that the expected ends are
  // computed from.
  const ChartGeometry before = widget_.Geometry();
  Drag(from, to);
  ASSERT_EQ(zoomed.count(), 1);
  EXPECT_TRUE(widget_.IsZoomed());
  EXPECT_NEAR(widget_.VisibleRange(0).minimum, before.axes[0].scale.ToData(from.x()), 1e-9);
  EXPECT_NEAR(widget_.VisibleRange(0).maximum, before.axes[0].scale.ToData(to.x()), 1e-9);
  // The corners were rounded down to whole pixels, so the round percentages are met only within
  // half a unit; the checks above compare with the exact pixels.
  EXPECT_NEAR(widget_.VisibleRange(0).minimum, 20, 0.5);
  EXPECT_NEAR(widget_.VisibleRange(1).minimum, 25, 0.5);
  EXPECT_NEAR(widget_.VisibleRange(1).maximum, 75, 0.5);
  // The log axis zooms in its logarithms: a quarter and three quarters of 4 decades.
  EXPECT_NEAR(std::log10(widget_.VisibleRange(2).minimum), 1.0, 0.03);
  // Three quarters of the way from 1 to 10000 is 10^3 = 1000; a linear zoom would give about 7500.
  EXPECT_NEAR(std::log10(widget_.VisibleRange(2).maximum), 3.0, 0.03);
  // The zoomed range now fills the plot area.
  EXPECT_NEAR(widget_.DataToPixel(0, widget_.VisibleRange(0).minimum), widget_.Geometry().plot.left(), 1e-6);
  // The data pixels follow the zoom.
  widget_.repaint();
  // Axis 1 is vertical, so the y pixel decides and the 0 given for x does not matter.
  EXPECT_NEAR(widget_.PixelToData(1, QPoint(0, widget_.Geometry().plot.bottom())), widget_.VisibleRange(1).minimum, 1e-9);

  widget_.UndoZoom();
  EXPECT_EQ(undone.count(), 1);
  EXPECT_FALSE(widget_.IsZoomed());
  EXPECT_EQ(widget_.VisibleRange(0), (AxisRange{0, 100}));
  widget_.UndoZoom();  // nothing to undo
  // The count stays at 1: an undo without a zoom must not send the signal again.
  EXPECT_EQ(undone.count(), 1);
}

TEST_F(ChartWidgetTest, ReversedAxisZoomsInItsNegatedValues) {
  ChartModel& model = widget_.Model();
  model.axes[1].reversed = true;
  model.axes[1].minimum = -100;
  model.axes[1].maximum = 0;
  widget_.update();
  const QRect plot = widget_.Geometry().plot;
  // The plot's top is 0 and its bottom -100, so a tenth down is -10 and halfway is -50. This drag
  // runs downwards, unlike the one in the zoom test, and the minimum must still come out as the
  // smaller value.
  Drag(QPoint(plot.left() + 10, plot.top() + plot.height() / 10), QPoint(plot.right() - 10, plot.top() + plot.height() / 2));
  ASSERT_TRUE(widget_.IsZoomed());
  EXPECT_NEAR(widget_.VisibleRange(1).minimum, -50, 0.5);
  EXPECT_NEAR(widget_.VisibleRange(1).maximum, -10, 0.5);
}

TEST_F(ChartWidgetTest, ShortDragsAndClicksDoNotZoom) {
  QSignalSpy zoomed(&widget_, &ChartWidget::zoomed);
  const QPoint centre = widget_.Geometry().plot.center();
  // Two pixels each way counts as a shaky click, not as a zoom rectangle.
  Drag(centre, centre + QPoint(2, 2));
  QTest::mouseClick(&widget_, Qt::LeftButton, {}, centre);
  EXPECT_EQ(zoomed.count(), 0);
  EXPECT_FALSE(widget_.IsZoomed());
}

TEST_F(ChartWidgetTest, ClicksOnTheTitleAndEachAxisAreReported) {
  QSignalSpy title(&widget_, &ChartWidget::titleClicked);
  QSignalSpy axis(&widget_, &ChartWidget::axisClicked);
  const ChartGeometry geometry = widget_.Geometry();
  QTest::mouseClick(&widget_, Qt::LeftButton, {}, geometry.title_rect.center());
  EXPECT_EQ(title.count(), 1);
  for (int k = 0; k < 3; ++k) {
    QTest::mouseClick(&widget_, Qt::LeftButton, {}, geometry.axes[k].label_rect.center());
    ASSERT_EQ(axis.count(), 1) << k;
    // takeFirst empties the spy, so the next click must bring the count to 1 again. The ASSERT
    // before it keeps it from running on an empty list.
    EXPECT_EQ(axis.takeFirst().at(0).toInt(), k);
    // A tick text of the axis.
    const AxisTick& tick = geometry.axes[k].ticks.front();
    const double along = geometry.axes[k].scale.ToPixel(tick.value);
    // The tick gives the position along the axis and the centre of the scale's rectangle the
    // position across it, so the click lands on the scale and not on the axis label.
    const QPoint on_scale = geometry.axes[k].horizontal ? QPoint(static_cast<int>(along), geometry.axes[k].scale_rect.center().y())
                                                         : QPoint(geometry.axes[k].scale_rect.center().x(), static_cast<int>(along));
    QTest::mouseClick(&widget_, Qt::LeftButton, {}, on_scale);
    ASSERT_EQ(axis.count(), 1) << k;
    const QList<QVariant> arguments = axis.takeFirst();
    EXPECT_EQ(arguments.at(0).toInt(), k);
    EXPECT_EQ(arguments.at(1).value<ChartPart>(), ChartPart::AxisScale);
  }
  QTest::mouseClick(&widget_, Qt::LeftButton, {}, geometry.plot.center());
  // Still 1 from the click on the title: a click inside the plot reports neither title nor axis.
  EXPECT_EQ(title.count(), 1);
  EXPECT_EQ(axis.count(), 0);
}

TEST_F(ChartWidgetTest, FocusAndMouseMovesAreReported) {
  QSignalSpy focus(&widget_, &ChartWidget::focusReceived);
  QSignalSpy moved(&widget_, &ChartWidget::mouseMoved);
  // The event is sent straight to the widget, so the test does not depend on the window system
  // granting focus.
  QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(&widget_, &event);
  EXPECT_EQ(focus.count(), 1);
  QTest::mouseMove(&widget_, QPoint(200, 210));
  // One movement may be reported more than once, so only the last position is compared.
  ASSERT_GE(moved.count(), 1);
  EXPECT_EQ(moved.last().at(0).toPoint(), QPoint(200, 210));
}

}  // namespace
}  // namespace castflow::chart
