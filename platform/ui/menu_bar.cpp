/*
 * Keeps a model of menus and items and mirrors it into a Qt menu bar. Realise builds the widgets
 * from the model and stores each action in its item; after that the setters change the model first
 * and let Sync copy the item to its action. A click and a call from code both go through Trigger,
 * which checks the model and then calls the handler given to Realise. The model stays usable with
 * no bar, because the widget pointers are then null and skipped.
 */
#include "platform/ui/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>
#include <stdexcept>

namespace castflow::ui {

MenuBar::MenuBar() = default;
MenuBar::~MenuBar() = default;

int MenuBar::AddMenu(const std::string& title) {
  menus_.push_back(Menu{title, true, {}, nullptr});
  return static_cast<int>(menus_.size()) - 1;
}

void MenuBar::AddItem(int menu, int id, const std::string& text) {
  Item item;
  item.id = id;
  item.text = text;
  menus_.at(static_cast<std::size_t>(menu)).items.push_back(item);
}

void MenuBar::AddSubMenuItem(int menu, const std::string& submenu, int id, const std::string& text) {
  Item item;
  item.id = id;
  item.text = text;
  item.submenu = submenu;
  menus_.at(static_cast<std::size_t>(menu)).items.push_back(item);
}

void MenuBar::AddSeparator(int menu) {
  Item item;
  item.separator = true;
  menus_.at(static_cast<std::size_t>(menu)).items.push_back(item);
}

MenuBar::Item* MenuBar::FindItem(int id) {
  for (Menu& m : menus_) {
    for (Item& i : m.items) {
      // Separators are skipped because they keep the default id 0 and would otherwise answer a
      // search for 0. With duplicate ids the first item wins.
      if (!i.separator && i.id == id) return &i;
    }
  }
  return nullptr;
}

const MenuBar::Item* MenuBar::FindItem(int id, int* menu) const {
  for (std::size_t p = 0; p < menus_.size(); ++p) {
    for (const Item& i : menus_[p].items) {
      if (!i.separator && i.id == id) {
        if (menu) *menu = static_cast<int>(p);
        return &i;
      }
    }
  }
  return nullptr;
}

bool MenuBar::HasItem(int id) const { return FindItem(id, nullptr) != nullptr; }

void MenuBar::Sync(Item& item) {
  if (!item.action) return;
  item.action->setText(QString::fromStdString(item.text));
  // Checkable goes before checked, as a mark shows only on a checkable action. setChecked emits
  // toggled but not triggered, so Sync never sends a command.
  item.action->setCheckable(item.checkable);
  item.action->setChecked(item.checked);
  item.action->setEnabled(item.enabled);
}

void MenuBar::CheckItem(int id, bool checked) {
  if (Item* i = FindItem(id)) {
    i->checked = checked;
    // The item stays checkable after it is unchecked, so Qt toggles its mark on each click.
    i->checkable = true;
    Sync(*i);
  }
}

bool MenuBar::IsItemChecked(int id) const {
  const Item* i = FindItem(id, nullptr);
  return i != nullptr && i->checked;
}

void MenuBar::EnableItem(int id, bool enabled) {
  if (Item* i = FindItem(id)) {
    i->enabled = enabled;
    Sync(*i);
  }
}

bool MenuBar::IsItemEnabled(int id) const {
  int menu = -1;
  const Item* i = FindItem(id, &menu);
  // The null test must come first: menu is still -1 when no item was found.
  return i != nullptr && i->enabled && menus_[static_cast<std::size_t>(menu)].enabled;
}

void MenuBar::SetItemText(int id, const std::string& text) {
  if (Item* i = FindItem(id)) {
    i->text = text;
    Sync(*i);
  }
}

std::string MenuBar::GetItemText(int id) const {
  const Item* i = FindItem(id, nullptr);
  return i ? i->text : std::string();
}

void MenuBar::EnableMenu(int position, bool enabled) {
  Menu& m = menus_.at(static_cast<std::size_t>(position));
  m.enabled = enabled;
  if (m.menu) m.menu->menuAction()->setEnabled(enabled);
}

bool MenuBar::IsMenuEnabled(int position) const { return menus_.at(static_cast<std::size_t>(position)).enabled; }

std::string MenuBar::MenuTitle(int position) const { return menus_.at(static_cast<std::size_t>(position)).title; }

QMenu* MenuBar::MenuWidget(int position) const {
  if (position < 0 || position >= MenuCount()) return nullptr;
  return menus_[static_cast<std::size_t>(position)].menu.data();
}

bool MenuBar::Trigger(int id) {
  if (!IsItemEnabled(id)) return false;
  if (on_command_) on_command_(id);
  return true;
}

QMenuBar* MenuBar::Realise(QWidget* window, std::function<void(int)> on_command) {
  on_command_ = std::move(on_command);
  bar_ = new QMenuBar(window);
  for (Menu& m : menus_) {
    m.menu = bar_->addMenu(QString::fromStdString(m.title));
    m.menu->menuAction()->setEnabled(m.enabled);
    std::map<std::string, QMenu*> submenus;
    for (Item& i : m.items) {
      if (i.separator) {
        m.menu->addSeparator();
        continue;
      }
      QMenu* into = m.menu;
      if (!i.submenu.empty()) {
        // One sub-menu per title within this pop-up menu: the entry is null at the title's first
        // item and reused for later ones.
        QMenu*& sub = submenus[i.submenu];
        if (sub == nullptr) sub = m.menu->addMenu(QString::fromStdString(i.submenu));
        into = sub;
      }
      i.action = into->addAction(QString::fromStdString(i.text));
      // The handler keeps the id and searches again, since the command may change the items and
      // leave a pointer to one dangling.
      const int id = i.id;
      QObject::connect(i.action, &QAction::triggered, bar_, [this, id] {
        Trigger(id);
        if (Item* chosen = FindItem(id)) Sync(*chosen);  // the check mark is the model's, not the toggle's
      });
      Sync(i);
    }
  }
  return bar_;
}

void MenuBar::Unrealise() {
  // The bar is not deleted here; it belongs to its window.
  bar_ = nullptr;
  on_command_ = nullptr;
}

}  // namespace castflow::ui
