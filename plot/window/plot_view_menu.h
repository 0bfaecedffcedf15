// The plot window's menu bar for one state: Output, Options and View, with Print All,
// File All and the file items only for several files shown one at a time, and the
// legend item only for overlays.
#pragma once

#include <string>
#include <vector>

namespace castflow::ui {
class MenuBar;
}

namespace castflow::plot {

// `fileNames` without directories; item 34052 + shown is checked. The zoom items start greyed.
void BuildPlotViewMenu(ui::MenuBar& menu, bool overlay, bool multiFile, const std::vector<std::string>& fileNames,
                       int shown, bool cursorOpen, bool legendOpen);

}  // namespace castflow::plot
