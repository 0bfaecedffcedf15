// The user-interface layer has no cursor call of its own, so the application's override
// cursor is used directly.
#include "framework/pages/wait_cursor.h"

#include <QApplication>
#include <QCursor>

#include "platform/ui/ui_application.h"

namespace castflow {

void ShowWaitCursor(bool on) {
  if (qApp == nullptr || !ui::IsUiThread()) return;
  if (on) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else if (QApplication::overrideCursor() != nullptr) {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace castflow
