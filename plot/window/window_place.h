// Where the plot window and its small windows (cursor position, legend) open. Every
// rectangle here is a frame rectangle (title bar and borders included) in screen pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

#include "platform/ui/dialog_window.h"

class QWidget;

namespace castflow::plot {

// The available area of the primary screen (a plain 1024 x 768 without one).
QRect PrimaryScreenArea();
// The available area of the screen that holds the most of `rect`; `fallback` when the
// rectangle lies on no screen.
QRect ScreenAreaOf(const QRect& rect, const QRect& fallback);
// `rect` moved, and shrunk where it is larger, so that it lies wholly inside `area`.
QRect MovedInto(const QRect& rect, const QRect& area);

// The first place of a small window of `size` next to the plot window `plotFrame` whose
// menu bar is `menuBar`, on the plot window's screen `area`: to its right, else to its
// left, else (no room beside it) inside it along its right edge below the menu bar; in
// each case below the windows of `taken` that are in the way. Never over the menu bar or
// one of `taken`, always wholly inside `area` when the window fits there at all.
QPoint FirstPlaceBeside(const QRect& plotFrame, const QRect& menuBar, const QRect& area, QSize size,
                        const std::vector<QRect>& taken);

// Where small window `window` (its controls made and its size set, not yet shown) of the
// plot window `plotWindow` opens: its remembered top left `remembered` when the window lies
// there wholly on a screen and clear of the plot window's menu bar; otherwise, and with
// none remembered ((-1, -1), or the module's starting (0, 0)), beside the plot window,
// apart from the plot window's other small windows that are open. Without a plot window a
// remembered place is moved onto a screen.
QPoint SmallWindowPlace(const QWidget& window, const QWidget* plotWindow, QPoint remembered);
// Moves `window` there (called while it is being made, before it is shown).
void PlaceSmallWindow(ui::DialogWindow& window, HWND plotWindow, QPoint remembered);

}  // namespace castflow::plot
