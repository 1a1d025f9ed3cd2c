// The main window's tool-set files as the program runs them: the file buttons, the path
// label, the question at closing and the autosave from one start to the next.

#include <gtest/gtest.h>

#include <QFile>

#include "core/modStorage.h"
#include "mainwindow/PanelListView.h"
#include "mainwindow/ToolSetFiles.h"
#include "mainwindow/frmSettings.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/Language.h"
#include "platform/LocalTime.h"
#include "platform/MsgBox.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

class MainWindowFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserLanguageNameOverride(QStringLiteral("English"));
    SetLocalTimeTextOverride(QStringLiteral("2026-12-19 04:30:00"));
    RegisterMainWindowServices();
    autosave_ = modStorage::SettingsFolder() + QStringLiteral("/Kelvaro Tools.ini");
  }
  void TearDown() override {
    frmSettings::unload();
    SetUserLanguageNameOverride(std::nullopt);
    SetLocalTimeTextOverride(std::nullopt);
  }
  static std::size_t Tools() { return frmSettings::instance().ToolSets().GetOrderedPanels().size(); }

  TempFolder temp_;
  QString autosave_;
};

TEST_F(MainWindowFilesTest, TheAutosaveKeepsTheSetFromOneRunToTheNext) {
  ScriptedMessageBoxes boxes;
  frmSettings::instance();
  EXPECT_EQ(Tools(), 2u) << "no autosave: the design-time tools";
  frmSettings::instance().cmdAddGrid.Click.Raise();
  frmSettings::unload();
  const QByteArray first = TempFolder::Read(autosave_);
  EXPECT_EQ(platform::GetProfileSectionNames(autosave_),
            QStringList({"General", "Tool 1", "Tool 2", "Tool 3"}));

  for (int run = 2; run <= 3; ++run) {
    SCOPED_TRACE(run);
    frmSettings& form = frmSettings::instance();
    EXPECT_EQ(Tools(), 3u);
    EXPECT_EQ(form.lblPath.Caption(), QString("(No tool settings file opened or created yet)"));
    EXPECT_EQ(form.lblPath.ForeColor(), 0);
    EXPECT_TRUE(form.NoToolsFileYet());
    EXPECT_EQ(modStorage::ToolsIni.Path(), QString());
    EXPECT_TRUE(form.ListView().picOuter().Visible());
    EXPECT_FALSE(form.lblInfo.Visible());
    form.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(frmSettings::loaded()) << "closing a fresh set asks nothing";
    EXPECT_EQ(TempFolder::Read(autosave_), first);
  }
  EXPECT_TRUE(boxes.Asked().empty());
}

// Each run of the main window in one process writes its own exit files, also when the
// window manager's end or a lost display wrote them once already in an earlier run.
TEST_F(MainWindowFilesTest, EveryRunWritesTheFilesOfItsEnd) {
  ScriptedMessageBoxes boxes;
  for (std::size_t run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    frmSettings& form = frmSettings::instance();
    form.cmdAddGrid.Click.Raise();
    if (run == 2) form.WriteExitFiles();
    frmSettings::unload();
    EXPECT_EQ(platform::GetProfileSectionNames(autosave_).size(), 3 + run);
  }
}

TEST_F(MainWindowFilesTest, TheButtonsSaveAndLoadAndClosingAsksAboutChanges) {
  frmSettings& form = frmSettings::instance();
  const QString file = temp_.Path(QStringLiteral("mine"));
  {
    ScriptedFileDialogs dialogs({file});
    form.cmdSaveAs.Click.Raise();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.Asked()[0].save);
  }
  const QString saved = file + QStringLiteral(".KV");
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_EQ(modStorage::ToolsIni.Path(), saved);
  EXPECT_FALSE(form.NoToolsFileYet());
  EXPECT_EQ(form.lblPath.ForeColor(), 0xC0FFFF);
  EXPECT_FALSE(form.lblPath.Caption().isEmpty());
  EXPECT_EQ(form.lblPath.ToolTipText(), form.lblPath.Caption() == saved ? QString() : saved);

  form.cmdAddMeasure.Click.Raise();
  {
    // The question, answered No, then the file chosen: the saved set comes back.
    ScriptedMessageBoxes boxes({vbNo});
    ScriptedFileDialogs dialogs({saved});
    form.cmdLoad.Click.Raise();
    EXPECT_EQ(boxes.Asked().size(), 1u);
  }
  EXPECT_EQ(Tools(), 2u);
  EXPECT_TRUE(form.ListView().picOuter().Visible());
  EXPECT_FALSE(form.ToolsReloading());

  form.cmdNew.Click.Raise();
  EXPECT_EQ(Tools(), 0u);
  EXPECT_EQ(form.lblPath.Caption(), QString("(New tool settings file)"));
  {
    ScriptedMessageBoxes boxes({vbCancel});
    form.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(boxes.Asked().size(), 1u);
    EXPECT_TRUE(frmSettings::loaded()) << "Cancel keeps the program running";
  }
  {
    ScriptedFileDialogs dialogs({QString()});
    ScriptedMessageBoxes boxes({vbYes});
    form.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(frmSettings::loaded()) << "Yes, then Cancel in the save dialog";
  }
  {
    ScriptedMessageBoxes boxes({vbNo});
    form.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(frmSettings::loaded());
  }
  // The user's file is as it was saved; the autosave holds the empty set.
  EXPECT_EQ(platform::GetProfileSectionNames(saved), QStringList({"General", "Tool 1", "Tool 2"}));
  EXPECT_EQ(platform::GetProfileSectionNames(autosave_), QStringList({"General"}));
}

}  // namespace
