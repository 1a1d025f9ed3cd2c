#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QWidget>
#include <set>

#include "core/MlStringModule.h"
#include "core/modAPI_format.h"
#include "core/modAPI_state.h"
#include "core/modMain.h"
#include "core/modStorage.h"
#include "dialogs/frmLens.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/ctlSetMeasure.h"
#include "mainwindow/ctlSetRatioGrid.h"
#include "mainwindow/frmSettings.h"
#include "platform/Form.h"
#include "platform/Language.h"
#include "platform/LocalTime.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/SessionEnd.h"
#include "support/TempFolder.h"
#include "worksheet/frmResizer.h"

using namespace platform;

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUserLanguageNameOverride(QStringLiteral("English"));
    platform::SetLocalTimeTextOverride(QStringLiteral("2026-12-19 04:30:00"));
    RegisterMainWindowServices();
    folder_ = modStorage::SettingsFolder();
  }
  void TearDown() override {
    frmSettings::unload();
    platform::SetUserLanguageNameOverride(std::nullopt);
    platform::SetLocalTimeTextOverride(std::nullopt);
  }
  QString SettingsPath() const { return folder_ + QStringLiteral("/Kelvaro.ini"); }
  QString AutosavePath() const { return folder_ + QStringLiteral("/Kelvaro Tools.ini"); }
  QString Option(const QString& key) {
    INIFile ini;
    ini.setPath(SettingsPath());
    ini.setCurrentSection(QStringLiteral("Options"));
    return ini.OptionalStringValue(key, QStringLiteral("<none>"));
  }

  TempFolder temp_;
  QString folder_;
};

TEST_F(MainWindowTest, FirstStartSubclassesHooksAndPlacesTheWindowThenExitWritesTheFiles) {
  ScriptedMessageBoxes boxes;
  frmSettings& form = frmSettings::instance();
  form.Show();
  EXPECT_EQ(form.Caption(), QStringLiteral("Kelvaro - Edit"));
  EXPECT_EQ(form.CurrentWindowProc(), &modMain::SettingsWindowProc);
  EXPECT_EQ(modMain::SettingsOldWndProc, &Form::RuntimeWindowProc);
  EXPECT_NE(modMain::MouseHookHandle, 0);
  EXPECT_TRUE(frmResizer::loaded());
  EXPECT_TRUE(frmLens::loaded());
  EXPECT_TRUE(form.Topmost());
  // The folder exists from the start; the files come at the end.
  EXPECT_TRUE(QFileInfo(folder_).isDir());
  EXPECT_FALSE(QFile::exists(SettingsPath()));
  // 80 pixels from the right edge of the primary screen.
  EXPECT_EQ(form.Left() + form.Width(), PrimaryScreen().Right - 80);
  EXPECT_EQ(modAPI::SectionRatio, (std::sqrt(5.0) - 1) / 2);
  EXPECT_EQ(modAPI::SpecialRatioValues.size(), 18u);

  // The three mode items follow a separator, in the order Edit, Pause, Template; the
  // current mode's is greyed.
  const auto& items = form.GetSystemMenu().Items();
  ASSERT_GE(items.size(), 4u);
  const auto tail = std::vector<SystemMenu::Item>(items.end() - 4, items.end());
  EXPECT_TRUE(tail[0].Separator());
  EXPECT_EQ(tail[1].id, 1010u);
  EXPECT_EQ(tail[1].caption, QString("Edit"));
  EXPECT_FALSE(tail[1].Enabled());
  EXPECT_EQ(tail[2].id, 1012u);
  EXPECT_EQ(tail[2].caption, QString("Pause"));
  EXPECT_EQ(tail[3].id, 1011u);
  EXPECT_EQ(tail[3].caption, QString("Template"));

  // A mode item of the system menu switches the mode after the system's own handling.
  form.SendMessage(WM_SYSCOMMAND, 1012, 0);
  EXPECT_EQ(form.Mode(), AppMode::Pause);

  // The window's width is fixed and its height has a floor.
  QWidget* w = form.Widget();
  EXPECT_EQ(w->minimumWidth(), w->maximumWidth());
  EXPECT_EQ(form.Width(), modMain::SettingsMinWidth);
  form.Move(form.Left(), form.Top(), form.Width() + 100, 10);
  EXPECT_EQ(form.Width(), modMain::SettingsMinWidth);
  EXPECT_EQ(form.Height(), modMain::SettingsMinHeight);

  // Closing asks nothing while no tool-set file was used, and writes both files.
  form.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_FALSE(frmSettings::loaded());
  EXPECT_FALSE(frmResizer::loaded());
  EXPECT_FALSE(frmLens::loaded());
  EXPECT_EQ(modMain::MouseHookHandle, 0);
  EXPECT_EQ(modMain::SettingsOldWndProc, nullptr);
  EXPECT_EQ(Option(QStringLiteral("Mode")), QStringLiteral("2"));
  EXPECT_TRUE(QFile::exists(AutosavePath()));

  // The file's sections in their order.
  const QString text = QString::fromUtf8(TempFolder::Read(SettingsPath()));
  const qsizetype general = text.indexOf(QStringLiteral("[General]"));
  const qsizetype options = text.indexOf(QStringLiteral("[Options]"));
  const qsizetype main = text.indexOf(QStringLiteral("[FormSettings]"));
  const qsizetype frame = text.indexOf(QStringLiteral("[FormResizer]"));
  const qsizetype lens = text.indexOf(QStringLiteral("[FormLens]"));
  EXPECT_EQ(general, 0);
  EXPECT_LT(general, options);
  EXPECT_LT(options, main);
  EXPECT_LT(main, frame);
  EXPECT_LT(frame, lens);
}

