// Property sheets of template pages: tabs, OK, Cancel and Apply, the page lifecycle
// (init on first activation, set-active, kill-active that can refuse, query-cancel, OK,
// Cancel, Apply), pages added and removed while the sheet is up, a menu bar and a
// button row that the sheet may rearrange.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dialog_template.h"
#include "platform/ui/dialog_window.h"
#include "platform/ui/menu_bar.h"

class CPropertySheet;
class QDialog;

class CDynPropertyPage : public castflow::ui::DialogWindow {
 public:
  // The template is copied; its caption is the tab text.
  explicit CDynPropertyPage(const CBuildDlg& tmpl);
  ~CDynPropertyPage() override;

  CPropertySheet* GetSheet() const { return sheet_; }
  const CBuildDlg& Template() const { return template_; }
  // Enables the sheet's Apply button.
  void SetModified(BOOL changed = TRUE);

  virtual BOOL OnSetActive() { return TRUE; }
  // FALSE keeps the page active (a failed check has shown its message).
  virtual BOOL OnKillActive() { return TRUE; }
  // FALSE keeps the sheet open when Cancel, Escape or the close box is used.
  virtual BOOL OnQueryCancel() { return TRUE; }
  virtual void OnOK() {}
  virtual void OnCancel() {}
  // OK and Apply: FALSE keeps the sheet open on this page.
  virtual BOOL OnApply() {
    OnOK();
    return TRUE;
  }

 private:
  friend class CPropertySheet;
  void CreatePage(QWidget* parent);
  void DestroyPage();

  CBuildDlg template_;
  CPropertySheet* sheet_ = nullptr;
};

class CPropertySheet : public castflow::ui::DialogWindow {
 public:
  explicit CPropertySheet(const char* caption, HWND parent = nullptr, int start_page = 0);
  ~CPropertySheet() override;

  // Pages are not owned. Added to a sheet that is up, a page appears as the last tab.
  void AddPage(CDynPropertyPage* page);
  // Removes the tab and destroys the page's window (the page object stays and is built
  // again when it is added and shown again).
  void RemovePage(int index);
  void RemovePage(CDynPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CDynPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CDynPropertyPage* page) const;
  int GetActiveIndex() const { return active_; }
  CDynPropertyPage* GetActivePage() const { return GetPage(active_); }
  // Leaves the active page (its kill-active check may refuse: FALSE) and shows `index`.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CDynPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  void SetTabText(int index, const std::string& text);
  std::string GetTabText(int index) const;
  void SetTitle(const std::string& caption);

  // Runs the sheet modally; IDOK or IDCANCEL (or what EndDialog gave).
  int DoModal();
  void EndDialog(int result);
  // The OK, Cancel or Apply path, exactly as a click on that button.
  BOOL PressButton(int id);

  // The button row: OK (IDOK), Cancel (IDCANCEL), Apply (ID_APPLY_NOW) and any added
  // buttons, in pixels with x = 0 at the left edge of the page area.
  castflow::ui::Rect GetButtonRect(int id) const { return GetControlRect(id); }
  void SetButtonRect(int id, const castflow::ui::Rect& rect) { SetControlRect(id, rect); }
  void AddButton(int id, const std::string& text, const castflow::ui::Rect& rect);
  castflow::ui::Rect GetPageAreaRect() const;  // in the sheet's client coordinates

  castflow::ui::MenuBar& GetMenuBar() { return menu_; }

  void ShowMinimized();
  void ShowNormal();
  bool IsMinimized() const;
  void SetIconFile(const std::string& path);

 protected:
  // The base creates and activates the start page; subclasses call it first.
  virtual BOOL OnInitDialog() override;
  virtual void OnMenuCommand(int id) {}
  // The close box; by default the Cancel path.
  virtual void OnSysClose() { PressButton(IDCANCEL); }
  void OnClose() override { OnSysClose(); }
  // Without a display and with SetHeadlessAutoCancel on, a sheet that is waiting for a
  // user is closed as by Cancel; a sheet that is busy answers false here.
  virtual bool IsWaitingForUser() { return true; }
  void DispatchCommand(int id) override;

 private:
  void BuildWindow();
  void OnTabChanged(int index);
  // The page `step` tabs on from the active one, wrapping round (Ctrl+Tab and the like).
  void StepPage(int step);
  void FitPages();
  void ShowPage(int index);

  std::string caption_;
  HWND parent_;
  int start_page_;
  std::vector<CDynPropertyPage*> pages_;
  int active_ = -1;
  castflow::ui::MenuBar menu_;
  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool ended_ = false;
  bool running_ = false;
  int result_ = IDCANCEL;
};
