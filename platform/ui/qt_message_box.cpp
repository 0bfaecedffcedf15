#include "platform/ui/qt_message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <map>

#include "platform/ui/dialog_window.h"
#include "platform/ui/ui_application.h"

namespace castflow::ui {
namespace {

QMessageBox::StandardButton QtButton(int id) {
  switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::Icon QtIcon(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The button Escape stands for: Cancel when present, else the only button, else none.
int EscapeAnswer(const std::vector<int>& buttons) {
  for (int b : buttons) {
    if (b == IDCANCEL) return b;
  }
  return buttons.size() == 1 ? buttons.front() : 0;
}

int ShowOnUiThread(const MessageBoxRequest& request) {
  QWidget* owner = WidgetOf(request.owner);
  QMessageBox box(QtIcon(request.type), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text), QMessageBox::NoButton, owner ? owner->window() : nullptr);
  box.setTextFormat(Qt::PlainText);
  const std::vector<int> buttons = MessageBoxButtons(request.type);
  std::map<QAbstractButton*, int> answers;
  for (int id : buttons) answers[box.addButton(QtButton(id))] = id;
  box.setDefaultButton(QtButton(DefaultMessageBoxAnswer(request.type)));
  const int escape = EscapeAnswer(buttons);
  if (escape != 0) box.setEscapeButton(box.button(QtButton(escape)));
  box.exec();
  auto it = answers.find(box.clickedButton());
  if (it != answers.end()) return it->second;
  return escape != 0 ? escape : DefaultMessageBoxAnswer(request.type);
}

}  // namespace

int ShowQtMessageBox(const MessageBoxRequest& request) {
  int answer = IDCANCEL;
  RunOnUiThread([&] { answer = ShowOnUiThread(request); });
  return answer;
}

void InstallQtMessageBoxHandler() { SetMessageBoxHandler(&ShowQtMessageBox); }

}  // namespace castflow::ui
