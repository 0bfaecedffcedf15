#include "platform/ui/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/ui_application.h"

namespace castflow::ui {

std::string HelpPagePath() {
  if (const char* env = std::getenv("CASTFLOW_HELP"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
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

}  // namespace

bool ShowHelpContents() { return Open(0); }

bool ShowHelpTopic(int topic) { return Open(topic); }

}  // namespace castflow::ui
