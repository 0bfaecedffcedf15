// A window's menu bar: pop-up menus of items with command ids, check marks, greyed
// items and whole menus greyed by position. The model can be filled before the window
// exists; the bar follows every change once it is shown.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QMenuBar;
class QWidget;

namespace castflow::ui {

class MenuBar {
 public:
  MenuBar();
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // Adds a pop-up menu and returns its position.
  int AddMenu(const std::string& title);
  void AddItem(int menu, int id, const std::string& text);
  void AddSeparator(int menu);
  // An item of the sub-menu `submenu` of pop-up menu `menu`; the sub-menu stands where its
  // first item was added. Items are found by id as any other.
  void AddSubMenuItem(int menu, const std::string& submenu, int id, const std::string& text);

  bool HasItem(int id) const;
  void CheckItem(int id, bool checked);
  bool IsItemChecked(int id) const;
  void EnableItem(int id, bool enabled);
  bool IsItemEnabled(int id) const;  // false also when its whole menu is greyed
  void SetItemText(int id, const std::string& text);
  std::string GetItemText(int id) const;
  void EnableMenu(int position, bool enabled);
  bool IsMenuEnabled(int position) const;
  int MenuCount() const { return static_cast<int>(menus_.size()); }
  std::string MenuTitle(int position) const;
  // The pop-up menu at `position` once the bar is realised (to pop it up elsewhere), else null.
  QMenu* MenuWidget(int position) const;

  // As the user choosing the item: nothing when it or its menu is greyed.
  // Returns whether the command went out.
  bool Trigger(int id);

  // Builds the Qt bar for `window`; chosen items call `on_command` with their id.
  QMenuBar* Realise(QWidget* window, std::function<void(int)> on_command);
  void Unrealise();

 private:
  struct Item {
    int id = 0;
    std::string text;
    bool separator = false;
    bool checked = false;
    bool checkable = false;
    bool enabled = true;
    std::string submenu;  // the sub-menu it stands in; empty: the pop-up menu itself
    QPointer<QAction> action;
  };
  struct Menu {
    std::string title;
    bool enabled = true;
    std::vector<Item> items;
    QPointer<QMenu> menu;
  };
  Item* FindItem(int id);
  const Item* FindItem(int id, int* menu) const;
  void Sync(Item& item);

  std::vector<Menu> menus_;
  QMenuBar* bar_ = nullptr;
  std::function<void(int)> on_command_;
};

}  // namespace castflow::ui
