/*
 * Runs a dialog's Qt widgets behind Windows-style calls that name controls by id. CreateControls
 * turns template entries into widgets, each with a Control record in controls_, and WireControl
 * connects their signals to the window's handlers, which run inside Guard so that exceptions end
 * as message boxes. Work queued for the UI thread first checks the window in a registry by address
 * and serial, because it may have been destroyed meanwhile. The accessors go through Find and do
 * nothing, or return a neutral value, when the id is missing or the widget is of another class.
 */
#include "platform/ui/dialog_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <atomic>
#include <mutex>
#include <set>

#include "platform/msgbox/message_box.h"
#include "platform/ui/control_widgets.h"
#include "platform/ui/ui_application.h"
#include "platform/ui/user_exception.h"

namespace castflow::ui {
namespace {

// Dynamic property that carries the control id on the widget itself, for the way back from a
// widget to its id in ControlIdOf.
constexpr const char* kIdProperty = "castflow_control_id";

// A function-local static is built on first use, so a window constructed during static
// initialisation finds the mutex and the map ready. Registry may only be touched with this mutex
// held.
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<const DialogWindow*, std::uint64_t>& Registry() {
  static std::map<const DialogWindow*, std::uint64_t> registry;
  return registry;
}

// A new window can get the address of a destroyed one; its serial, never given out twice, tells
// them apart.
std::atomic<std::uint64_t> g_next_serial{1};

// The pointer is used only as a map key and never followed, so asking about a destroyed window is
// allowed. The answer holds for the moment of the call, which is why it is asked on the UI thread
// right before the window is used.
bool IsAlive(const DialogWindow* window, std::uint64_t serial) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto it = Registry().find(window);
  return it != Registry().end() && it->second == serial;
}

QString ToQ(const std::string& text) { return QString::fromStdString(text); }
std::string FromQ(const QString& text) { return text.toStdString(); }

// Windows line ends in, Qt line ends out, and back.
QString ToDisplayLines(const std::string& text) {
  QString q = ToQ(text);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

}  // namespace

// What the window remembers about a control beside its widget. The widget belongs to its Qt
// parent; the QPointer turns null when Qt deletes it, and Find then treats the control as missing.
// A buddy of 0 means none.
struct DialogWindow::Control {
  QPointer<QWidget> widget;
  ControlKind kind = ControlKind::kUnknown;
  DWORD style = 0;
  std::string text;  // labels and frames: the text as given, mnemonic markers included
  int buddy = 0;
  bool has_color = false;
  COLORREF color = 0;
};

DialogWindow::DialogWindow() : serial_(g_next_serial++) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Registry()[this] = serial_;
}

// The window leaves the registry first: deleting the widgets can move the focus, and the focus
// handler must then find the window gone. Deleting root_ takes its child widgets along and is
// harmless when Qt has already deleted it.
DialogWindow::~DialogWindow() {
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().erase(this);
  }
  ForgetControls();
  delete root_.data();
}

QWidget* WidgetOf(HWND window) {
  // Null in, or a window of another class, gives null out.
  auto* dialog = dynamic_cast<DialogWindow*>(window);
  return dialog ? dialog->Widget() : nullptr;
}

int DialogWindow::ControlIdOf(const QWidget* widget) {
  // Walks up from the given widget because the focus may sit on an inner part, such as the edit
  // field inside a drop-down list. The search ends at the top-level window, and 0 means that no
  // control was found.
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant id = w->property(kIdProperty);
    if (id.isValid()) return id.toInt();
    if (w->isWindow()) break;
  }
  return 0;
}

// ---- messages ---------------------------------------------------------------------

void DialogWindow::Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // WM_COMMAND and WM_CLOSE leave *result alone, as does a handler that throws, so the sender gets
  // the 0 it was set to.
  Guard([&] {
    if (message == WM_COMMAND) {
      // The low 16 bits are the control id; a notification code above them is dropped, so
      // 0x00010064 dispatches 100.
      DispatchCommand(static_cast<int>(wParam & 0xFFFF));
    } else if (message == WM_CLOSE) {
      OnClose();
    } else {
      *result = OnMessage(message, wParam, lParam);
    }
  });
}

LRESULT DialogWindow::HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Copied now, since serial_ could no longer be read if the window were destroyed before the
  // lambda runs. The lambda writes result by reference, so this relies on RunOnUiThread returning
  // only after it has run.
  const std::uint64_t serial = serial_;
  RunOnUiThread([&] {
    if (IsAlive(this, serial)) Deliver(message, wParam, lParam, &result);
  });
  return result;
}

void DialogWindow::HandlePostedMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::uint64_t serial = serial_;
  // Runs after this function has returned, so everything is captured by value and the handler's
  // result has no one to go to.
  PostToUiThread([this, serial, message, wParam, lParam] {
    LRESULT ignored = 0;
    if (IsAlive(this, serial)) Deliver(message, wParam, lParam, &ignored);
  });
}

void DialogWindow::Guard(const std::function<void()>& handler) {
  // Exceptions must not travel into Qt's event loop, which does not support them. UserException
  // comes first so that a failed check brings up no second message.
  try {
    handler();
  } catch (const UserException&) {
    // The check has shown its message; the window stays as it is.
  } catch (const std::exception& e) {
    MessageBox(this, e.what(), "Application Error", MB_OK | MB_ICONERROR);
  } catch (...) {
    MessageBox(this, "An unexpected error occurred.", "Application Error", MB_OK | MB_ICONERROR);
  }
}

