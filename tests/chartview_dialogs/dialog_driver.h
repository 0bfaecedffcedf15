// Acting on the plotting module's dialogs from a test: controls of any window found by
// id, mouse events on an owner-drawn area, the colour a swatch shows.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/dialog_window.h"
#include "plot/setup/chart_view_psu.h"
#include "tests/support_ui/modal_driver.h"

class QWidget;

namespace castflow::test {

// A setup record of that plot type, every other setting at its default.
inline CChartViewPsu SetupOfType(int plotType) {
  CChartViewPsu setup;
  setup.PlotType.value = plotType;
  return setup;
}

// Runs `act` once the dialog is up, then returns the dialog's result.
template <typename Dialog>
int RunDialog(Dialog& dialog, const std::function<void()>& act) {
  WhenModal([&](QWidget*) { act(); });
  return dialog.DoModal();
}

// The control of `window` (a dialog's top widget) with this id, or null.
QWidget* ControlById(QWidget* window, int id);
// Clicks push button `id` of `window`.
void ClickById(QWidget* window, int id);
// Chooses entry `index` of drop-down list `id` as a user would.
void ChooseById(QWidget* window, int id, int index);

// A mouse move without a pressed button, or a left click, at pixel (x, y) of `widget`.
void MoveMouse(QWidget* widget, int x, int y);
void ClickMouse(QWidget* widget, int x, int y);

// The colour at the centre of a swatch, as painted.
COLORREF PaintedColor(QWidget* swatch);

// Makes the dialog's window the active one, so that focus moves between its controls.
bool ActivateDialog(ui::DialogWindow& dialog);
// Moves the focus to `id` and waits until it is there.
bool FocusControl(ui::DialogWindow& dialog, int id);

}  // namespace castflow::test
