#include "platform/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <utility>

namespace platform {
namespace {

MenuResponder& Responder() {
  static MenuResponder responder;
  return responder;
}

void Fill(QMenu& target, const PopupMenu& model) {
  for (const auto& entry : model.Entries()) {
    switch (entry.kind) {
      case PopupMenu::EntryKind::Separator: target.addSeparator(); break;
      case PopupMenu::EntryKind::SubMenu: {
        QMenu* sub = target.addMenu(entry.caption);
        Fill(*sub, *entry.subMenu);
        break;
      }
      case PopupMenu::EntryKind::Item: {
        QAction* action = target.addAction(entry.caption);
        action->setEnabled(!entry.state.greyed);
        if (entry.state.checked) {
          action->setCheckable(true);
          action->setChecked(true);
        }
        action->setData(QVariant::fromValue<qint32>(entry.id));
        break;
      }
    }
  }
}

std::int32_t ShowRealMenu(const PopupMenu& model, POINTAPI point) {
  // Owned by the active window, so that it opens above a topmost one.
  QMenu menu(QApplication::activeWindow());
  Fill(menu, model);
  QPointer<QAction> chosen = menu.exec(QPoint(point.x, point.y));
  return chosen ? chosen->data().value<qint32>() : 0;
}

}  // namespace

PopupMenu::PopupMenu(const PopupMenu& other) { *this = other; }

PopupMenu& PopupMenu::operator=(const PopupMenu& other) {
  if (this == &other) return *this;
  std::vector<Entry> copy;
  copy.reserve(other.entries_.size());
  for (const auto& e : other.entries_) {
    copy.push_back(Entry{e.kind, e.id, e.caption, e.state,
                         e.subMenu ? std::make_unique<PopupMenu>(*e.subMenu) : nullptr});
  }
  entries_ = std::move(copy);
  return *this;
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::AppendItem(std::int32_t id, const QString& caption, MenuItemState state) {
  entries_.push_back(Entry{EntryKind::Item, id, caption, state, nullptr});
}

void PopupMenu::AppendSeparator() { entries_.push_back(Entry{EntryKind::Separator, 0, {}, {}, nullptr}); }

PopupMenu& PopupMenu::AppendSubMenu(const QString& caption) {
  entries_.push_back(Entry{EntryKind::SubMenu, 0, caption, {}, std::make_unique<PopupMenu>()});
  return *entries_.back().subMenu;
}

const PopupMenu::Entry* PopupMenu::FindItem(std::int32_t id) const {
  for (const auto& e : entries_) {
    if (e.kind == EntryKind::Item && e.id == id) return &e;
    if (e.kind == EntryKind::SubMenu) {
      if (const Entry* found = e.subMenu->FindItem(id)) return found;
    }
  }
  return nullptr;
}

bool PopupMenu::CanChoose(std::int32_t id) const {
  if (id == 0) return false;
  // Any item of that id that is not greyed: the user could have chosen that one.
  for (const auto& e : entries_) {
    if (e.kind == EntryKind::Item && e.id == id && !e.state.greyed) return true;
    if (e.kind == EntryKind::SubMenu && e.subMenu->CanChoose(id)) return true;
  }
  return false;
}

std::int32_t PopupMenu::Track(POINTAPI screenPoint) {
  if (entries_.empty()) return 0;
  // A copy is shown: a handler running while the menu is open may change this one.
  const PopupMenu shown(*this);
  const std::int32_t id = Responder() ? Responder()(MenuRequest{shown, screenPoint})
                                      : ShowRealMenu(shown, screenPoint);
  return shown.CanChoose(id) ? id : 0;
}

MenuResponder SetMenuResponder(MenuResponder responder) {
  return std::exchange(Responder(), std::move(responder));
}

ScriptedMenus::ScriptedMenus(std::vector<std::int32_t> answers) : answers_(std::move(answers)) {
  previous_ = SetMenuResponder([this](const MenuRequest& request) {
    const std::size_t i = asked_.size();
    asked_.push_back(Shown{request.menu, request.point});
    if (answers_.empty()) return 0;
    return answers_[i < answers_.size() ? i : answers_.size() - 1];
  });
}

ScriptedMenus::~ScriptedMenus() { SetMenuResponder(std::move(previous_)); }

}  // namespace platform