void DialogWindow::PostClick(int id) {
  const std::uint64_t serial = serial_;
  // Returns before the handler runs. Unlike ClickButton, this neither toggles the button nor asks
  // whether it is enabled.
  PostToUiThread([this, serial, id] {
    if (IsAlive(this, serial)) Guard([&] { DispatchCommand(id); });
  });
}

// ---- window -----------------------------------------------------------------------

void DialogWindow::SetWindowText(const std::string& text) {
  // root_ may be a page inside a larger window, so the title is that of the enclosing top-level
  // window.
  if (root_) root_->window()->setWindowTitle(ToQ(text));
}

std::string DialogWindow::GetWindowText() const { return root_ ? FromQ(root_->window()->windowTitle()) : ""; }

Rect DialogWindow::GetWindowRect() const {
  if (!root_) return {};
  const QWidget* w = root_->window();
  // Width and height, not right and bottom. Qt counts the window frame in the position but not in
  // the size.
  return {w->x(), w->y(), w->width(), w->height()};
}

Rect DialogWindow::GetClientRect() const {
  if (!root_) return {};
  return {0, 0, root_->width(), root_->height()};
}

void DialogWindow::MoveWindowTo(int x, int y) {
  if (root_) root_->window()->move(x, y);
}

void DialogWindow::AdoptRoot(QWidget* root) {
  root_ = root;
  // A modeless window's widget may outlive its window object (DestroyWindow hands it to
  // deleteLater): the handler then finds the object gone and does nothing.
  const std::uint64_t serial = serial_;
  // focusChanged is sent for the whole application, so every window hears every change and must
  // pick out its own. With root as the context object, the connection ends when that widget is
  // deleted.
  QObject::connect(qApp, &QApplication::focusChanged, root, [this, serial](QWidget* old, QWidget* now) {
    if (!IsAlive(this, serial)) return;
    const int id = ControlIdOf(old);
    if (id == 0) return;
    const Control* c = Find(id);
    // Ids repeat from window to window, so the id alone proves nothing: the widget that lost the
    // focus must be this window's control or lie inside it.
    if (c == nullptr || !c->widget || (c->widget != old && !c->widget->isAncestorOf(old))) return;
    const bool editable = c->kind == ControlKind::kEdit || c->kind == ControlKind::kMultiLineEdit ||
                          (c->kind == ControlKind::kComboBox && (c->style & 0x3) == CBS_DROPDOWN);
    if (!editable) return;
    // When the whole application loses the focus, now is null and the new id is 0.
    const int new_id = ControlIdOf(now);
    Guard([&] { OnEditKillFocus(id, new_id); });
  });
}

// ---- building ---------------------------------------------------------------------

void DialogWindow::RegisterControl(int id, QWidget* widget, ControlKind kind, DWORD style) {
  // For widgets made outside a template. The kind must match the widget's class, because
  // WireControl casts by it without checking. An existing record under the id is dropped, but its
  // widget is left alone.
  auto control = std::make_unique<Control>();
  control->widget = widget;
  control->kind = kind;
  control->style = style;
  widget->setProperty(kIdProperty, id);
  controls_[id] = std::move(control);
  WireControl(id, *controls_[id]);
}

// Only the records go; the widgets stay with their Qt parent.
void DialogWindow::ForgetControls() { controls_.clear(); }

