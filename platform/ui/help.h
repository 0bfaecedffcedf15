// The Help menu: the suite's HTML help page in the desktop's browser, at the anchor of a
// topic. Nothing happens when no browser can be started (or there is no display).
#pragma once

#include <string>

namespace castflow::ui {

// The help page: $CASTFLOW_HELP when set, else "help/index.html" beside the programs.
std::string HelpPagePath();
// "file:///.../index.html" or, for a topic, "...index.html#topic-2051".
std::string HelpUrl(int topic = 0);
bool ShowHelpContents();
bool ShowHelpTopic(int topic);

}  // namespace castflow::ui
