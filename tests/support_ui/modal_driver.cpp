/*
 * Lets a test act on windows whose exec call blocks it. WhenModal only arms a timer and returns,
 * so it must be called before the window opens; the timer then ticks inside the window's own event
 * loop. ProcessEventsUntil is the opposite: it blocks its caller and runs events itself, also from
 * within such an action.
 */
#include "tests/support_ui/modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ui_application.h"

namespace castflow::test {

void EnsureTestApplication() { ui::EnsureApplication(); }

namespace {

void CloseAllModals() {
  // Closing one window can uncover another below it; the limit ends the loop when a window refuses
  // to close.
  for (int guard = 0; guard < 20; ++guard) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->done(QDialog::Rejected);
    } else {
      modal->close();
    }
  }
}

}  // namespace

void WhenModal(std::function<void(QWidget*)> action, int timeout_ms) {
  EnsureTestApplication();
  struct State {
    QElapsedTimer clock;
    QPointer<QWidget> acted;
    QPointer<QWidget> already_up;  // the modal window of the caller, if any: not ours
    // Kept apart from the pointer, which turns null when the window is deleted and would then look
    // as if nothing had been acted on.
    bool has_acted = false;
  };
  auto state = std::make_shared<State>();
  state->already_up = QApplication::activeModalWidget();
  state->clock.start();
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [state, timer, action = std::move(action), timeout_ms]() {
    QWidget* modal = QApplication::activeModalWidget();
    if (state->has_acted) {
      // Done once the window acted on has gone (or another modal window replaced it).
      if (state->acted.isNull() || modal != state->acted.data() || !state->acted->isVisible()) {
        timer->stop();
        timer->deleteLater();
        return;
      }
    } else if (modal != nullptr && modal->isVisible() && modal != state->already_up.data()) {
      // Set before the action runs: an action that processes events lets this timer tick again,
      // and the action would otherwise start twice.
      state->has_acted = true;
      state->acted = modal;
      state->clock.restart();
      action(modal);
      return;
    }
    if (state->clock.elapsed() > timeout_ms) {
      if (state->has_acted) {
        ADD_FAILURE() << "Modal window still up " << timeout_ms << " ms after the test acted on it: "
                      << (modal ? modal->windowTitle().toStdString() : std::string());
      } else {
        ADD_FAILURE() << "No modal window came up within " << timeout_ms << " ms";
      }
      timer->stop();
      // Deleted later because this code runs inside the timer's own signal.
      timer->deleteLater();
      CloseAllModals();
    }
  });
  timer->start(10);
}

bool ProcessEventsUntil(const std::function<bool()>& done, int timeout_ms) {
  EnsureTestApplication();
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // timeout of 0.
  while (!done()) {
    if (clock.elapsed() > timeout_ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

bool ClickMessageBoxButton(QWidget* widget, const std::string& text) {
  auto* box = qobject_cast<QMessageBox*>(widget);
  if (box == nullptr) return false;
  for (QAbstractButton* button : box->buttons()) {
    QString shown = button->text();
    shown.remove(QLatin1Char('&'));
    if (shown.toStdString() == text) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace castflow::test