void DialogWindow::CreateControls(const CBuildDlg& tmpl, QWidget* parent) {
  units_ = tmpl.Units();
  // The first parent becomes the window's root; later calls add controls without changing it.
  if (!root_) AdoptRoot(parent);
  // This and previous_id carry over from one entry to the next, so template order has meaning:
  // consecutive radio buttons share a group, and an up-down control can take the entry just before
  // it as its buddy.
  QButtonGroup* radio_group = nullptr;
  int previous_id = 0;
  for (const ControlDesc& desc : tmpl.Controls()) {
    const ControlKind kind = desc.Kind();
    QWidget* w = nullptr;
    switch (kind) {
      case ControlKind::kLabel: {
        auto* label = new QLabel(ToQ(StripMnemonics(desc.text)), parent);
        // Without this, QLabel would show text that looks like HTML as rich text.
        label->setTextFormat(Qt::PlainText);
        const DWORD type = desc.style & SS_TYPEMASK;
        Qt::Alignment align = Qt::AlignTop | Qt::AlignLeft;
        if (type == SS_CENTER) align = Qt::AlignTop | Qt::AlignHCenter;
        if (type == SS_RIGHT) align = Qt::AlignTop | Qt::AlignRight;
        label->setAlignment(align);
        // The plain left, centred and right types wrap at the control's width, as Windows statics
        // do; other types, such as SS_SIMPLE, keep to their own lines.
        label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
        w = label;
        break;
      }
      case ControlKind::kPushButton: {
        auto* button = new QPushButton(ToQ(desc.text), parent);
        // In a QDialog an auto-default button becomes the default when it has the focus; here only
        // the BS_DEFPUSHBUTTON style decides which button Enter presses.
        button->setAutoDefault(false);
        if ((desc.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) button->setDefault(true);
        w = button;
        break;
      }
      case ControlKind::kCheckBox: {
        auto* box = new QCheckBox(ToQ(desc.text), parent);
        const DWORD type = desc.style & BS_TYPEMASK;
        box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        w = box;
        break;
      }
      case ControlKind::kRadioButton: {
        auto* radio = new QRadioButton(ToQ(desc.text), parent);
        // Qt by itself makes all radio buttons of one parent exclude each other. Explicit groups
        // keep several sets apart in one dialog; the parent owns them.
        if (radio_group == nullptr || (desc.style & WS_GROUP) != 0) {
          radio_group = new QButtonGroup(parent);
          radio_group->setExclusive(true);
        }
        radio_group->addButton(radio);
        w = radio;
        break;
      }
      case ControlKind::kGroupBox: {
        auto* group = new QGroupBox(ToQ(desc.text), parent);
        w = group;
        break;
      }
      case ControlKind::kEdit: {
        auto* edit = new QLineEdit(ToQ(desc.text), parent);
        edit->setFrame((desc.style & WS_BORDER) != 0);
        edit->setReadOnly((desc.style & ES_READONLY) != 0);
        if (desc.style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
        if ((desc.style & 0x3) == ES_RIGHT) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if ((desc.style & 0x3) == ES_CENTER) edit->setAlignment(Qt::AlignCenter);
        edit->setModified(false);
        w = edit;
        break;
      }
      case ControlKind::kMultiLineEdit: {
        auto* edit = new QPlainTextEdit(ToDisplayLines(desc.text), parent);
        edit->setReadOnly((desc.style & ES_READONLY) != 0);
        edit->setVerticalScrollBarPolicy((desc.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        edit->setLineWrapMode((desc.style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                          : QPlainTextEdit::WidgetWidth);
        if ((desc.style & WS_BORDER) == 0) edit->setFrameShape(QFrame::NoFrame);
        w = edit;
        break;
      }
      case ControlKind::kComboBox: {
        auto* combo = new QComboBox(parent);
        // The low two bits hold a type number, not flags: CBS_DROPDOWNLIST is 3 and contains the
        // bits of both editable types, so a plain bit test would make it editable too.
        combo->setEditable((desc.style & 0x3) == CBS_DROPDOWN || (desc.style & 0x3) == CBS_SIMPLE);
        // Otherwise pressing Enter in an editable box would add the typed text to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The template height is the open list; show about that many rows.
        const int rows = std::max(1, (desc.cy - kComboClosedHeight) / 8);
        // At eight units to a row, a height of 92 gives (92 - 12) / 8 = 10 rows; a height that
        // leaves no room for the list still gives one.
        combo->setMaxVisibleItems(rows);
        w = combo;
        break;
      }
      case ControlKind::kUpDown: {
        w = new UpDownControl(parent);
        break;
      }
      case ControlKind::kProgress: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        // The range until SetProgressRange gives another.
        bar->setRange(0, 100);
        bar->setValue(0);
        w = bar;
        break;
      }
      case ControlKind::kTree: {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        tree->setRootIsDecorated((desc.style & TVS_LINESATROOT) != 0);
        w = tree;
        break;
      }
      case ControlKind::kFrame: {
        OwnerDrawArea::Frame frame = OwnerDrawArea::Frame::kEtched;
        switch (desc.style & SS_TYPEMASK) {
          case SS_BLACKFRAME: frame = OwnerDrawArea::Frame::kBlack; break;
          case SS_GRAYFRAME: frame = OwnerDrawArea::Frame::kGray; break;
          case SS_BLACKRECT: frame = OwnerDrawArea::Frame::kBlackRect; break;
          default: break;
        }
        auto* area = new OwnerDrawArea(parent, frame);
        // A group frame lies over the area of its members and lets the mouse through to them; a
        // frame that comes from a static style still receives it.
        if (desc.is_frame) area->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = area;
        break;
      }
      case ControlKind::kGrid:
      case ControlKind::kOwnerDraw:
      case ControlKind::kListBox:
      case ControlKind::kUnknown:
      default: {
        // Kinds without a Qt widget here become areas drawn by OnDrawItem. A grid gets a black
        // outline, and ReplaceControl can put a real widget in its place.
        auto* area = new OwnerDrawArea(parent, kind == ControlKind::kGrid ? OwnerDrawArea::Frame::kBlack
                                                                           : OwnerDrawArea::Frame::kNone);
        w = area;
        break;
      }
    }
    // Every control but radio buttons ends a radio group, as the next group's first would.
    if (kind != ControlKind::kRadioButton) radio_group = nullptr;

    // A drop-down list's template height includes the open list, so the widget gets the closed
    // height: 92 becomes 12. The constant applies here, not the height given to SetMarginsCombo.
    const int height = desc.LayoutHeight(kComboClosedHeight);
    w->setGeometry(units_.ToPixelsX(desc.x), units_.ToPixelsY(desc.y), units_.ToPixelsX(desc.cx),
                   units_.ToPixelsY(kind == ControlKind::kComboBox ? height : desc.cy));
    w->setEnabled((desc.style & WS_DISABLED) == 0);
    // Set explicitly because a child hidden this way stays hidden when the dialog is shown, while
    // the others appear with it.
    w->setVisible((desc.style & WS_VISIBLE) != 0);
    // A later widget is stacked above earlier ones, and a frame usually follows its members in the
    // template; lowering it keeps it from covering them.
    if (kind == ControlKind::kFrame || kind == ControlKind::kGroupBox) w->lower();

    auto control = std::make_unique<Control>();
    control->widget = w;
    control->kind = kind;
    control->style = desc.style;
    control->text = desc.text;
    // An edit 101 followed by an up-down control 102 with UDS_AUTOBUDDY makes 101 the buddy.
    if (kind == ControlKind::kUpDown && (desc.style & UDS_AUTOBUDDY)) control->buddy = previous_id;
    w->setProperty(kIdProperty, desc.id);
    // Moving the pointer into the map leaves the object where it is, so this reference stays
    // valid.
    Control& stored = *control;
    // When several entries share an id, as labels with 0 may, the last one's record remains; the
    // earlier widgets stay on screen but cannot be reached by id.
    controls_[desc.id] = std::move(control);
    WireControl(desc.id, stored);
    previous_id = desc.id;
  }
}

void DialogWindow::WireControl(int id, Control& control) {
  // The casts below trust control.kind. Each connection has the widget as its context and ends
  // with it. The lambdas keep the id, not the record, because the record may be replaced while the
  // widget lives.
  QWidget* w = control.widget;
  switch (control.kind) {
    case ControlKind::kPushButton:
    case ControlKind::kRadioButton:
      // clicked comes from the user or from click(), not from setChecked, so CheckDlgButton does
      // not set off the handler.
      QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, w,
                       [this, id] { Guard([&] { DispatchCommand(id); }); });
      break;
    case ControlKind::kCheckBox: {
      auto* box = static_cast<QCheckBox*>(w);
      const DWORD type = control.style & BS_TYPEMASK;
      const bool automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
      QObject::connect(box, &QAbstractButton::clicked, w, [this, id, box, automatic](bool checked) {
        // Qt has already toggled the box when clicked arrives. A click on an unchecked BS_CHECKBOX
        // comes with checked true, and the box is set back to false before the handler runs.
        if (!automatic) {
          // A plain check box leaves its state to the handler, as Windows does.
          const QSignalBlocker block(box);
          box->setChecked(!checked);
        }
        Guard([&] { DispatchCommand(id); });
      });
      break;
    }
    case ControlKind::kEdit:
      // textEdited follows typing but not setText, so SetDlgItemText does not lead back into
      // OnEditChange.
      QObject::connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, w,
                       [this, id] { Guard([&] { OnEditChange(id); }); });
      break;
    case ControlKind::kMultiLineEdit:
      // No change notice for these; a handler can ask GetEditModify, and losing the focus is still
      // reported.
      break;
    case ControlKind::kComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      // activated follows a choice by the user, even of the entry already selected, and not a
      // selection set by ComboSetCurSel.
      QObject::connect(combo, &QComboBox::activated, w, [this, id] { Guard([&] { OnSelChange(id); }); });
      if (combo->lineEdit()) {
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, w,
                         [this, id] { Guard([&] { OnEditChange(id); }); });
      }
      break;
    }
    case ControlKind::kUpDown: {
      auto* spin = static_cast<UpDownControl*>(w);
      spin->on_changed = [this, id](int pos) {
        // The record is looked up at each step, so a buddy set later by SetSpinBuddy counts. The
        // buddy's text is written before OnSpinChange, whose handler can already read the new
        // number there.
        const Control* c = Find(id);
        if (c && c->buddy != 0 && (c->style & UDS_SETBUDDYINT)) SetDlgItemText(c->buddy, std::to_string(pos));
        Guard([&] { OnSpinChange(id, pos); });
      };
      break;
    }
    case ControlKind::kTree: {
      auto* tree = static_cast<QTreeWidget*>(w);
      // Unlike the list and button signals used here, this one also follows a change made in code,
      // so TreeSelectItem can run OnTreeSelChange.
      QObject::connect(tree, &QTreeWidget::itemSelectionChanged, w,
                       [this, id] { Guard([&] { OnTreeSelChange(id); }); });
      QObject::connect(tree, &QTreeWidget::itemDoubleClicked, w,
                       [this, id] { Guard([&] { OnTreeDoubleClick(id); }); });
      break;
    }
    case ControlKind::kFrame:
    case ControlKind::kOwnerDraw:
    case ControlKind::kGrid:
    case ControlKind::kListBox:
    case ControlKind::kUnknown: {
      // Checked cast, because a widget registered under one of these kinds need not be a drawing
      // area; such a widget is left unwired.
      if (auto* area = dynamic_cast<OwnerDrawArea*>(w)) {
        area->on_draw = [this, id](QPainter& painter, const QRect& rect) {
          Guard([&] { OnDrawItem(id, painter, rect); });
        };
        area->on_mouse = [this, id](MouseAction action, int x, int y) {
          Guard([&] {
            OnControlMouse(id, action, x, y);
            if (action == MouseAction::kRelease) {
              // Looked up only now, since OnControlMouse may have removed or replaced the control.
              // With SS_NOTIFY the release also counts as a click, and the command follows the
              // mouse handler.
              const Control* c = Find(id);
              if (c && (c->style & SS_NOTIFY)) DispatchCommand(id);
            }
            if (action == MouseAction::kDoubleClick) OnDoubleClicked(id);
          });
        };
      }
      break;
    }
    default: break;
  }
}

