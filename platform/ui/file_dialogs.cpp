/*
 * Asks the user for files, folders, colors and printer settings. Each public function packs its
 * arguments into a FileDialogRequest and passes it to Ask, which calls the installed handler or,
 * when there is none, ShowQtDialog. The answer travels back the same way, and the caller's
 * variables are written only once it has been accepted. The handler is the one piece of state
 * shared between calls, and a mutex guards it. Saving is the one request that may be asked
 * repeatedly, until a name is settled or the user cancels.
 */
#include "platform/ui/file_dialogs.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/msgbox/message_box.h"
#include "platform/ui/control_widgets.h"
#include "platform/ui/dialog_window.h"
#include "platform/ui/selection_order.h"
#include "platform/ui/ui_application.h"

namespace castflow::ui {
namespace {

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hands out a reference to the shared handler, so callers must hold HandlerMutex for as long as
// they use it.
FileDialogHandler& InstalledHandler() {
  static FileDialogHandler handler;
  return handler;
}

// Builds one entry per filter, separated by ";;". The name is cut at its first parenthesis and the
// real patterns are put there: "Text (*.txt)" with the patterns *.txt and *.log becomes "Text
// (*.txt *.log)".
QString QtFilter(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const FileFilter& f : filters) {
    QStringList patterns;
    for (const std::string& p : f.patterns) patterns << QString::fromStdString(p);
    // Qt reads the patterns from the parentheses; the Windows name may show others.
    parts << QString::fromStdString(f.name).section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") +
                 patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
  }
  return parts.join(QStringLiteral(";;"));
}

// A multi-select dialog reports its files in the order the user picked them: the dialog's
// own widgets (not the desktop's) let the selection be followed as it changes.
void FollowPickingOrder(QFileDialog& dialog, SelectionOrder& order) {
  // Has to come before the search for "listView" below, because a native dialog doesn't offer Qt's
  // own list widget to follow.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // The connections hold `order` by reference, so it must stay alive while the dialog runs.
  QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&order](const QString&) { order.OnFolderChanged(); });
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  if (view == nullptr || view->selectionModel() == nullptr) return;
  QItemSelectionModel* selection = view->selectionModel();
  QObject::connect(selection, &QItemSelectionModel::selectionChanged, &dialog, [selection, &order] {
    // Passes on the whole current selection each time, not just the change; working out the
    // picking order from successive selections is left to SelectionOrder.
    std::vector<std::string> names;
    for (const QModelIndex& index : selection->selectedRows()) names.push_back(index.data().toString().toStdString());
    order.OnSelectionChanged(names);
  });
}

// The chosen paths in the order the user picked them (the dialog's order when it was lost).
std::vector<std::string> InPickingOrder(const QStringList& chosen, const SelectionOrder& order) {
  // The two lists run in parallel: names[i] is the file name of paths[i]. The order is tracked by
  // name, and the index leads back to the full path.
  std::vector<std::string> names, paths;
  for (const QString& f : chosen) {
    paths.push_back(f.toStdString());
    names.push_back(std::filesystem::path(paths.back()).filename().string());
  }
  std::vector<std::string> ordered;
  for (const std::string& name : order.Result(names))
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) ordered.push_back(paths[i]);
  // A differing count means the names didn't map one to one onto the paths, for instance when a
  // name is missing from the result or two paths share one. The dialog's own order is then
  // returned, so no file is dropped or doubled.
  return ordered.size() == paths.size() ? ordered : paths;
}

