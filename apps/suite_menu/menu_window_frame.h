// The Qt side of the menu window: its menu bar and picture in the dialog's window, a
// window that can be resized, minimized and maximized, and the Run menu popped up.
#pragma once

#include <functional>

class QWidget;

namespace castflow::ui {
class MenuBar;
}

namespace castflow::menu {

// Puts the menu bar and the picture (stretched to the client area) into `window`.
void FrameMenuWindow(QWidget* window, castflow::ui::MenuBar& menu, std::function<void(int)> onCommand);

// Pops up the menu at `position` at the top-left corner of the window's client area.
void PopupMenuAtClientOrigin(QWidget* window, castflow::ui::MenuBar& menu, int position);

void MinimizeWindow(QWidget* window);
void RestoreWindow(QWidget* window);

}  // namespace castflow::menu