void DialogWindow::ReplaceControl(int id, QWidget* widget) {
  // With a known id the new widget takes over the old one's parent and place; with an unknown id
  // it is only recorded.
  Control* c = Find(id);
  if (c && c->widget) {
    widget->setParent(c->widget->parentWidget());
    widget->setGeometry(c->widget->geometry());
    // setParent hides a widget, so it has to be shown again.
    widget->setVisible(true);
    c->widget->hide();
    // Deferred, because this may be running inside one of the old widget's own events.
    c->widget->deleteLater();
  }
  auto control = std::make_unique<Control>();
  control->widget = widget;
  control->kind = ControlKind::kGrid;
  widget->setProperty(kIdProperty, id);
  // Ends the old record, so c must not be used after this. The new one has no style or text and is
  // not wired: signals of the new widget are for the caller to connect.
  controls_[id] = std::move(control);
}

// ---- control access ---------------------------------------------------------------

DialogWindow::Control* DialogWindow::Find(int id) {
  // A record whose widget Qt has deleted counts as missing, so a non-null result always has a live
  // widget at this moment.
  auto it = controls_.find(id);
  return it != controls_.end() && it->second->widget ? it->second.get() : nullptr;
}

const DialogWindow::Control* DialogWindow::Find(int id) const {
  auto it = controls_.find(id);
  return it != controls_.end() && it->second->widget ? it->second.get() : nullptr;
}