// Start-up changes the two design-time panels many times over and paints each once, at the
// end: what they show then is their final state, so painting them again changes nothing.
TEST_F(MainWindowTest, TheDesignTimePanelsShowTheirFinalStateAfterStartUp) {
  frmSettings& form = frmSettings::instance();
  form.Show();
  ctlSetMeasure* measure = form.Panels().SetMeasure()[0];
  ctlSetRatioGrid* grid = form.Panels().SetRatioGrid()[0];
  ASSERT_NE(measure, nullptr);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(measure->lblTitle().Caption(), QStringLiteral("Measurement Tool 1"));
  ASSERT_FALSE(measure->Painting().Held());
  ASSERT_FALSE(grid->Painting().Held());
  const platform::Image measureShown = measure->Surface(), gridShown = grid->Surface();
  measure->Painting().Request();
  grid->Painting().Request();
  EXPECT_TRUE(measure->Surface() == measureShown);
  EXPECT_TRUE(grid->Surface() == gridShown);
}

TEST_F(MainWindowTest, EveryToolbarButtonShowsAPictureOrItsCaption) {
  frmSettings& form = frmSettings::instance();
  const OrvaneButtonXP* const pictured[] = {
      &form.cmdTemplateMin, &form.cmdPauseMin, &form.cmdWorksheetWindowNormal, &form.cmdHelp,
      &form.cmdOptions,     &form.cmdNew,      &form.cmdLoad,   &form.cmdSave,
      &form.cmdSaveAs,      &form.cmdScreenshot, &form.chkGrid, &form.chkLens,
      &form.chkCircleCompass, &form.chkReferenceLines, &form.chkCrossHair};
  std::set<const platform::Picture*> pictures;
  for (const OrvaneButtonXP* b : pictured) {
    EXPECT_TRUE(HasImage(b->Picture())) << b->Name().toStdString();
    EXPECT_TRUE(b->Caption().isEmpty()) << b->Name().toStdString();
    pictures.insert(b->Picture().get());
  }
  EXPECT_EQ(pictures.size(), std::size(pictured)) << "each button its own picture";
  EXPECT_EQ(form.cmdAddGrid.Caption(), QStringLiteral("Stencil"));
  EXPECT_EQ(form.cmdAddMeasure.Caption(), QStringLiteral("Measure"));
}

TEST_F(MainWindowTest, TheSavedOptionsAreAppliedAtStartAndABadModeIsNotStoredBack) {
  TempFolder::Write(SettingsPath(),
                    "[Options]\r\nMode=9\r\nLanguage=1031\r\nTransparencyEditMode=60\r\n"
                    "DefaultLengthUnit=\r\nDefaultLengthFactor=2.54\r\nShowReferenceLines=0\r\n"
                    "Unknown=kept\r\n");
  ScriptedMessageBoxes boxes;
  frmSettings& form = frmSettings::instance();
  EXPECT_TRUE(boxes.Asked().empty());  // an empty unit is no failed load
  EXPECT_EQ(form.Mode(), AppMode::Edit);
  EXPECT_EQ(form.Caption(), QStringLiteral("Kelvaro - Bearbeiten"));
  EXPECT_EQ(form.btnMode[1].Caption(), QStringLiteral("Vorlage"));
  EXPECT_FLOAT_EQ(form.sldTransEditMode.Value(), 60);
  EXPECT_EQ(form.DefaultLengthUnit, QString());
  EXPECT_DOUBLE_EQ(form.DefaultLengthFactor, 2.54);
  EXPECT_FALSE(modAPI::ShowReferenceLines);
  frmSettings::unload();
  EXPECT_EQ(Option(QStringLiteral("Mode")), QStringLiteral("0"));
  EXPECT_EQ(Option(QStringLiteral("Language")), QStringLiteral("1031"));
  EXPECT_EQ(Option(QStringLiteral("DefaultLengthUnit")), QString());
  EXPECT_EQ(Option(QStringLiteral("DefaultLengthFactor")), QStringLiteral("2.54"));
  EXPECT_EQ(Option(QStringLiteral("Unknown")), QStringLiteral("kept"));
  MlStringModule::SetLanguage(MlStringModule::LanguageEnglish);
}

