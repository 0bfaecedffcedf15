// The common ground of every window built from a template: dialogs, property pages and
// sheets. Controls are reached by id; what the user does with them reaches virtual
// handlers by id; window messages arrive through CMessageWindow from any thread.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/dialog_template.h"
#include "platform/msgbox/message_box.h"
#include "platform/ui/win_styles.h"
#include "platform/window/window_handle.h"

class QPainter;
class QRect;
class QWidget;

using HTREEITEM = void*;
inline HTREEITEM const TVI_ROOT = nullptr;
// Insert positions of TreeInsertItem.
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

namespace castflow::ui {

class MenuBar;

// A rectangle in pixels.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool operator==(const Rect&) const = default;
};

enum class MouseAction { kPress, kMove, kRelease, kDoubleClick };

// Mouse cursors a window sets over one of its controls.
enum class CursorShape { kArrow, kCross };

class DialogWindow : public CMessageWindow {
 public:
  DialogWindow();
  ~DialogWindow() override;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // CMessageWindow: sent messages run OnMessage on the user-interface thread (the
  // sender waits); posted ones are queued. Messages to a window that no longer exists
  // are dropped (result 0).
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandlePostedMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND GetSafeHwnd() { return IsCreated() ? this : nullptr; }
  bool IsCreated() const { return !root_.isNull(); }
  QWidget* Widget() const { return root_.data(); }
  const DialogUnits& Units() const { return units_; }

  // Window text (caption) and top-level placement.
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  Rect GetWindowRect() const;             // frame position on the screen, client size
  Rect GetClientRect() const;             // (0, 0) and the size of this window's own area
  void MoveWindowTo(int x, int y);