bool DialogWindow::HasControl(int id) const { return Find(id) != nullptr; }

QWidget* DialogWindow::GetDlgItem(int id) const {
  const Control* c = Find(id);
  return c ? c->widget.data() : nullptr;
}

std::string DialogWindow::GetDlgItemText(int id) const {
  const Control* c = Find(id);
  if (c == nullptr) return "";
  QWidget* w = c->widget;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQ(edit->text());
  if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
    QString q = text->toPlainText();
    // Back to Windows line ends, the reverse of ToDisplayLines: "a", newline, "b" is three
    // characters in the widget and four for the caller.
    q.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQ(q);
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) return FromQ(combo->currentText());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQ(button->text());
  if (auto* group = qobject_cast<QGroupBox*>(w)) return FromQ(group->title());
  // Labels and drawing areas answer from the record, which still has the mnemonic markers that the
  // label on screen has lost.
  return c->text;
}

void DialogWindow::SetDlgItemText(int id, const std::string& text) {
  Control* c = Find(id);
  if (c == nullptr) return;
  QWidget* w = c->widget;
  // Kept for every kind, since GetDlgItemText falls back on it.
  c->text = text;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(ToQ(text));
    // Text set by code does not count as an edit, so GetEditModify afterwards tells of typing
    // alone.
    edit->setModified(false);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    plain->setPlainText(ToDisplayLines(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A list without an edit field ignores the text and keeps its selection.
    if (combo->isEditable()) combo->setEditText(ToQ(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(ToQ(text));
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(ToQ(text));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(ToQ(StripMnemonics(text)));
  } else {
    // A drawing area has no text of its own; the repaint lets OnDrawItem show the new one.
    w->update();
  }
}

void DialogWindow::CheckDlgButton(int id, int state) {
  const Control* c = Find(id);
  if (c == nullptr) return;
  if (auto* box = qobject_cast<QCheckBox*>(c->widget)) {
    box->setCheckState(state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                  : (state ? Qt::Checked : Qt::Unchecked));
  } else if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) {
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && !state) group->setExclusive(false);  // lets the last checked radio go off
    button->setChecked(state != 0);
    if (exclusive && !state) group->setExclusive(true);
  }
}

int DialogWindow::IsDlgButtonChecked(int id) const {
  const Control* c = Find(id);
  if (c == nullptr) return BST_UNCHECKED;
  if (auto* box = qobject_cast<QCheckBox*>(c->widget)) {
    switch (box->checkState()) {
      case Qt::Checked: return BST_CHECKED;
      case Qt::PartiallyChecked: return BST_INDETERMINATE;
      default: return BST_UNCHECKED;
    }
  }
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) return button->isChecked() ? BST_CHECKED : 0;
  return BST_UNCHECKED;
}

void DialogWindow::CheckRadioButton(int first_id, int last_id, int check_id) {
  // The range includes both ends and may have gaps. With 101 to 103 and check_id 102, only 102
  // ends up checked; a check_id outside the range clears them all.
  for (int id = first_id; id <= last_id; ++id) {
    if (HasControl(id)) CheckDlgButton(id, id == check_id ? BST_CHECKED : BST_UNCHECKED);
  }
}

void DialogWindow::EnableWindow(int id, BOOL enable) {
  if (Control* c = Find(id)) c->widget->setEnabled(enable != 0);
}

BOOL DialogWindow::IsWindowEnabled(int id) const {
  const Control* c = Find(id);
  // Qt also reports a control as disabled while a parent widget is disabled.
  return c != nullptr && c->widget->isEnabled();
}

void DialogWindow::ShowWindow(int id, int command) {
  if (Control* c = Find(id)) c->widget->setVisible(command != SW_HIDE);
}

BOOL DialogWindow::IsWindowVisible(int id) const {
  const Control* c = Find(id);
  // isHidden rather than isVisible: a control counts as visible even while the dialog around it is
  // not on screen yet.
  return c != nullptr && !c->widget->isHidden();
}

void DialogWindow::SetFocus(int id) {
  if (Control* c = Find(id)) {
    c->widget->setFocus(Qt::OtherFocusReason);
    // The whole text is selected, as when tabbing into an edit of a Windows dialog, so typing
    // replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) edit->selectAll();
  }
}

int DialogWindow::GetFocusId() const {
  QWidget* focus = QApplication::focusWidget();
  // A focus in another window gives 0, even if that window has a control with the same id.
  if (focus == nullptr || !root_ || (focus != root_ && !root_->isAncestorOf(focus))) return 0;
  return ControlIdOf(focus);
}

Rect DialogWindow::GetControlRect(int id) const {
  const Control* c = Find(id);
  if (c == nullptr) return {};
  // In pixels relative to the parent widget, the same terms that SetControlRect takes.
  const QRect g = c->widget->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void DialogWindow::SetControlRect(int id, const Rect& rect) {
  if (Control* c = Find(id)) c->widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
}

void DialogWindow::RedrawControl(int id) {
  if (Control* c = Find(id)) c->widget->update();
}

// ---- edits ------------------------------------------------------------------------

BOOL DialogWindow::GetEditModify(int id) const {
  const Control* c = Find(id);
  if (c == nullptr) return FALSE;
  if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) return edit->isModified();
  // QPlainTextEdit keeps its modified flag on the document.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(c->widget)) return plain->document()->isModified();
  return FALSE;
}

void DialogWindow::SetEditModify(int id, BOOL modified) {
  const Control* c = Find(id);
  if (c == nullptr) return;
  if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) edit->setModified(modified != 0);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(c->widget)) plain->document()->setModified(modified != 0);
}

