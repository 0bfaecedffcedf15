// The plot window's top-level widget: passes keys, size and move changes and closing on to
// the CPlotView that owns it.
#pragma once

#include <QWidget>

#include <functional>

namespace castflow::plot {

class PlotViewWidget : public QWidget {
 public:
  struct Events {
    std::function<void(int key)> key;
    std::function<void()> geometry;
    std::function<void()> close;
  };
  explicit PlotViewWidget(Events events) : events_(std::move(events)) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Events events_;
};

}  // namespace castflow::plot
