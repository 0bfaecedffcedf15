/*
 * Finds the controls of an open dialog by id and acts on them as a user would, with clicks, list
 * choices, mouse events and focus changes. Clicking and choosing look the control up first; if it
 * is missing or of another kind, they record a test failure and do nothing more. Mouse events are
 * sent directly, so their handlers have run on return, while activation and focus wait in the
 * event loop and report whether they succeeded.
 */
#include "tests/chartview_dialogs/dialog_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support_ui/modal_driver.h"

namespace castflow::test {

QWidget* ControlById(QWidget* window, int id) {
  if (window == nullptr) return nullptr;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (ui::DialogWindow::ControlIdOf(child) == id) return child;
  }
  return nullptr;
}

void ClickById(QWidget* window, int id) {
  auto* button = qobject_cast<QAbstractButton*>(ControlById(window, id));
  if (button == nullptr) {
    ADD_FAILURE() << "no button " << id;
    return;
  }
  button->click();
}

void ChooseById(QWidget* window, int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(ControlById(window, id));
  if (combo == nullptr) {
    ADD_FAILURE() << "no list " << id;
    return;
  }
  combo->setCurrentIndex(index);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so handlers
  // listening to it would otherwise miss the change.
  emit combo->activated(index);
}

void MoveMouse(QWidget* widget, int x, int y) {
  const QPointF at(x, y);
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

void ClickMouse(QWidget* widget, int x, int y) {
  const QPointF at(x, y);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

COLORREF PaintedColor(QWidget* swatch) {
  QImage image(swatch->size(), QImage::Format_RGB32);
  // Draws the widget into an image instead of reading the screen, so nothing lying over the window
  // can affect the colour.
  swatch->render(&image);
  const QColor c = image.pixelColor(image.rect().center());
  return RGB(c.red(), c.green(), c.blue());
}

bool ActivateDialog(ui::DialogWindow& dialog) {
  QWidget* window = dialog.Widget();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  return ProcessEventsUntil([&] { return QApplication::activeWindow() == window; });
}

bool FocusControl(ui::DialogWindow& dialog, int id) {
  dialog.SetFocus(id);
  return ProcessEventsUntil([&] { return dialog.GetFocusId() == id; });
}

}  // namespace castflow::test