  // Controls by id.
  bool HasControl(int id) const;
  QWidget* GetDlgItem(int id) const;
  std::string GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const std::string& text);
  void CheckDlgButton(int id, int state);
  int IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first_id, int last_id, int check_id);
  void EnableWindow(int id, BOOL enable);
  BOOL IsWindowEnabled(int id) const;
  void ShowWindow(int id, int command);  // SW_HIDE or SW_SHOW
  BOOL IsWindowVisible(int id) const;    // not hidden (whether or not the window is on screen)
  void SetFocus(int id);
  int GetFocusId() const;                // 0 when the focus is not on a control of this window
  Rect GetControlRect(int id) const;     // in the window's client coordinates
  void SetControlRect(int id, const Rect& rect);
  void RedrawControl(int id);

  // Edits.
  BOOL GetEditModify(int id) const;
  void SetEditModify(int id, BOOL modified);
  void SetEditSel(int id, int start, int end);  // (0, -1) selects all

  // Drop-down lists (item data is an intptr_t per entry).
  int ComboAddString(int id, const std::string& text);  // sorted lists insert in order
  int ComboInsertString(int id, int index, const std::string& text);  // -1 appends
  int ComboDeleteString(int id, int index);  // the remaining count, or CB_ERR
  void ComboResetContent(int id);
  int ComboGetCount(int id) const;
  int ComboGetCurSel(int id) const;  // CB_ERR when nothing is selected
  int ComboSetCurSel(int id, int index);  // -1 clears; CB_ERR for an index out of range
  std::string ComboGetLBText(int id, int index) const;
  int ComboSetItemData(int id, int index, std::intptr_t data);
  std::intptr_t ComboGetItemData(int id, int index) const;  // CB_ERR out of range
  // Case-insensitive search after `start` (-1 from the top), as Windows lists search.
  int ComboFindString(int id, int start, const std::string& prefix) const;
  int ComboFindStringExact(int id, int start, const std::string& text) const;
  int ComboSelectString(int id, int start, const std::string& prefix);
  void ComboSetDroppedHeight(int id, int pixels);

  // Progress bars.
  void SetProgressRange(int id, int low, int high);
  void SetProgressPos(int id, int pos);
  int GetProgressPos(int id) const;

  // Up-down controls. A buddy edit shows the position when the control has
  // UDS_SETBUDDYINT; UDS_AUTOBUDDY makes the control before it in the template the buddy.
  void SetSpinRange(int id, int low, int high);
  void GetSpinRange(int id, int& low, int& high) const;
  void SetSpinPos(int id, int pos);
  int GetSpinPos(int id) const;
  void SetSpinBuddy(int id, int buddy_id);

  // Owner-drawn areas and swatches: a fill colour, then OnDrawItem.
  void SetControlColor(int id, COLORREF color);
  void ClearControlColor(int id);
  // Mouse moves over an owner-drawn area reach OnControlMouse also with no button
  // pressed (tracking), as Windows sends them.
  void SetControlMouseTracking(int id, bool track);
  // The cursor shown while the mouse is over control `id` (other controls keep theirs).
  void SetControlCursor(int id, CursorShape shape);
  CursorShape GetControlCursor(int id) const;

  // Tree views.
  // `after` is TVI_LAST, TVI_FIRST, TVI_SORT (by text, ignoring case) or a sibling.
  HTREEITEM TreeInsertItem(int id, const std::string& text, HTREEITEM parent = TVI_ROOT, std::intptr_t data = 0,
                           HTREEITEM after = TVI_LAST);
  void TreeDeleteAllItems(int id);
  HTREEITEM TreeGetSelectedItem(int id) const;
  void TreeSelectItem(int id, HTREEITEM item);
  std::string TreeGetItemText(int id, HTREEITEM item) const;
  std::intptr_t TreeGetItemData(int id, HTREEITEM item) const;
  void TreeSetItemData(int id, HTREEITEM item, std::intptr_t data);
  HTREEITEM TreeGetParentItem(int id, HTREEITEM item) const;
  HTREEITEM TreeGetChildItem(int id, HTREEITEM item) const;  // first child; TVI_ROOT gives the first root
  HTREEITEM TreeGetNextSiblingItem(int id, HTREEITEM item) const;
  void TreeExpand(int id, HTREEITEM item, bool expand = true);

  // As the user clicking the button (a check box toggles first); nothing when disabled.
  void ClickButton(int id);
  // A click queued for later, as PostMessage of the command would.
  void PostClick(int id);

  // Puts a widget made elsewhere (a grid) in the place of control `id`, keeping the id.
  void ReplaceControl(int id, QWidget* widget);

  // The id of a control widget of any window of this layer (0 for none).
  static int ControlIdOf(const QWidget* widget);

 protected:
  // Called once the controls exist. Return value kept for the pattern; it changes nothing.
  virtual BOOL OnInitDialog() { return TRUE; }
  // Routes a command (click, posted click) to its handler: dialogs and sheets take
  // IDOK and IDCANCEL here, everything else goes to OnClicked.
  virtual void DispatchCommand(int id) { OnClicked(id); }
  virtual void OnClicked(int id) {}
  virtual void OnDoubleClicked(int id) {}
  // An edit (or editable list) lost the focus to control `new_focus_id` (0: not a control
  // of this window or its sheet).
  virtual void OnEditKillFocus(int id, int new_focus_id) {}
  virtual void OnEditChange(int id) {}
  virtual void OnSelChange(int id) {}  // a list selection the user made
  virtual void OnSpinChange(int id, int pos) {}
  virtual void OnTreeSelChange(int id) {}
  virtual void OnTreeDoubleClick(int id) {}
  // Paints an owner-drawn area or swatch after its fill colour; rect is the control's area.
  virtual void OnDrawItem(int id, QPainter& painter, const QRect& rect) {}
  // Mouse in an owner-drawn area, in the control's coordinates.
  virtual void OnControlMouse(int id, MouseAction action, int x, int y) {}
  // Window messages (the suite's WM_* numbers); the result goes back to SendMessage.
  // WM_COMMAND and WM_CLOSE do not come here: they become DispatchCommand and OnClose.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) { return 0; }
  // WM_CLOSE; by default Cancel (IDCANCEL).
  virtual void OnClose() { DispatchCommand(IDCANCEL); }

  // Runs a handler; a refusal (UserException) stops it quietly, any other failure is
  // reported in a box instead of ending the program.
  void Guard(const std::function<void()>& handler);

  // Builds the controls of `tmpl` inside `parent` (which becomes the window's root when
  // it has none yet) and keeps the template's units.
  void CreateControls(const CBuildDlg& tmpl, QWidget* parent);
  // Makes `root` the window's root widget and tracks focus changes in it.
  void AdoptRoot(QWidget* root);
  // Registers a widget made by the window itself (sheet buttons) under an id.
  void RegisterControl(int id, QWidget* widget, ControlKind kind, DWORD style = 0);
  void ForgetControls();
  // Lets go of the root widget (which the caller destroys).
  void DetachRoot() { root_ = nullptr; }

 private:
  struct Control;
  Control* Find(int id);
  const Control* Find(int id) const;
  void WireControl(int id, Control& control);
  void Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  friend class ControlWidgets;

  QPointer<QWidget> root_;
  DialogUnits units_;
  std::map<int, std::unique_ptr<Control>> controls_;
  std::uint64_t serial_ = 0;
};

// The window behind a handle of this layer, or null.
QWidget* WidgetOf(HWND window);

}  // namespace castflow::ui