void DialogWindow::SetEditSel(int id, int start, int end) {
  const Control* c = Find(id);
  if (c == nullptr) return;
  if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
    // Follows the Windows convention: 0 and -1 select everything, and a negative start clears the
    // selection. Otherwise end is exclusive, so 2 and 5 select three characters, and an end before
    // start selects none. Multi-line edits are left alone.
    if (start == 0 && end < 0) {
      edit->selectAll();
    } else if (start < 0) {
      edit->deselect();
    } else {
      edit->setSelection(start, std::max(0, end - start));
    }
  }
}

// ---- drop-down lists --------------------------------------------------------------

namespace {

// Null for a widget of another class. The const_cast lets the const getters share this helper.
QComboBox* ComboOf(const QWidget* w) { return qobject_cast<QComboBox*>(const_cast<QWidget*>(w)); }

// Windows lists compare case-insensitively when they sort.
int SortedIndex(const QComboBox* combo, const QString& text) {
  // Expects the list to be in order already. Equal texts are passed over, so a new "BETA" goes
  // behind an existing "beta".
  int index = 0;
  while (index < combo->count() && QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) <= 0) ++index;
  return index;
}

}  // namespace

int DialogWindow::ComboAddString(int id, const std::string& text) {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  if (combo == nullptr) return CB_ERR;
  const QString q = ToQ(text);
  const int index = (c->style & CBS_SORT) ? SortedIndex(combo, q) : combo->count();
  // Qt selects the first item put into an empty list, so the selection is saved before the
  // insertion and restored after it. It moves up by one when the new item lands at or before it:
  // with entry 2 selected, an insertion at 1 makes it 3.
  const QSignalBlocker block(combo);
  const int selected = combo->currentIndex();
  combo->insertItem(index, q, QVariant::fromValue<qlonglong>(0));
  // Windows leaves an empty selection empty when items arrive.
  combo->setCurrentIndex(selected < 0 ? -1 : (index <= selected ? selected + 1 : selected));
  return index;
}

int DialogWindow::ComboInsertString(int id, int index, const std::string& text) {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  if (combo == nullptr || index > combo->count()) return CB_ERR;
  // A negative index appends, as does one equal to the count. The position given is used even in a
  // list with CBS_SORT.
  if (index < 0) index = combo->count();
  const QSignalBlocker block(combo);
  const int selected = combo->currentIndex();
  combo->insertItem(index, ToQ(text), QVariant::fromValue<qlonglong>(0));
  combo->setCurrentIndex(selected < 0 ? -1 : (index <= selected ? selected + 1 : selected));
  return index;
}

int DialogWindow::ComboDeleteString(int id, int index) {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  if (combo == nullptr || index < 0 || index >= combo->count()) return CB_ERR;
  const QSignalBlocker block(combo);
  combo->removeItem(index);
  // The number of entries left, so 0 means an emptied list and not a failure.
  return combo->count();
}

void DialogWindow::ComboResetContent(int id) {
  const Control* c = Find(id);
  if (QComboBox* combo = c ? ComboOf(c->widget) : nullptr) {
    const QSignalBlocker block(combo);
    combo->clear();
  }
}

int DialogWindow::ComboGetCount(int id) const {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  return combo ? combo->count() : CB_ERR;
}

int DialogWindow::ComboGetCurSel(int id) const {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  // CB_ERR is -1, as is Qt's index for no selection, so a missing control and an empty selection
  // look alike to the caller.
  return combo ? combo->currentIndex() : CB_ERR;
}

int DialogWindow::ComboSetCurSel(int id, int index) {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  if (combo == nullptr) return CB_ERR;
  const QSignalBlocker block(combo);
  // An index outside the list clears the selection; a list of three accepts 0 to 2.
  if (index < 0 || index >= combo->count()) {
    combo->setCurrentIndex(-1);
    return index < 0 ? -1 : CB_ERR;
  }
  combo->setCurrentIndex(index);
  return index;
}

std::string DialogWindow::ComboGetLBText(int id, int index) const {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  if (combo == nullptr || index < 0 || index >= combo->count()) return "";
  return FromQ(combo->itemText(index));
}

int DialogWindow::ComboSetItemData(int id, int index, std::intptr_t data) {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  if (combo == nullptr || index < 0 || index >= combo->count()) return CB_ERR;
  // Stored as a 64-bit number, which holds a pointer-sized value without loss.
  combo->setItemData(index, QVariant::fromValue<qlonglong>(static_cast<qlonglong>(data)));
  return 0;
}

std::intptr_t DialogWindow::ComboGetItemData(int id, int index) const {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  // The error value is -1, so it cannot be told from an entry whose stored data is -1.
  if (combo == nullptr || index < 0 || index >= combo->count()) return CB_ERR;
  return static_cast<std::intptr_t>(combo->itemData(index).toLongLong());
}

namespace {

// Windows searches from the entry after `start` round to `start`; -1 searches from the top.
int ListIndex(int start, int k, int n) { return start < 0 ? k : (start + 1 + k) % n; }

}  // namespace

int DialogWindow::ComboFindString(int id, int start, const std::string& prefix) const {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  if (combo == nullptr) return CB_ERR;
  const int n = combo->count();
  const QString q = ToQ(prefix);
  for (int k = 0; k < n; ++k) {
    // In a list of four, start 2 visits 3, 0, 1, 2 and start -1 visits 0, 1, 2, 3. An empty list
    // never gets here, so there is no division by zero. An empty prefix matches the first entry
    // visited.
    const int index = ListIndex(start, k, n);
    if (combo->itemText(index).startsWith(q, Qt::CaseInsensitive)) return index;
  }
  return CB_ERR;
}

