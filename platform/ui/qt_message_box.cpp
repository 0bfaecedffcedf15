#include "platform/ui/qt_message_box.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>

#include <algorithm>
#include <map>

#include "platform/ui/dialog_window.h"
#include "platform/ui/title_bar.h"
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

// The window a box is centred over: its owner's window, or, while that is not shown yet
// (a page asking while its sheet is being made), the nearest shown window it belongs to;
// null for the screen.
QWidget* ShownWindowOf(QWidget* owner) {
  for (QWidget* w = owner != nullptr ? owner->window() : nullptr; w != nullptr;
       w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
    if (w->isVisible() && !w->isMinimized()) return w;
  }
  return nullptr;
}

// A message box at least as wide as its caption needs in the title bar, opened centred
// over its owner's window (or the screen).
class OwnedMessageBox : public QMessageBox {
 public:
  OwnedMessageBox(Icon icon, const QString& caption, const QString& text, QWidget* owner)
      : QMessageBox(icon, caption, text, QMessageBox::NoButton, owner != nullptr ? owner->window() : nullptr),
        owner_(owner) {}

  // Called once the text, icon and buttons are set: the box lays itself out anew on each of
  // those, and its width follows its layout.
  void KeepCaptionWhole() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr) return;
    const QMargins margins = grid->contentsMargins();
    const int width = TitleBarWidth(*this) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // the box takes its size here
    if (event->spontaneous()) return;
    const QWidget* over = ShownWindowOf(owner_);
    const QScreen* screen = over != nullptr ? over->screen() : this->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect target = over != nullptr ? over->frameGeometry() : area;
    QRect placed(QPoint(0, 0), frameGeometry().size());
    placed.moveCenter(target.center());
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
    move(placed.topLeft());
  }

 private:
  QPointer<QWidget> owner_;
};

int ShowOnUiThread(const MessageBoxRequest& request) {
  OwnedMessageBox box(QtIcon(request.type), QString::fromStdString(request.caption),
                      QString::fromStdString(request.text), WidgetOf(request.owner));
  box.setTextFormat(Qt::PlainText);
  const std::vector<int> buttons = MessageBoxButtons(request.type);
  std::map<QAbstractButton*, int> answers;
  for (int id : buttons) answers[box.addButton(QtButton(id))] = id;
  box.setDefaultButton(QtButton(DefaultMessageBoxAnswer(request.type)));
  const int escape = EscapeAnswer(buttons);
  if (escape != 0) box.setEscapeButton(box.button(QtButton(escape)));
  box.KeepCaptionWhole();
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
