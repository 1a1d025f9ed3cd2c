#pragma once
// Pop-up menus: a small model of items, separators and sub-menus, shown at a screen point and
// answering the id of the chosen item (0 when the menu was dismissed). Captions mark their
// access key with "&" ("&&" is a literal ampersand); a tab separates a shortcut text shown on
// the right. The menu is shown through a replaceable service: tests install a responder that
// sees the whole model and answers an id.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

struct MenuItemState {
  bool greyed = false;   // shown but cannot be chosen
  bool checked = false;  // shown with a check mark
  friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

class PopupMenu {
 public:
  enum class EntryKind { Item, Separator, SubMenu };
  struct Entry {
    EntryKind kind = EntryKind::Item;
    std::int32_t id = 0;  // items only
    QString caption;      // items and sub-menus
    MenuItemState state;  // items only
    std::unique_ptr<PopupMenu> subMenu;  // sub-menus only
  };

  PopupMenu() = default;
  PopupMenu(const PopupMenu& other);
  PopupMenu& operator=(const PopupMenu& other);
  PopupMenu(PopupMenu&&) noexcept = default;
  PopupMenu& operator=(PopupMenu&&) noexcept = default;
  ~PopupMenu();

  // An id of 0 can never be chosen: it is the answer of a dismissed menu.
  void AppendItem(std::int32_t id, const QString& caption, MenuItemState state = {});
  void AppendSeparator();
  // The returned sub-menu stays valid as long as this menu lives.
  PopupMenu& AppendSubMenu(const QString& caption);

  const std::vector<Entry>& Entries() const { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  // The item of an id, in this menu or any sub-menu (the first one in order); null for none.
  const Entry* FindItem(std::int32_t id) const;
  // Whether choosing the id is possible: an item with a non-zero id that is not greyed.
  bool CanChoose(std::int32_t id) const;

  // Shows the menu with its top-left corner at a screen point and waits for the choice:
  // the chosen item's id, or 0 when the menu was dismissed or offered nothing choosable.
  std::int32_t Track(POINTAPI screenPoint);

 private:
  std::vector<Entry> entries_;
};

// What a responder is shown: the whole model and where it was asked for.
struct MenuRequest {
  const PopupMenu& menu;
  POINTAPI point;
};

// Answers the id of the item chosen, 0 to dismiss. Ids of greyed or missing items are taken
// as a dismissal, as a user could not have chosen them.
using MenuResponder = std::function<std::int32_t(const MenuRequest&)>;

// Replaces the service; an empty responder restores the real menu. Returns the previous one.
MenuResponder SetMenuResponder(MenuResponder responder);

// Test helper: answers every menu with the given ids in turn (the last one repeats, none means
// dismiss) and keeps a copy of each menu shown; the previous responder returns when it goes
// out of scope.
class ScriptedMenus {
 public:
  struct Shown {
    PopupMenu menu;
    POINTAPI point;
  };
  explicit ScriptedMenus(std::vector<std::int32_t> answers = {});
  ~ScriptedMenus();
  ScriptedMenus(const ScriptedMenus&) = delete;
  ScriptedMenus& operator=(const ScriptedMenus&) = delete;
  const std::vector<Shown>& Asked() const { return asked_; }

 private:
  std::vector<std::int32_t> answers_;
  std::vector<Shown> asked_;
  MenuResponder previous_;
};

}  // namespace platform
