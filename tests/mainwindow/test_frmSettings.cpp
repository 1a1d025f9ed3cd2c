#include <gtest/gtest.h>

#include <QWidget>

#include "core/modMain.h"
#include "dialogs/frmLens.h"
#include "mainwindow/frmSettings.h"
#include "platform/Form.h"
#include "worksheet/frmResizer.h"

using namespace platform;

TEST(frmSettings, LoadSubclassesAddsModeItemsAndHooksUnloadUndoesIt) {
  RegisterMainWindowServices();
  frmSettings& form = frmSettings::instance();
  EXPECT_EQ(form.Caption(), QString("Kelvaro"));
  EXPECT_EQ(form.CurrentWindowProc(), &modMain::SettingsWindowProc);
  EXPECT_EQ(modMain::SettingsOldWndProc, &Form::RuntimeWindowProc);
  EXPECT_NE(modMain::MouseHookHandle, 0);
  EXPECT_TRUE(frmResizer::loaded());
  EXPECT_EQ(frmResizer::instance().CurrentWindowProc(), &frmResizer::WindowProc);
  EXPECT_EQ(frmLens::instance().CurrentWindowProc(), &modMain::LensWindowProc);

  // The three mode items follow a separator, in the order Edit, Pause, Template.
  const auto& items = form.GetSystemMenu().Items();
  ASSERT_GE(items.size(), 4u);
  const auto tail = std::vector<SystemMenu::Item>(items.end() - 4, items.end());
  EXPECT_TRUE(tail[0].Separator());
  EXPECT_EQ(tail[1].id, 1010u);
  EXPECT_EQ(tail[1].caption, QString("Edit"));
  EXPECT_EQ(tail[2].id, 1012u);
  EXPECT_EQ(tail[2].caption, QString("Pause"));
  EXPECT_EQ(tail[3].id, 1011u);
  EXPECT_EQ(tail[3].caption, QString("Template"));

  // A mode item of the system menu switches the mode after the system's own handling.
  form.SendMessage(WM_SYSCOMMAND, 1012, 0);
  EXPECT_EQ(form.Mode(), AppMode::Pause);
  EXPECT_FALSE(form.GetSystemMenu().Find(1012)->Enabled());
  EXPECT_TRUE(form.GetSystemMenu().Find(1010)->Enabled());

  // The window's width is fixed and its height has a floor.
  form.Show();
  QWidget* w = form.Widget();
  EXPECT_EQ(w->minimumWidth(), w->maximumWidth());
  EXPECT_EQ(form.Width(), modMain::SettingsMinWidth);
  form.Move(form.Left(), form.Top(), form.Width() + 100, 10);
  EXPECT_EQ(form.Width(), modMain::SettingsMinWidth);
  EXPECT_EQ(form.Height(), modMain::SettingsMinHeight);

  form.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(frmSettings::loaded());
  EXPECT_FALSE(frmResizer::loaded());
  EXPECT_FALSE(frmLens::loaded());
  EXPECT_EQ(modMain::MouseHookHandle, 0);
  EXPECT_EQ(modMain::SettingsOldWndProc, nullptr);
}