int DialogWindow::ComboFindStringExact(int id, int start, const std::string& text) const {
  const Control* c = Find(id);
  QComboBox* combo = c ? ComboOf(c->widget) : nullptr;
  if (combo == nullptr) return CB_ERR;
  const int n = combo->count();
  const QString q = ToQ(text);
  for (int k = 0; k < n; ++k) {
    const int index = ListIndex(start, k, n);
    if (QString::compare(combo->itemText(index), q, Qt::CaseInsensitive) == 0) return index;
  }
  return CB_ERR;
}

int DialogWindow::ComboSelectString(int id, int start, const std::string& prefix) {
  const int index = ComboFindString(id, start, prefix);
  // Without a match the selection stays as it was.
  if (index != CB_ERR) ComboSetCurSel(id, index);
  return index;
}

void DialogWindow::ComboSetDroppedHeight(int id, int pixels) {
  const Control* c = Find(id);
  if (QComboBox* combo = c ? ComboOf(c->widget) : nullptr) {
    // An empty list has no row to measure and gives -1, which is raised to 1 for the division.
    // With rows of 16 pixels, a height of 160 shows 10.
    const int row = std::max(1, combo->view() ? combo->view()->sizeHintForRow(0) : 16);
    combo->setMaxVisibleItems(std::max(1, pixels / row));
  }
}

// ---- progress bars and up-down controls -------------------------------------------

void DialogWindow::SetProgressRange(int id, int low, int high) {
  const Control* c = Find(id);
  if (auto* bar = c ? qobject_cast<QProgressBar*>(c->widget) : nullptr) bar->setRange(low, high);
}

void DialogWindow::SetProgressPos(int id, int pos) {
  const Control* c = Find(id);
  if (auto* bar = c ? qobject_cast<QProgressBar*>(c->widget) : nullptr) {
    // QProgressBar ignores a value outside its range, so it is clamped first: 120 in a range of 0
    // to 100 shows 100.
    bar->setValue(std::clamp(pos, bar->minimum(), std::max(bar->minimum(), bar->maximum())));
  }
}

int DialogWindow::GetProgressPos(int id) const {
  const Control* c = Find(id);
  auto* bar = c ? qobject_cast<QProgressBar*>(c->widget) : nullptr;
  // A QProgressBar that has been reset holds a value one below its minimum; the caller sees the
  // minimum instead.
  return bar ? std::max(bar->value(), bar->minimum()) : 0;
}

void DialogWindow::SetSpinRange(int id, int low, int high) {
  const Control* c = Find(id);
  if (auto* spin = c ? dynamic_cast<UpDownControl*>(c->widget.data()) : nullptr) spin->SetRange(low, high);
}

void DialogWindow::GetSpinRange(int id, int& low, int& high) const {
  const Control* c = Find(id);
  // For a missing control, low and high keep the values the caller put in.
  if (auto* spin = c ? dynamic_cast<UpDownControl*>(c->widget.data()) : nullptr) {
    low = spin->Low();
    high = spin->High();
  }
}

void DialogWindow::SetSpinPos(int id, int pos) {
  const Control* c = Find(id);
  if (auto* spin = c ? dynamic_cast<UpDownControl*>(c->widget.data()) : nullptr) {
    spin->SetPos(pos);
    // The buddy gets the position after clamping: 15 in a range of 0 to 10 writes "10".
    // OnSpinChange does not run, since SetPos reports nothing.
    if (c->buddy != 0 && (c->style & UDS_SETBUDDYINT)) SetDlgItemText(c->buddy, std::to_string(spin->Pos()));
  }
}

int DialogWindow::GetSpinPos(int id) const {
  const Control* c = Find(id);
  auto* spin = c ? dynamic_cast<UpDownControl*>(c->widget.data()) : nullptr;
  return spin ? spin->Pos() : 0;
}

void DialogWindow::SetSpinBuddy(int id, int buddy_id) {
  if (Control* c = Find(id)) c->buddy = buddy_id;
}

// ---- owner-drawn areas ------------------------------------------------------------

void DialogWindow::SetControlColor(int id, COLORREF color) {
  Control* c = Find(id);
  if (c == nullptr) return;
  // The record notes the colour for any kind of control, but only a drawing area shows it here.
  c->has_color = true;
  c->color = color;
  if (auto* area = dynamic_cast<OwnerDrawArea*>(c->widget.data())) area->SetFill(true, color);
}

void DialogWindow::ClearControlColor(int id) {
  Control* c = Find(id);
  if (c == nullptr) return;
  c->has_color = false;
  if (auto* area = dynamic_cast<OwnerDrawArea*>(c->widget.data())) area->SetFill(false, 0);
}

void DialogWindow::SetControlMouseTracking(int id, bool track) {
  // Without tracking, Qt sends moves only while a mouse button is held down.
  if (const Control* c = Find(id)) c->widget->setMouseTracking(track);
}

