// Dialogs realised from a run-time template: modal (CDynDlg) and modeless
// (CModelessDynDlg). OK (id 1) and Cancel (id 2), Enter on a default button, Escape
// and the close box reach OnOK and OnCancel.
#pragma once

#include "platform/ui/dialog_template.h"
#include "platform/ui/dialog_window.h"

class QDialog;

class CDynDlg : public castflow::ui::DialogWindow {
 public:
  // The template is copied; `parent` owns the dialog on screen (may be null).
  explicit CDynDlg(const CBuildDlg& tmpl, HWND parent = nullptr);
  ~CDynDlg() override;

  // Builds the dialog, runs OnInitDialog and waits for EndDialog; returns its result.
  // From a thread other than the user-interface thread the dialog runs there and the
  // caller waits. Programs without a display that asked for it end it as by Cancel.
  virtual int DoModal();
  void EndDialog(int result);

  const CBuildDlg& Template() const { return template_; }
  CBuildDlg& Template() { return template_; }
  HWND GetParent() const { return parent_; }

 protected:
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  void DispatchCommand(int id) override;

  // Creates the window and its controls without running it (modal and modeless).
  QDialog* CreateShell(bool modal);

 private:
  CBuildDlg template_;
  HWND parent_;
  bool ended_ = false;
  int result_ = IDCANCEL;
  bool running_ = false;
};

class CModelessDynDlg : public CDynDlg {
 public:
  explicit CModelessDynDlg(const CBuildDlg& tmpl, HWND parent = nullptr);

  // Shows the dialog without waiting; OnInitDialog has run when it returns.
  BOOL Create();
  // Closes and destroys the window; the object stays (OnDestroy runs first).
  void DestroyWindow();

 protected:
  virtual void OnDestroy() {}
  // Modeless dialogs close themselves on OK and Cancel.
  void OnOK() override { DestroyWindow(); }
  void OnCancel() override { DestroyWindow(); }
};
