// modStorage: the settings folder, file tests, the tool-file dialogs, CompactPath and the
// window placements.
#include "core/modStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "core/MlStringModule.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "platform/Screen.h"
#include "support/TempFolder.h"

using platform::RECT;
using platform::WINDOWPLACEMENT;

namespace {

class ModStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { MlStringModule::SetLanguage(MlStringModule::LanguageEnglish); }
  void TearDown() override { MlStringModule::ResetLanguageForTests(); }
  TempFolder tmp_;
};

WINDOWPLACEMENT Placement(RECT r, std::int32_t showCmd = platform::SW_SHOWNORMAL) {
  WINDOWPLACEMENT wp;
  wp.showCmd = showCmd;
  wp.rcNormalPosition = r;
  return wp;
}

}  // namespace

TEST_F(ModStorageTest, TheSettingsFolderFollowsXdgAndIsNeverRelative) {
  EXPECT_EQ(modStorage::SettingsFolder(), tmp_.Path("config/Kelvaro"));
  qputenv("XDG_CONFIG_HOME", "relative/dir");  // not absolute: ignored, as XDG asks
  EXPECT_EQ(modStorage::SettingsFolder(), tmp_.Path("home/.config/Kelvaro"));
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(modStorage::SettingsFolder(), tmp_.Path("home/.config/Kelvaro"));
  EXPECT_EQ(modStorage::GetSpecialFolder(5), QString());
}

TEST_F(ModStorageTest, FileExistsAsTheFileSystemAnswers) {
  const QString settings = modStorage::SettingsFolder() + QStringLiteral("/Kelvaro.ini");
  EXPECT_FALSE(modStorage::FileExists(settings));  // the folder is not there yet
  EXPECT_FALSE(modStorage::FileExists(QString()));
  INIFile ini;
  ini.setPath(settings);
  ini.CreateFolderPath();
  EXPECT_TRUE(QFileInfo(modStorage::SettingsFolder()).isDir());
  EXPECT_FALSE(modStorage::FileExists(settings));
  TempFolder::Write(settings, "[Options]\r\n");
  EXPECT_TRUE(modStorage::FileExists(settings));
  EXPECT_TRUE(modStorage::FileExists(modStorage::SettingsFolder()));
  EXPECT_FALSE(modStorage::FileExists(settings + QStringLiteral("/below-a-file")));
}

TEST_F(ModStorageTest, TrimAtNull) {
  QString s = QStringLiteral("abc");
  s.append(QChar(u'\0')).append(QStringLiteral("junk"));
  modStorage::TrimAtNull(s);
  EXPECT_EQ(s, QStringLiteral("abc"));
  modStorage::TrimAtNull(s);
  EXPECT_EQ(s, QStringLiteral("abc"));
}

TEST_F(ModStorageTest, CompactPathKeepsTheFileName) {
  const auto sevenEach = [](const QString& s) { return static_cast<std::int32_t>(s.size()) * 7; };
  const QString path = QStringLiteral("/home/user/projects/drawings/2024/plan.KV");
  EXPECT_EQ(modStorage::CompactPath(path, sevenEach, 7 * path.size()), path);
  EXPECT_EQ(modStorage::CompactPath(path, sevenEach, 7 * 25),
            QStringLiteral("/home/user/pro.../plan.KV"));
  EXPECT_EQ(modStorage::CompactPath(path, sevenEach, 7 * 11), QStringLiteral(".../plan.KV"));
  EXPECT_EQ(modStorage::CompactPath(path, sevenEach, 7 * 7), QStringLiteral("plan..."));
  EXPECT_EQ(modStorage::CompactPath(path, sevenEach, 2), QString());
  for (std::int32_t width : {20, 60, 100, 200, 400}) {
    EXPECT_LE(sevenEach(modStorage::CompactPath(path, sevenEach, width)), width) << width;
  }
}

TEST_F(ModStorageTest, SavedNamesEndInKV) {
  struct Case {
    const char* typed;
    const char* result;
  } cases[] = {{"/d/plan", "/d/plan.KV"},         {"/d/plan.KV", "/d/plan.KV"},
               {"/d/plan.kv", "/d/plan.kv"},      {"/d/plan.Kv", "/d/plan.Kv"},
               {"/d/plan.txt", "/d/plan.txt.KV"}, {"/d/planKV", "/d/planKV.KV"}};
  for (const Case& c : cases) {
    EXPECT_EQ(modStorage::WithToolFileExtension(QString::fromUtf8(c.typed)),
              QString::fromUtf8(c.result))
        << c.typed;
  }
}