void DialogWindow::SetControlCursor(int id, CursorShape shape) {
  const Control* c = Find(id);
  if (c == nullptr) return;
  c->widget->setCursor(shape == CursorShape::kCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

CursorShape DialogWindow::GetControlCursor(int id) const {
  const Control* c = Find(id);
  // Only the cross is told apart; any other cursor counts as the arrow.
  return c != nullptr && c->widget->cursor().shape() == Qt::CrossCursor ? CursorShape::kCross : CursorShape::kArrow;
}

// ---- tree views -------------------------------------------------------------------

namespace {

// A tree handle is the item's own pointer, so it stays good only until the item is deleted, for
// example by TreeDeleteAllItems.
QTreeWidgetItem* ItemOf(HTREEITEM item) { return static_cast<QTreeWidgetItem*>(item); }
constexpr int kItemDataRole = Qt::UserRole + 1;

}  // namespace

HTREEITEM DialogWindow::TreeInsertItem(int id, const std::string& text, HTREEITEM parent, std::intptr_t data,
                                       HTREEITEM after) {
  const Control* c = Find(id);
  auto* tree = c ? qobject_cast<QTreeWidget*>(c->widget) : nullptr;
  if (tree == nullptr) return nullptr;
  // A null parent means the top level, which QTreeWidget handles through calls of its own; the
  // sibling lambda hides that difference.
  QTreeWidgetItem* owner = ItemOf(parent);
  const int count = owner ? owner->childCount() : tree->topLevelItemCount();
  auto sibling = [&](int i) { return owner ? owner->child(i) : tree->topLevelItem(i); };
  const QString q = ToQ(text);
  int index = count;
  // TVI_FIRST, TVI_SORT and TVI_LAST are markers, not items, so they are sorted out before after
  // is compared with real siblings.
  if (after == TVI_FIRST) {
    index = 0;
  } else if (after == TVI_SORT) {
    // As in SortedIndex, the siblings must be in order already, and an equal text goes behind the
    // existing ones.
    index = 0;
    while (index < count && QString::compare(sibling(index)->text(0), q, Qt::CaseInsensitive) <= 0) ++index;
  } else if (after != TVI_LAST && after != nullptr) {
    // If after is not among these siblings, index keeps count and the item goes to the end.
    for (int i = 0; i < count; ++i) {
      if (sibling(i) == ItemOf(after)) index = i + 1;
    }
  }
  auto* item = new QTreeWidgetItem;
  item->setText(0, q);
  item->setData(0, kItemDataRole, QVariant::fromValue<qlonglong>(static_cast<qlonglong>(data)));
  if (owner) {
    owner->insertChild(index, item);
  } else {
    tree->insertTopLevelItem(index, item);
  }
  return item;
}

void DialogWindow::TreeDeleteAllItems(int id) {
  const Control* c = Find(id);
  if (auto* tree = c ? qobject_cast<QTreeWidget*>(c->widget) : nullptr) tree->clear();
}

HTREEITEM DialogWindow::TreeGetSelectedItem(int id) const {
  const Control* c = Find(id);
  auto* tree = c ? qobject_cast<QTreeWidget*>(c->widget) : nullptr;
  return tree ? tree->currentItem() : nullptr;
}

void DialogWindow::TreeSelectItem(int id, HTREEITEM item) {
  const Control* c = Find(id);
  if (auto* tree = c ? qobject_cast<QTreeWidget*>(c->widget) : nullptr) tree->setCurrentItem(ItemOf(item));
}

std::string DialogWindow::TreeGetItemText(int, HTREEITEM item) const {
  return item ? FromQ(ItemOf(item)->text(0)) : "";
}

std::intptr_t DialogWindow::TreeGetItemData(int, HTREEITEM item) const {
  return item ? static_cast<std::intptr_t>(ItemOf(item)->data(0, kItemDataRole).toLongLong()) : 0;
}

void DialogWindow::TreeSetItemData(int, HTREEITEM item, std::intptr_t data) {
  if (item) ItemOf(item)->setData(0, kItemDataRole, QVariant::fromValue<qlonglong>(static_cast<qlonglong>(data)));
}

HTREEITEM DialogWindow::TreeGetParentItem(int, HTREEITEM item) const { return item ? ItemOf(item)->parent() : nullptr; }

HTREEITEM DialogWindow::TreeGetChildItem(int id, HTREEITEM item) const {
  // A null item asks for the first top-level item, which is where a walk through the whole tree
  // starts; TreeGetNextSiblingItem leads on from there.
  if (item == nullptr) {
    const Control* c = Find(id);
    auto* tree = c ? qobject_cast<QTreeWidget*>(c->widget) : nullptr;
    return tree && tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
  }
  return ItemOf(item)->childCount() > 0 ? ItemOf(item)->child(0) : nullptr;
}

HTREEITEM DialogWindow::TreeGetNextSiblingItem(int id, HTREEITEM item) const {
  if (item == nullptr) return nullptr;
  QTreeWidgetItem* it = ItemOf(item);
  if (QTreeWidgetItem* parent = it->parent()) {
    const int index = parent->indexOfChild(it);
    return index + 1 < parent->childCount() ? parent->child(index + 1) : nullptr;
  }
  // An item without a parent is at the top level, where its siblings are known to the tree widget.
  QTreeWidget* tree = it->treeWidget();
  const int index = tree->indexOfTopLevelItem(it);
  return index + 1 < tree->topLevelItemCount() ? tree->topLevelItem(index + 1) : nullptr;
}

void DialogWindow::TreeExpand(int, HTREEITEM item, bool expand) {
  if (item) ItemOf(item)->setExpanded(expand);
}

// ---- clicks -----------------------------------------------------------------------

void DialogWindow::ClickButton(int id) {
  Control* c = Find(id);
  // A disabled control ignores the click, as it would ignore the mouse. Unlike with PostClick, the
  // handler has run by the time this returns.
  if (c == nullptr || !c->widget->isEnabled()) return;
  if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) {
    button->click();  // toggles check boxes and radio buttons, then the clicked handler runs
  } else {
    // Anything that is not a button has no click of its own, so the command is dispatched
    // directly, whether or not the control has SS_NOTIFY.
    Guard([&] { DispatchCommand(id); });
  }
}

}  // namespace castflow::ui
