// The Help menu: the suite's HTML help page in the desktop's browser, at the anchor of a
// topic. When the page cannot be shown (no browser, no display, no page) a box says so
// and names the file to open by hand.
#pragma once

#include <string>

namespace castflow::ui {

// The help page: $CASTFLOW_HELP when set, else "help/index.html" beside the programs.
std::string HelpPagePath();
// "file:///.../index.html" or, for a topic, "...index.html#topic-2051".
std::string HelpUrl(int topic = 0);
// False after the box that tells why the page was not shown.
bool ShowHelpContents();
bool ShowHelpTopic(int topic);
// The text of that box.
std::string HelpNotShownText();
inline constexpr const char* kHelpCaption = "Help";

}  // namespace castflow::ui