TEST_F(ModStorageTest, TheDialogsAskWithTheirTitlesAndFilter) {
  platform::ScriptedFileDialogs dialogs({tmp_.Path("a.txt"), QString()});
  EXPECT_EQ(modStorage::SelectToolFile(false), tmp_.Path("a.txt"));  // opening adds nothing
  EXPECT_EQ(modStorage::SelectToolFile(true), QString());            // cancelled
  ASSERT_EQ(dialogs.Asked().size(), 2u);
  const platform::FileDialogRequest& open = dialogs.Asked()[0];
  EXPECT_FALSE(open.save);
  EXPECT_TRUE(open.mustExist);
  EXPECT_EQ(open.title, QStringLiteral("Load Tools"));
  EXPECT_EQ(open.filterName, QStringLiteral("Kelvaro file (*.KV)"));
  EXPECT_EQ(open.patterns, (QStringList{"*.KV", "*.kv"}));
  EXPECT_EQ(dialogs.Asked()[1].title, QStringLiteral("Save Tools As"));
  EXPECT_TRUE(dialogs.Asked()[1].save);
}

TEST_F(ModStorageTest, ReplacingAFileIsAskedUnderItsFinalName) {
  const QString existing = tmp_.Path("plan.KV");
  TempFolder::Write(existing, "[General]\r\n");
  {
    // "plan" means plan.KV, which exists: the question comes; No shows the dialog again.
    platform::ScriptedFileDialogs dialogs({tmp_.Path("plan"), QString()});
    platform::ScriptedMessageBoxes boxes({platform::vbNo});
    EXPECT_EQ(modStorage::SelectToolFile(true), QString());
    ASSERT_EQ(boxes.Asked().size(), 1u);
    EXPECT_TRUE(boxes.Asked()[0].prompt.contains(QStringLiteral("plan.KV")));
    EXPECT_EQ(boxes.Asked()[0].ButtonSet(), platform::vbYesNo);
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[1].initialName, existing);
  }
  {
    platform::ScriptedFileDialogs dialogs({tmp_.Path("plan")});
    platform::ScriptedMessageBoxes boxes({platform::vbYes});
    EXPECT_EQ(modStorage::SelectToolFile(true), existing);
    EXPECT_EQ(boxes.Asked().size(), 1u);
  }
  {
    platform::ScriptedFileDialogs dialogs({tmp_.Path("new")});
    platform::ScriptedMessageBoxes boxes;
    EXPECT_EQ(modStorage::SelectToolFile(true), tmp_.Path("new.KV"));
    EXPECT_TRUE(boxes.Asked().empty());
  }
}

TEST(FitRectInto, MovesThenShrinksIntoTheBounds) {
  const RECT bounds{0, 0, 1000, 800};
  struct Case {
    RECT in;
    RECT out;
  } cases[] = {
      {{100, 100, 300, 200}, {100, 100, 300, 200}},    // inside: unchanged
      {{900, 700, 1100, 900}, {800, 600, 1000, 800}},  // over the right and bottom edges
      {{-50, -20, 150, 80}, {0, 0, 200, 100}},         // over the left and top edges
      {{-10, 100, 1500, 200}, {0, 100, 1000, 200}},    // wider than the bounds
      {{10, 10, 2000, 3000}, {0, 0, 1000, 800}},       // larger: the bounds themselves
      {{0, 0, 1000, 800}, {0, 0, 1000, 800}},          // exactly the bounds
  };
  for (const Case& c : cases) {
    WINDOWPLACEMENT wp = Placement(c.in);
    modStorage::FitRectInto(wp, bounds);
    EXPECT_EQ(wp.rcNormalPosition, c.out) << c.in.Left << "," << c.in.Top;
  }
  WINDOWPLACEMENT far = Placement({2147483600, 0, 2147483647, 100});
  modStorage::FitRectInto(far, RECT{-1920, 0, 1920, 1080});
  EXPECT_EQ(far.rcNormalPosition, (RECT{1873, 0, 1920, 100}));
}

