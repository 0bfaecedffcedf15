/*
 * Finds the HTML help page, turns it and an optional topic into a file URL and hands that to the
 * desktop's browser. Both public commands go through OpenOrTell, which tries Open first and shows
 * a message box with the page's path when that fails. The path is worked out afresh on each call,
 * so no state is kept between commands.
 */
#include "platform/ui/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <cstdlib>
#include <filesystem>

#include "platform/msgbox/message_box.h"
#include "platform/ui/ui_application.h"

namespace castflow::ui {

std::string HelpPagePath() {
  // An empty CASTFLOW_HELP counts as unset.
  if (const char* env = std::getenv("CASTFLOW_HELP"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  // When the link cannot be read, the current directory stands in for the program's own.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ((ec ? std::filesystem::current_path(ec) : exe.parent_path()) / "help" / "index.html").string();
}

std::string HelpUrl(int topic) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(HelpPagePath()));
  if (topic != 0) url.setFragment(QStringLiteral("topic-%1").arg(topic));
  return url.toString().toStdString();
}

namespace {

bool Open(int topic) {
  if (!HasDisplay() || !std::filesystem::exists(HelpPagePath())) return false;
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(HelpUrl(topic))));
}

// A Help command that opens nothing says so, and where the page is.
bool OpenOrTell(int topic) {
  if (Open(topic)) return true;
  const std::string text = HelpNotShownText();
  MessageBox(nullptr, text.c_str(), kHelpCaption, MB_OK | MB_ICONINFORMATION);
  return false;
}

}  // namespace

std::string HelpNotShownText() {
  const std::string page = HelpPagePath();
  if (!std::filesystem::exists(page)) return "The help page " + page + " cannot be found.";
  return "The help page cannot be opened: no web browser could be started.\n\nOpen the file " + page +
         " in a web browser.";
}

bool ShowHelpContents() { return OpenOrTell(0); }

bool ShowHelpTopic(int topic) { return OpenOrTell(topic); }

}  // namespace castflow::ui
