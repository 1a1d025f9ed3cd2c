#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/Form.h"
#include "platform/KeyPreview.h"
#include "platform/Menu.h"
#include "platform/UserControl.h"

using namespace platform;

namespace {

PopupMenu SampleMenu() {
  PopupMenu menu;
  menu.AppendItem(10, "&Open");
  menu.AppendItem(11, "&Save", MenuItemState{true, false});
  menu.AppendSeparator();
  PopupMenu& sub = menu.AppendSubMenu("&Units");
  sub.AppendItem(20, "&Pixels", MenuItemState{false, true});
  sub.AppendItem(21, "&Millimetres");
  menu.AppendItem(12, "E&xit\tAlt+F4");
  return menu;
}

}  // namespace

TEST(PopupMenu, ResponderSeesTheWholeModel) {
  ScriptedMenus script({21});
  PopupMenu menu = SampleMenu();
  EXPECT_EQ(menu.Track(POINTAPI{-300, 40}), 21);
  ASSERT_EQ(script.Asked().size(), 1u);
  const auto& shown = script.Asked()[0];
  EXPECT_EQ(shown.point, (POINTAPI{-300, 40}));
  const auto& e = shown.menu.Entries();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].kind, PopupMenu::EntryKind::Item);
  EXPECT_EQ(e[0].caption, QString("&Open"));
  EXPECT_TRUE(e[1].state.greyed);
  EXPECT_EQ(e[2].kind, PopupMenu::EntryKind::Separator);
  ASSERT_EQ(e[3].kind, PopupMenu::EntryKind::SubMenu);
  EXPECT_EQ(e[3].caption, QString("&Units"));
  ASSERT_EQ(e[3].subMenu->Entries().size(), 2u);
  EXPECT_TRUE(e[3].subMenu->Entries()[0].state.checked);
  EXPECT_EQ(e[3].subMenu->Entries()[1].id, 21);
  EXPECT_EQ(e[4].caption, QString("E&xit\tAlt+F4"));
}

TEST(PopupMenu, OnlyChoosableItemsComeBack) {
  // What the responder answers, and what Track returns for it.
  const struct {
    std::int32_t answer;
    std::int32_t result;
  } cases[] = {
      {10, 10},  // a plain item
      {20, 20},  // an item of a sub-menu
      {0, 0},    // dismissed
      {11, 0},   // greyed: a user could not have chosen it
      {99, 0},   // no such item
  };
  for (const auto& c : cases) {
    ScriptedMenus script({c.answer});
    PopupMenu menu = SampleMenu();
    EXPECT_EQ(menu.Track(POINTAPI{0, 0}), c.result) << "answer " << c.answer;
  }
  ScriptedMenus none;
  PopupMenu menu = SampleMenu();
  EXPECT_EQ(menu.Track(POINTAPI{0, 0}), 0) << "a responder without answers dismisses";
  PopupMenu empty;
  EXPECT_EQ(empty.Track(POINTAPI{0, 0}), 0);
  EXPECT_EQ(none.Asked().size(), 1u) << "an empty menu is never shown";
}

TEST(PopupMenu, CopiesAreDeep) {
  PopupMenu menu = SampleMenu();
  PopupMenu copy = menu;
  menu.Entries()[3].subMenu->AppendItem(22, "Inches");
  EXPECT_EQ(copy.Entries()[3].subMenu->Entries().size(), 2u);
  EXPECT_EQ(menu.FindItem(22)->caption, QString("Inches"));
  EXPECT_EQ(copy.FindItem(22), nullptr);
}

TEST(PopupMenu, SystemMenuGoesThroughTheService) {
  struct Recorder : Form {
    std::vector<WPARAM> commands;
    static LRESULT Proc(Form* f, std::uint32_t msg, WPARAM w, LPARAM l) {
      if (msg == WM_SYSCOMMAND) {
        static_cast<Recorder*>(f)->commands.push_back(w);
        return 0;
      }
      return Form::RuntimeWindowProc(f, msg, w, l);
    }
  } form;
  form.Load();
  form.SetWindowProc(&Recorder::Proc);
  form.GetSystemMenu().Append(MF_STRING, 0x1234567890ull, "Big id");
  form.GetSystemMenu().Enable(SC_MOVE, MF_GRAYED);
  std::vector<QString> captions;
  std::int32_t bigId = 0, moveId = 0;
  const MenuResponder previous = SetMenuResponder([&](const MenuRequest& r) {
    for (const auto& e : r.menu.Entries()) {
      captions.push_back(e.caption);
      if (e.caption == "Big id") bigId = e.id;
      if (e.caption == "&Move") moveId = e.id;
    }
    return bigId;
  });
  form.ShowSystemMenu(5, 5);
  SetMenuResponder([&](const MenuRequest&) { return moveId; });
  form.ShowSystemMenu(5, 5);  // greyed: nothing is sent
  SetMenuResponder(previous);
  ASSERT_EQ(form.commands.size(), 1u);
  EXPECT_EQ(form.commands[0], 0x1234567890ull);
  EXPECT_EQ(captions.front(), QString("&Restore"));
  form.Unload();
}

// Alt+Space and Alt+F4 belong to the window, whichever of its controls has the focus: the
// first opens the system menu, the second sends its Close; neither reaches a key handler.
TEST(PopupMenu, TheWindowSystemKeysWorkFromEveryControl) {
  struct Recorder : Form {
    std::vector<WPARAM> commands;
    static LRESULT Proc(Form* f, std::uint32_t msg, WPARAM w, LPARAM l) {
      if (msg == WM_SYSCOMMAND) {
        static_cast<Recorder*>(f)->commands.push_back(w);
        return 0;
      }
      return Form::RuntimeWindowProc(f, msg, w, l);
    }
  } form;
  form.Load();
  form.SetWindowProc(&Recorder::Proc);
  FormControlHost host(form);
  UserControl control;
  control.AttachTo(host);
  control.Move(0, 0, 20, 20);
  control.setVisible(true);
  KeyPreview preview(form);
  std::vector<std::int16_t> previewed;
  auto seen = preview.KeyDown.Subscribe(
      [&](std::int16_t& code, std::int16_t) { previewed.push_back(code); });
  ASSERT_NE(HostWidgetOf(control), nullptr);
  for (QWidget* target : {HostWidgetOf(control), form.Widget()}) {
    ScriptedMenus menus;
    form.commands.clear();
    previewed.clear();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
    QApplication::sendEvent(target, &space);
    EXPECT_EQ(menus.Asked().size(), 1u) << "Alt+Space opens the system menu";
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QApplication::sendEvent(target, &f4);
    EXPECT_EQ(form.commands, std::vector<WPARAM>{SC_CLOSE});
    EXPECT_TRUE(previewed.empty()) << "no key handler saw them";
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(target, &plain);
    EXPECT_EQ(previewed, std::vector<std::int16_t>{115});
  }
  form.Unload();
}