namespace {

// Two monitors side by side, the primary on the right with a panel at its bottom.
constexpr RECT kWork{0, 0, 1920, 1040};
constexpr RECT kVirtual{-1280, 0, 1920, 1080};

class PlacementTest : public ModStorageTest {
 protected:
  void SetUp() override {
    ModStorageTest::SetUp();
    ini_.setPath(tmp_.Path("Kelvaro.ini"));
    ini_.setCurrentSection("Options");
  }
  void Store(const char* section, RECT r, std::int32_t state = 1) {
    modStorage::WritePlacement(ini_, section, Placement(r, state));
  }
  modStorage::RestoredPlacement Restore(const char* section, bool sizable = true,
                                        bool cascade = false) {
    return modStorage::ComputeRestoredPlacement(ini_, section, current_, sizable, cascade, kWork,
                                                kVirtual);
  }
  INIFile ini_;
  WINDOWPLACEMENT current_ = Placement({100, 100, 500, 400});
};

}  // namespace

TEST_F(PlacementTest, StoredRectanglesComeBackInsideTheScreens) {
  struct Case {
    const char* what;
    RECT stored;
    RECT restored;
  } cases[] = {
      {"inside the work area", {200, 150, 700, 650}, {200, 150, 700, 650}},
      {"larger than the work area", {-100, -100, 2500, 1500}, {0, 0, 1920, 1040}},
      {"on the left monitor", {-1000, 100, -600, 500}, {-1000, 100, -600, 500}},
      {"on a monitor that is gone", {-3000, 100, -2600, 500}, {-1280, 100, -880, 500}},
      {"overlapping by 5 x 300", {1915, 100, 2315, 400}, {1520, 100, 1920, 400}},
      {"below the panel", {300, 1045, 700, 1075}, {300, 1045, 700, 1075}},
  };
  for (const Case& c : cases) {
    Store("FormLens", c.stored);
    EXPECT_EQ(Restore("FormLens").placement.rcNormalPosition, c.restored) << c.what;
  }
  EXPECT_EQ(ini_.CurrentSection(), QStringLiteral("Options"));
  EXPECT_EQ(ini_.LastError(), QString());
}

TEST_F(PlacementTest, MissingKeysAndFixedSizesKeepTheCurrentPlacement) {
  EXPECT_EQ(Restore("FormSettings").placement.rcNormalPosition, current_.rcNormalPosition);
  Store("FormSettings", {300, 200, 1300, 1000});
  EXPECT_EQ(Restore("FormSettings", false).placement.rcNormalPosition, (RECT{300, 200, 700, 500}));
  Store("FormSettings", {300, 200, 250, 100});  // turned inside out: the current size
  EXPECT_EQ(Restore("FormSettings").placement.rcNormalPosition, (RECT{300, 200, 700, 500}));
}

// A window that cannot be as small as the stored rectangle is fitted with the extent it will
// have: near the right edge a stored rectangle narrower than the window's fixed width must not
// push the window past the screen.
TEST_F(PlacementTest, TheWindowsSizeLimitsHoldTheExtentBeforeItIsFitted) {
  platform::MINMAXINFO fixedWidth{};
  fixedWidth.ptMinTrackSize = {381, 100};
  fixedWidth.ptMaxTrackSize = {381, 2000};
  Store("FormSettings", {1880, 0, 1900, 554});
  const auto restored = modStorage::ComputeRestoredPlacement(ini_, "FormSettings", current_, true,
                                                             false, kWork, kVirtual, &fixedWidth);
  EXPECT_EQ(restored.placement.rcNormalPosition, (RECT{1920 - 381, 0, 1920, 554}));
  platform::MINMAXINFO smallest{};
  smallest.ptMinTrackSize = {64, 64};
  Store("FormLens", {1900, 1030, 1910, 1035});
  EXPECT_EQ(modStorage::ComputeRestoredPlacement(ini_, "FormLens", current_, true, false, kWork,
                                                 kVirtual, &smallest)
                .placement.rcNormalPosition,
            (RECT{1920 - 64, 1040 - 64, 1920, 1040}));
}

TEST_F(PlacementTest, OnlyAMaximisedStateIsRestored) {
  Store("FormResizer", {10, 10, 400, 300}, platform::SW_SHOWMAXIMIZED);
  EXPECT_TRUE(Restore("FormResizer").maximize);
  EXPECT_EQ(Restore("FormResizer").placement.showCmd, platform::SW_SHOWMAXIMIZED);
  Store("FormResizer", {10, 10, 400, 300}, platform::SW_SHOWMINIMIZED);
  EXPECT_FALSE(Restore("FormResizer").maximize);
  EXPECT_EQ(Restore("FormResizer").placement.showCmd, platform::SW_SHOWNORMAL);
}

