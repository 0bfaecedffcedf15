// What a window's title bar needs: the desktop draws the caption in its own bold title
// font beside the window icon and the minimize, maximize and close buttons, and cuts it
// short when the window is narrower than that.
#pragma once

class QString;
class QWidget;

namespace castflow::ui {

// The width `window` needs to show `caption` whole in its title bar: the caption in the
// bold title font (the window's own font when that is larger), the icon, the three
// buttons and the bar's padding. 0 for an empty caption.
int TitleBarWidth(const QWidget& window, const QString& caption);
// The same for the window's current caption.
int TitleBarWidth(const QWidget& window);

}  // namespace castflow::ui