// The picker's colour is what the file keeps, also after a run that never entered Edit mode.
TEST_F(MainWindowTest, TheWorksheetColourSurvivesARunInTemplateMode) {
  const std::int32_t cell =
      ColorPic::CellColor(frmSettings::instance().colorWorksheet.PictureIndex(), 1, 0);
  frmSettings::unload();
  ASSERT_GT(cell, 0);
  ASSERT_NE(cell, 0x4F4F4F);
  TempFolder::Write(SettingsPath(),
                    QStringLiteral("[Options]\r\nMode= 1\r\nWorksheetColor= %1\r\n").arg(cell).toUtf8());
  frmSettings::instance();
  EXPECT_EQ(frmSettings::instance().colorWorksheet.RGBColor(), cell);
  frmSettings::unload();
  EXPECT_EQ(Option(QStringLiteral("WorksheetColor")), QString::number(cell));
}

TEST_F(MainWindowTest, TheEndOfTheSessionSavesBothFilesWithoutAQuestion) {
  ScriptedMessageBoxes boxes({vbCancel});
  frmSettings::instance().SetMode(AppMode::Template, false);
  SimulateSessionEnd();
  EXPECT_FALSE(frmSettings::loaded());
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(Option(QStringLiteral("Mode")), QStringLiteral("1"));
  EXPECT_TRUE(QFile::exists(AutosavePath()));
}

TEST_F(MainWindowTest, AReadOnlyFolderGivesOneSaveMessageAndKeepsTheOldFile) {
  const QByteArray old = "[Options]\r\nMode= 1\r\n";
  TempFolder::Write(SettingsPath(), old);
  ScriptedMessageBoxes boxes;
  frmSettings::instance();
  const QByteArray folder = QFile::encodeName(folder_);
  ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
  frmSettings::unload();
  ::chmod(folder.constData(), 0755);
  ASSERT_FALSE(frmSettings::loaded());
  // The autosave and the settings file fail alike; the settings file's message is the last.
  ASSERT_FALSE(boxes.Asked().empty());
  EXPECT_EQ(boxes.Asked().back().prompt,
            QStringLiteral("Failed to save file '") + SettingsPath() + "'.");
  EXPECT_EQ(boxes.Asked().back().Icon(), vbCritical);
  EXPECT_EQ(TempFolder::Read(SettingsPath()), old);
}

TEST_F(MainWindowTest, AStoredEditHeightIsCutToTheScreenAndComesBackInEditMode) {
  const RECT screen = PrimaryScreen();
  const std::int32_t tallTwips = (screen.Bottom + 5000) * 15;
  TempFolder::Write(SettingsPath(), QStringLiteral("[Options]\r\nMode=1\r\nEditModeFormHeight=%1\r\n")
                                        .arg(tallTwips)
                                        .toUtf8());
  frmSettings& form = frmSettings::instance();
  EXPECT_EQ(form.Height(), modMain::SettingsMinHeight);
  form.Show();
  EXPECT_EQ(form.Height(), modMain::SettingsMinHeight);
  EXPECT_EQ(form.EditModeFormHeight(), (screen.Bottom - form.Top()) * 15);
  form.SetMode(AppMode::Edit, false);
  EXPECT_EQ(form.Top() + form.Height(), screen.Bottom);
}

TEST_F(MainWindowTest, TheCollapsedWindowShowsThePathLabelWholeInsideItsFrame) {
  TempFolder::Write(SettingsPath(), QByteArray("[Options]\r\nMode=1\r\n"));
  frmSettings& form = frmSettings::instance();
  form.Show();
  ASSERT_EQ(form.Height(), modMain::SettingsMinHeight);
  const platform::Shape& inner = form.FormFrame.shpBorderInner();
  ASSERT_EQ(inner.Top() + inner.Height(), form.ScaleHeight() - 4);  // the collapsed height
  // The label with its halo ends above the frame's inner outline, and below the toolbar.
  const ctlLabel& label = form.lblPath;
  EXPECT_GE(label.Height(), label.TextHeight());
  EXPECT_LT(label.Top() + label.Height(), inner.Top() + inner.Height());
  EXPECT_GE(label.Top(), form.gradToolbar.Top() + form.gradToolbar.Height());
  EXPECT_GE(form.gradToolbar.Top() + form.gradToolbar.Height(),
            form.sldTransEditMode.Top() + form.sldTransEditMode.Height());
}

TEST_F(MainWindowTest, TheWorksheetColourPickerHasFiveCellsOf16By19Pixels) {
  frmSettings& form = frmSettings::instance();
  form.Show();
  const ColorPic& picker = form.colorWorksheet;
  EXPECT_EQ(picker.SizeFactorX(), 16);
  EXPECT_EQ(picker.SizeFactorY(), 19);
  EXPECT_EQ(picker.Width(), 82);
  EXPECT_EQ(picker.Height(), 21);
  // Within its toolbar row, right of the toggles.
  EXPECT_GE(picker.Top(), form.chkLens.Top());
  EXPECT_LE(picker.Top() + picker.Height(), form.chkLens.Top() + form.chkLens.Height());
  EXPECT_GT(picker.Left(), form.chkLens.Left() + form.chkLens.Width());
}

}  // namespace