TEST_F(PlacementTest, ReadingNeverWritesTheCascadeIsASeparateStep) {
  Store("FormSettings", {100, 100, 500, 400});
  const QByteArray stored = TempFolder::Read(ini_.Path());
  const modStorage::RestoredPlacement first = Restore("FormSettings", true, true);
  EXPECT_EQ(first.placement.rcNormalPosition, (RECT{120, 120, 520, 420}));
  EXPECT_EQ(Restore("FormSettings", true, true).placement.rcNormalPosition,
            first.placement.rcNormalPosition);
  EXPECT_EQ(TempFolder::Read(ini_.Path()), stored);  // reading wrote nothing
  modStorage::WriteCascade(ini_, "FormSettings", first);
  EXPECT_EQ(Restore("FormSettings", true, true).placement.rcNormalPosition,
            (RECT{140, 140, 540, 440}));
  EXPECT_EQ(ini_.CurrentSection(), QStringLiteral("Options"));
  // The moved edges are written as they were before fitting, WindowState stays.
  Store("FormLens", {1800, 100, 1920, 300}, platform::SW_SHOWMAXIMIZED);
  const modStorage::RestoredPlacement edge = Restore("FormLens", true, true);
  EXPECT_EQ(edge.placement.rcNormalPosition, (RECT{1800, 120, 1920, 320}));
  modStorage::WriteCascade(ini_, "FormLens", edge);
  ini_.setCurrentSection("FormLens");
  EXPECT_EQ(ini_.LongValue("Left", 0), 1820);
  EXPECT_EQ(ini_.LongValue("Bottom", 0), 320);
  EXPECT_EQ(ini_.LongValue("WindowState", 0), platform::SW_SHOWMAXIMIZED);
}

TEST_F(PlacementTest, APlacementIsOneReplacementOfTheFile) {
  int replacements = 0;
  auto gate = platform::SetProfileReplaceGate([&](const QString&, const QString&) {
    ++replacements;
    return true;
  });
  Store("FormLens", {1, 2, 300, 400});
  EXPECT_EQ(replacements, 1);
  modStorage::WriteCascade(ini_, "FormLens", Restore("FormLens", true, true));
  EXPECT_EQ(replacements, 2);
  Restore("FormLens");
  EXPECT_EQ(replacements, 2);
  // A refused write (read-only file) leaves the whole placement as it was.
  const QByteArray before = TempFolder::Read(ini_.Path());
  ::chmod(QFile::encodeName(ini_.Path()).constData(), 0444);
  Store("FormLens", {5, 6, 700, 800});
  ::chmod(QFile::encodeName(ini_.Path()).constData(), 0644);
  platform::SetProfileReplaceGate(gate);
  EXPECT_EQ(TempFolder::Read(ini_.Path()), before);
  EXPECT_EQ(ini_.LastError(), "Failed to save file '" + ini_.Path() + "'.");
}

TEST_F(PlacementTest, PlacementKeysAreWrittenInTheirOrder) {
  Store("FormLens", {-5, 6, 700, 800}, platform::SW_SHOWMAXIMIZED);
  EXPECT_EQ(TempFolder::Read(ini_.Path()),
            "[FormLens]\r\nLeft=-5\r\nTop= 6\r\nRight= 700\r\nBottom= 800\r\nWindowState= 3\r\n");
}

TEST_F(PlacementTest, RestoringAFormNeverShowsIt) {
  platform::Form form;
  form.Load();
  ASSERT_FALSE(form.Visible());
  modStorage::SettingsIni.setPath(ini_.Path());
  modStorage::SettingsIni.setCurrentSection("Options");
  const RECT work = platform::WorkArea();
  const RECT stored{work.Left + 10, work.Top + 20, work.Left + 310, work.Top + 220};
  Store("FormLens", stored, platform::SW_SHOWMAXIMIZED);
  modStorage::RestoreWindowPlacement(form, "FormLens", false);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.WindowState(), platform::vbMaximized);
  Store("FormLens", stored);
  form.setWindowState(platform::vbNormal);
  modStorage::RestoreWindowPlacement(form, "FormLens", false);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.GetPlacement().rcNormalPosition, stored);

  modStorage::SaveWindowPlacement(form, "FormCopy");
  EXPECT_EQ(modStorage::SettingsIni.CurrentSection(), QStringLiteral("Options"));
  modStorage::SettingsIni.setCurrentSection("FormCopy");
  EXPECT_EQ(modStorage::SettingsIni.LongValue("Right", 0), stored.Right);
  EXPECT_EQ(modStorage::SettingsIni.LongValue("WindowState", 0), platform::SW_SHOWNORMAL);
  form.Unload();
  modStorage::SettingsIni.setPath(QString());
}