FileDialogAnswer ShowQtDialog(const FileDialogRequest& request) {
  FileDialogAnswer answer;
  if (!HasDisplay()) {
    // Nobody could answer it: the dialog is cancelled rather than left waiting unseen.
    std::fprintf(stderr, "%s: no display for this dialog; cancelled\n", request.title.c_str());
    std::fflush(stderr);
    return answer;
  }
  // The body fills `answer` through a reference to this stack frame, so the call has to wait until
  // the body has run. A `return` inside it leaves only the body.
  RunOnUiThread([&] {
    QWidget* owner = WidgetOf(request.owner);
    // Uses the top-level window around the owner, so the dialog belongs to the whole window and
    // not to a control within it.
    if (owner) owner = owner->window();
    const QString title = QString::fromStdString(request.title);
    const QString start = QString::fromStdString(request.initial_path);
    if (request.kind == FileDialogKind::kPrint) {
      if (request.printer == nullptr) return;
      QPrintDialog dialog(request.printer, owner);
      dialog.setWindowTitle(title);
      answer.accepted = dialog.exec() == QDialog::Accepted;
      return;
    }
    if (request.kind == FileDialogKind::kColor) {
      // A cancelled color dialog returns an invalid color, which is the only sign of the cancel.
      const QColor chosen = QColorDialog::getColor(ToQColor(request.color), owner, title);
      if (chosen.isValid()) {
        answer.accepted = true;
        answer.color = FromQColor(chosen);
      }
      return;
    }
    QFileDialog dialog(owner, title, start, QtFilter(request.filters));
    // Declared outside the switch because it is filled while the dialog runs and read after it
    // closes.
    SelectionOrder order;
    switch (request.kind) {
      case FileDialogKind::kOpen: dialog.setFileMode(QFileDialog::ExistingFile); break;
      case FileDialogKind::kOpenMultiple:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        FollowPickingOrder(dialog, order);
        break;
      case FileDialogKind::kSave:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question is asked after the default extension is added.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        break;
      case FileDialogKind::kFolder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
      default: break;
    }
    if (dialog.exec() == QDialog::Accepted) {
      answer.accepted = true;
      if (request.kind == FileDialogKind::kOpenMultiple) {
        answer.paths = InPickingOrder(dialog.selectedFiles(), order);
      } else {
        for (const QString& f : dialog.selectedFiles()) answer.paths.push_back(f.toStdString());
      }
    }
  });
  return answer;
}

FileDialogAnswer Ask(const FileDialogRequest& request) {
  FileDialogHandler handler;
  {
    // The handler is copied under the lock and called after its release. A handler may run for as
    // long as a user takes to answer, and one that called SetFileDialogHandler with the lock still
    // held would deadlock.
    std::lock_guard<std::mutex> lock(HandlerMutex());
    handler = InstalledHandler();
  }
  return handler ? handler(request) : ShowQtDialog(request);
}

// Removes a single leading dot, so ".txt" and "txt" both give "txt"; GetSaveFileName puts the dot
// back when it appends the extension.
std::string WithoutDot(const std::string& extension) {
  return !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
}

}  // namespace

// Returns the handler that was installed before, so a caller can put it back later. Installing an
// empty one brings back the Qt dialogs.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
  std::lock_guard<std::mutex> lock(HandlerMutex());
  FileDialogHandler previous = std::move(InstalledHandler());
  InstalledHandler() = std::move(handler);
  return previous;
}

// Splits at '|' and takes the fields in pairs of name and patterns. "Text|*.txt;*.log|All|*.*||"
// gives the fields Text, *.txt;*.log, All, *.* and an empty one, hence two filters, the first with
// two patterns. A last name without a pattern field is dropped.
std::vector<FileFilter> ParseWindowsFilter(const std::string& filter) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : filter) {
    if (c == '|') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // Keeps a last field that no '|' closes, so "Text|*.txt" works without the end marks.
  if (!field.empty()) fields.push_back(field);
  std::vector<FileFilter> filters;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    if (fields[i].empty()) break;  // the "||" end
    FileFilter f;
    f.name = fields[i];
    std::string pattern;
    // The added ';' flushes the last pattern through the same branch as the others. Empty patterns
    // are skipped and spaces dropped, so "*.txt; *.log" gives *.txt and *.log.
    for (char c : fields[i + 1] + ";") {
      if (c == ';') {
        if (!pattern.empty()) f.patterns.push_back(pattern);
        pattern.clear();
      } else if (c != ' ') {
        pattern += c;
      }
    }
    filters.push_back(std::move(f));
  }
  return filters;
}

