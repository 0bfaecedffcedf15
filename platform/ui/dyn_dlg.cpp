#include "platform/ui/dyn_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "platform/ui/title_bar.h"
#include "platform/ui/ui_application.h"

namespace castflow::ui {
namespace {

// The Qt window of a template dialog: Escape, Enter without a default button and the
// close box become commands of the dialog instead of closing it behind its back. It keeps
// the template's size, widened whenever its caption needs more room in the title bar.
class DialogShell : public QDialog {
 public:
  DialogShell(QWidget* parent, std::function<void(int)> command)
      : QDialog(parent), command_(std::move(command)) {}
  void reject() override { command_(IDCANCEL); }
  void accept() override { command_(IDOK); }

  void FitTo(QSize content) {
    content_ = content;
    setFixedSize(std::max(content.width(), TitleBarWidth(*this)), content.height());
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    command_(IDCANCEL);
  }
  void changeEvent(QEvent* event) override {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && content_.isValid()) FitTo(content_);
  }

 private:
  std::function<void(int)> command_;
  QSize content_;
};

}  // namespace
}  // namespace castflow::ui

using castflow::ui::DialogShell;

CDynDlg::CDynDlg(const CBuildDlg& tmpl, HWND parent) : template_(tmpl), parent_(parent) {}

CDynDlg::~CDynDlg() = default;

void CDynDlg::DispatchCommand(int id) {
  if (id == IDOK) {
    OnOK();
  } else if (id == IDCANCEL) {
    OnCancel();
  } else {
    OnClicked(id);
  }
}

QDialog* CDynDlg::CreateShell(bool modal) {
  castflow::ui::EnsureApplication();
  QWidget* owner = castflow::ui::WidgetOf(parent_);
  auto* shell = new DialogShell(owner ? owner->window() : nullptr,
                                [this](int id) { Guard([&] { DispatchCommand(id); }); });
  // A modal dialog with no owner while no other modal window is up is the program's own
  // window (the menu window): it waits in its own loop but blocks no other window, so the
  // windows opened from it (a module's sheet and plot window) take input. Any other modal
  // dialog keeps the whole program waiting for its answer.
  if (modal && owner == nullptr && QApplication::activeModalWidget() == nullptr) {
    shell->setWindowModality(Qt::WindowModal);
  } else {
    shell->setModal(modal);
  }
  shell->setWindowTitle(QString::fromStdString(template_.Caption()));
  AdoptRoot(shell);
  CreateControls(template_, shell);
  // Enter means OK when no button is the default one, as in any dialog.
  bool has_default = false;
  for (const castflow::ui::ControlDesc& desc : template_.Controls()) {
    has_default |= desc.Kind() == castflow::ui::ControlKind::kPushButton && (desc.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  }
  if (auto* ok = qobject_cast<QPushButton*>(GetDlgItem(IDOK)); ok != nullptr && !has_default) ok->setDefault(true);
  const castflow::ui::DialogUnits& units = Units();
  shell->FitTo(QSize(units.ToPixelsX(template_.Width()), units.ToPixelsY(template_.Height())));
  return shell;
}

int CDynDlg::DoModal() {
  if (!castflow::ui::IsUiThread()) {
    int result = IDCANCEL;
    castflow::ui::RunOnUiThread([&] { result = DoModal(); });
    return result;
  }
  ended_ = false;
  result_ = IDCANCEL;
  QDialog* shell = CreateShell(true);
  Guard([&] { OnInitDialog(); });
  if (!ended_) {
    QTimer headless(shell);
    if (castflow::ui::HeadlessAutoCancelActive()) {
      // Nobody will answer: the dialog ends as by Cancel once it is up, and ends
      // regardless when its Cancel keeps refusing.
      auto attempts = std::make_shared<int>(0);
      QObject::connect(&headless, &QTimer::timeout, shell, [this, attempts] {
        if (++*attempts > 5) {
          EndDialog(IDCANCEL);
          return;
        }
        Guard([&] { DispatchCommand(IDCANCEL); });
      });
      headless.start(100);
    }
    running_ = true;
    shell->exec();
    running_ = false;
  }
  ForgetControls();
  delete shell;
  return result_;
}

void CDynDlg::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (auto* shell = qobject_cast<QDialog*>(Widget())) {
    if (running_) shell->done(result);
  }
}

CModelessDynDlg::CModelessDynDlg(const CBuildDlg& tmpl, HWND parent) : CDynDlg(tmpl, parent) {}

BOOL CModelessDynDlg::Create() {
  if (!castflow::ui::IsUiThread()) {
    BOOL ok = FALSE;
    castflow::ui::RunOnUiThread([&] { ok = Create(); });
    return ok;
  }
  if (IsCreated()) return TRUE;
  QDialog* shell = CreateShell(false);
  Guard([&] { OnInitDialog(); });
  if (IsCreated()) shell->show();
  return IsCreated() ? TRUE : FALSE;
}

void CModelessDynDlg::DestroyWindow() {
  if (!IsCreated()) return;
  Guard([&] { OnDestroy(); });
  QWidget* shell = Widget();
  ForgetControls();
  DetachRoot();
  if (shell) {
    shell->hide();
    shell->deleteLater();
  }
}
