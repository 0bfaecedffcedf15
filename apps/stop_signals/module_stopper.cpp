#include "apps/stop_signals/module_stopper.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "apps/stop_signals/stop_request.h"

namespace castflow {

void WatchStopSignalsDuringModuleRuns() {
  // The timer fires inside the module's modal loop, which is where the runner waits.
  auto* watcher = new QTimer(QApplication::instance());
  QObject::connect(watcher, &QTimer::timeout, watcher, [] {
    static int handled = 0;
    const int count = StopSignalCount();
    if (count == handled) return;
    handled = count;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) window->close();
    }
  });
  watcher->start(25);
}

}  // namespace castflow