// `path` is both the starting point and the result; it is unchanged when the function returns
// false.
bool GetOpenFileName(HWND owner, const std::string& title, const std::string& filter, std::string& path,
                     const std::string& default_extension) {
  FileDialogRequest request;
  request.kind = FileDialogKind::kOpen;
  request.owner = owner;
  request.title = title;
  request.filters = ParseWindowsFilter(filter);
  request.initial_path = path;
  request.default_extension = WithoutDot(default_extension);
  const FileDialogAnswer answer = Ask(request);
  if (!answer.accepted || answer.paths.empty()) return false;
  path = answer.paths.front();
  return true;
}

bool GetOpenFileNames(HWND owner, const std::string& title, const std::string& filter,
                      const std::string& initial_directory, std::string& directory, std::vector<std::string>& names) {
  FileDialogRequest request;
  request.kind = FileDialogKind::kOpenMultiple;
  request.owner = owner;
  request.title = title;
  request.filters = ParseWindowsFilter(filter);
  request.initial_path = initial_directory;
  const FileDialogAnswer answer = Ask(request);
  if (!answer.accepted || answer.paths.empty()) return false;
  // Cleared only after acceptance, so a cancel keeps the caller's earlier list. The paths /d/b.txt
  // and /d/a.txt come back as the directory /d with the names b.txt and a.txt, in the answer's
  // order.
  names.clear();
  directory = std::filesystem::path(answer.paths.front()).parent_path().string();
  for (const std::string& p : answer.paths) names.push_back(std::filesystem::path(p).filename().string());
  return true;
}

bool GetSaveFileName(HWND owner, const std::string& title, const std::string& filter, std::string& path,
                     const std::string& default_extension, bool overwrite_prompt) {
  FileDialogRequest request;
  request.kind = FileDialogKind::kSave;
  request.owner = owner;
  request.title = title;
  request.filters = ParseWindowsFilter(filter);
  request.initial_path = path;
  request.default_extension = WithoutDot(default_extension);
  // Each pass shows the dialog anew; the loop ends with a cancel or an accepted name.
  for (;;) {
    const FileDialogAnswer answer = Ask(request);
    if (!answer.accepted || answer.paths.empty()) return false;
    std::filesystem::path chosen(answer.paths.front());
    // Done before the existence test, so the question concerns the file that will really be
    // written: "report" with the extension "txt" is checked as report.txt. A name that already has
    // an extension, such as report.csv, is kept.
    if (!request.default_extension.empty() && !chosen.has_extension()) {
      chosen += "." + request.default_extension;
    }
    // With an error code, exists() reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (overwrite_prompt && std::filesystem::exists(chosen, ec)) {
      const std::string text = chosen.filename().string() + " already exists.\nDo you want to replace it?";
      if (MessageBox(owner, text.c_str(), title.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
        // Any reply but Yes reopens the dialog at the refused name, extension included, so the
        // user can alter it.
        request.initial_path = chosen.string();
        continue;
      }
    }
    path = chosen.string();
    return true;
  }
}

bool BrowseForFolderPath(HWND owner, const std::string& title, std::string& folder) {
  FileDialogRequest request;
  request.kind = FileDialogKind::kFolder;
  request.owner = owner;
  request.title = title;
  request.initial_path = folder;
  const FileDialogAnswer answer = Ask(request);
  if (!answer.accepted || answer.paths.empty()) return false;
  folder = answer.paths.front();
  return true;
}

bool ChooseColor(HWND owner, COLORREF& color) {
  FileDialogRequest request;
  request.kind = FileDialogKind::kColor;
  request.owner = owner;
  request.title = "Color";
  request.color = color;
  const FileDialogAnswer answer = Ask(request);
  // Acceptance alone decides here, since a color answer carries no paths.
  if (!answer.accepted) return false;
  color = answer.color;
  return true;
}

bool PrintDialog(HWND owner, QPrinter& printer) {
  FileDialogRequest request;
  request.kind = FileDialogKind::kPrint;
  request.owner = owner;
  request.title = "Print";
  // The request points at the caller's printer, so settings accepted in the dialog land in that
  // object directly and only the yes or no is returned.
  request.printer = &printer;
  return Ask(request).accepted;
}

}  // namespace castflow::ui
