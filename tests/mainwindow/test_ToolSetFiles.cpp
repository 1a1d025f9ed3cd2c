// The tool-set files over the real tool factory and panels: the written file, loading, the
// change test, the file state with the question at closing, and the autosave.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <functional>
#include <memory>

#include "ToolFactoryFixture.h"
#include "support/FakeToolWorksheet.h"
#include "core/INIFile.h"
#include "core/modAPI_colors.h"
#include "core/modMain_cascade.h"
#include "core/modStorage.h"
#include "mainwindow/ToolSetFiles.h"
#include "platform/Application.h"
#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/LocalTime.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"

namespace {

using platform::ScriptedFileDialogs;
using platform::ScriptedMessageBoxes;
using platform::vbCancel;
using platform::vbNo;
using platform::vbYes;

constexpr std::int32_t kLightText = 0xC0FFFF;

// The main window as the files see it, over a real tool factory.
class FakeWindow : public ToolSetWindow {
 public:
  explicit FakeWindow(ToolPanels& panels) : panels_(panels) {
    panels_.Arranged = [this](std::int32_t h) { contentHeight = h; };
  }
  ToolPanels& Panels() override { return panels_; }
  std::int32_t ListContentHeight() const override { return contentHeight; }
  void BeginReload(const QString& notice) override {
    notices.push_back(notice);
    reloading = true;
    cursorDuringReload = platform::ScreenMousePointer();
  }
  void EndReload() override {
    reloading = false;
    captionAtEndReload = caption;
  }
  void Repaint() override {}
  bool NoToolsFileYet() const override { return noToolsFileYet; }
  void setNoToolsFileYet(bool value) override { noToolsFileYet = value; }
  std::int32_t PathLabelWidth() const override { return 202; }
  // Ten pixels a character.
  std::int32_t PathTextWidth(const QString& text) const override {
    return static_cast<std::int32_t>(text.size()) * 10;
  }
  void ShowPath(const QString& c, std::int32_t colour, const QString& tip) override {
    caption = c;
    captionColour = colour;
    tooltip = tip;
  }

  std::int32_t contentHeight = 0;
  bool noToolsFileYet = true;
  bool reloading = false;
  std::int32_t cursorDuringReload = -1;
  QStringList notices;
  QString caption, tooltip;
  // What the label said when the tools had loaded, before the command returned.
  QString captionAtEndReload;
  std::int32_t captionColour = -1;

 private:
  ToolPanels& panels_;
};

class ToolSetFilesTest : public ToolFactoryTest {
 public:
  // Public, so that the cases of a table can act on the fixture.
  void SetUp() override {
    ToolFactoryTest::SetUp();
    platform::SetLocalTimeTextOverride(QStringLiteral("2026-12-19 04:30:00"));
    MakePanels();
    panels->Caption = [] { return QStringLiteral("Kelvaro - Edit"); };
    window = std::make_unique<FakeWindow>(*panels);
    panels->BindDesignTimePanels();
    files = std::make_unique<ToolSetFiles>(*window);
    modStorage::ToolsIni.setPath(QString());
  }
  void TearDown() override {
    for (const QString& folder : readOnly_) ::chmod(QFile::encodeName(folder).constData(), 0755);
    modStorage::ToolsIni.setPath(QString());
    modStorage::ToolsIni.setCurrentSection(QString());
    files.reset();
    window.reset();
    panels.reset();
    platform::SetLocalTimeTextOverride(std::nullopt);
    ToolFactoryTest::TearDown();
  }

  QString Path(const char* name) const { return temp.Path(QString::fromUtf8(name)); }
  // The visible panels from top to bottom, as kinds: "SMS" for stencil, measure, stencil.
  std::string Kinds() const {
    std::string s;
    for (const auto& p : files->GetOrderedPanels()) s += p.kind == ToolKind::Stencil ? 'S' : 'M';
    return s;
  }
  // Makes the folder of the path read-only for the rest of the test.
  void ReadOnlyFolder(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    readOnly_.push_back(folder);
  }
  // Saves the current set to the path through Save As, answering the dialog with it (and Yes
  // to replacing a file there).
  void SaveAs(const QString& path) {
    ScriptedFileDialogs dialogs({path});
    ScriptedMessageBoxes replace({vbYes});
    files->cmdSaveAs_Click();
  }
  void Load(const QString& path) {
    ScriptedFileDialogs dialogs({path});
    files->cmdLoad_Click();
  }
  // Whether closing asks the question; the answer given is Cancel, so nothing changes.
  bool ClosingAsks() {
    ScriptedMessageBoxes boxes({vbCancel});
    files->AskSaveChanges();
    return !boxes.Asked().empty();
  }
  static QStringList Sections(const QString& path) {
    return platform::GetProfileSectionNames(path);
  }
  // The file with its time stamp masked.
  static QByteArray Masked(const QString& path) {
    QByteArray bytes = TempFolder::Read(path);
    return bytes.replace("Time=2026-12-19 04:30:00", "Time=<masked>");
  }

  TempFolder temp;
  std::unique_ptr<FakeWindow> window;
  std::unique_ptr<ToolSetFiles> files;

 private:
  QStringList readOnly_;
};

TEST(OrderByTop, PanelsComeTopFirstAndEqualOrTouchingTopsCountOnce) {
  struct Case {
    std::vector<std::int32_t> tops;
    std::int32_t limit;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {{}, 100, {}},
      {{0, 120, 240}, 400, {0, 1, 2}},
      {{240, 0, 120}, 400, {1, 2, 0}},        // the control order does not decide
      {{50, 50, 200}, 400, {0, 2}},           // equal tops: the first one met
      {{10, 11, 12}, 400, {0, 2}},            // one pixel below the last one taken
      {{-5, 0, 400, 401}, 400, {1, 2}},       // above the list, below its content
  };
  for (const Case& c : cases) EXPECT_EQ(OrderByTop(c.tops, c.limit), c.expected);
}

// The whole file as the program writes it, for a set listing stencil, measurement tool,
// stencil. Key names, order and number texts are what files written so far hold; a change
// here breaks every file users keep.
TEST_F(ToolSetFilesTest, TheWrittenFileIsTheFormatByteForByte) {
  ctlSetRatioGrid& top = *panels->SetRatioGrid()[0];
  top.RefControl()->setRectBound({10, 20, 110, 80});
  top.RefControl()->setRotationAngle(0.25);
  top.setColor(0x00FF00);
  top.setLineWidth(3);
  ctlSetMeasure& middle = dynamic_cast<ctlSetMeasure&>(*panels->AddNewControl(1));
  panels->DeleteTool(*panels->SetMeasure()[0]);  // hidden: neither written nor compared
  middle.RefControl()->setLineA({100, 300, 100, 200});
  middle.RefControl()->setLineB({300, 200, 100, 200});
  middle.RefControl()->LengthUnit = QStringLiteral("cm");
  ctlSetRatioGrid& bottom = dynamic_cast<ctlSetRatioGrid&>(*panels->AddNewControl(0));
  bottom.RefControl()->setRectBound({-40.5, 0, 200, 150.75});
  bottom.setPause(true);
  ASSERT_EQ(Kinds(), "SMS");

  modStorage::ToolsIni.setPath(Path("set.KV"));
  ScriptedMessageBoxes boxes;
  ASSERT_TRUE(files->SaveToolsFile());
  EXPECT_TRUE(boxes.Asked().empty());
  const QString version = QStringLiteral("%1.%2.%3")
                              .arg(platform::Application::Major())
                              .arg(platform::Application::Minor())
                              .arg(platform::Application::Revision());
  QByteArray expected = QByteArrayLiteral(
      "[General]\r\n"
      "Software=Kelvaro\r\n"
      "Version=@VERSION@\r\n"
      "Time=<masked>\r\n"
      "\r\n"
      "[Tool 1]\r\n"
      "Type= 0\r\n"
      "RectBoundTop= 20\r\n"
      "RectBoundRight= 110\r\n"
      "RectBoundBottom= 80\r\n"
      "RectBoundLeft= 10\r\n"
      "RotationAngle= 0.25\r\n"
      "Color= 65280\r\n"
      "LineWidth= 3\r\n"
      "PatternID1= 6\r\n"
      "PatternPreRotation1= 0\r\n"
      "PatternID2=-1\r\n"
      "PatternPreRotation2= 0\r\n"
      "PatternID3=-1\r\n"
      "PatternPreRotation3= 0\r\n"
      "PatternID4=-1\r\n"
      "PatternPreRotation4= 0\r\n"
      "PatternID5=-1\r\n"
      "PatternPreRotation5= 0\r\n"
      "Hide= 0\r\n"
      "\r\n"
      "[Tool 2]\r\n"
      "Type= 1\r\n"
      "Connected=-1\r\n"
      "AX1= 100\r\n"
      "AY1= 300\r\n"
      "AX2= 100\r\n"
      "AY2= 200\r\n"
      "BX1= 300\r\n"
      "BY1= 200\r\n"
      "BX2= 100\r\n"
      "BY2= 200\r\n"
      "LineWidth= 0\r\n"
      "ColorA= 16711680\r\n"
      "ColorB= 255\r\n"
      "AngleMode= 0\r\n"
      "LengthMode= 0\r\n"
      "LengthFactor= 1\r\n"
      "LengthUnit=cm\r\n"
      "LabelsLengthVisible=-1\r\n"
      "LabelsAngleVisible=-1\r\n"
      "Number= 1\r\n"
      "Hide= 0\r\n"
      "\r\n"
      "[Tool 3]\r\n"
      "Type= 0\r\n"
      "RectBoundTop= 0\r\n"
      "RectBoundRight= 200\r\n"
      "RectBoundBottom= 150.75\r\n"
      "RectBoundLeft=-40.5\r\n"
      "RotationAngle= 0\r\n"
      "Color= 40959\r\n"
      "LineWidth= 3\r\n"
      "PatternID1= 6\r\n"
      "PatternPreRotation1= 0\r\n"
      "PatternID2=-1\r\n"
      "PatternPreRotation2= 0\r\n"
      "PatternID3=-1\r\n"
      "PatternPreRotation3= 0\r\n"
      "PatternID4=-1\r\n"
      "PatternPreRotation4= 0\r\n"
      "PatternID5=-1\r\n"
      "PatternPreRotation5= 0\r\n"
      "Hide=-1\r\n");
  expected.replace("@VERSION@", version.toUtf8());
  const QByteArray written = Masked(Path("set.KV"));
  EXPECT_EQ(written, expected) << written.toStdString();
}

TEST_F(ToolSetFilesTest, SavingFewerToolsOverALargerFileLeavesOnlyTheNewSections) {
  TempFolder::Write(Path("set.KV"),
                    "[General]\r\nSoftware=Kelvaro\r\n[Tool 1]\r\nType= 0\r\n[Tool 2]\r\nType= 1\r\n"
                    "[Tool 3]\r\nType= 0\r\n[Tool 4]\r\nType= 0\r\n[Tool 5]\r\nType= 1\r\n"
                    "[Foreign]\r\nKey=1\r\n");
  ASSERT_EQ(Kinds(), "MS");
  modStorage::ToolsIni.setPath(Path("set.KV"));
  ASSERT_TRUE(files->SaveToolsFile());
  EXPECT_EQ(Sections(Path("set.KV")),
            QStringList({"General", "Tool 1", "Tool 2"}));
  EXPECT_TRUE(TempFolder::Others(Path("set.KV")).isEmpty());
}

TEST_F(ToolSetFilesTest, LoadingTakesEveryToolSectionInFileOrderAndTypeDecidesTheKind) {
  TempFolder::Write(Path("hand.KV"),
                    "[General]\r\nSoftware=Kelvaro\r\n"
                    "[Tool 1]\r\nType= 1\r\n"
                    "[tool 7]\r\n"              // no Type: a stencil
                    "[Other]\r\nType= 0\r\n"
                    "[TOOLS]\r\nType=1\r\n"
                    "[Tool 9]\r\nType= 2\r\n");  // no such kind: nothing, and no message
  ScriptedMessageBoxes boxes;
  Load(Path("hand.KV"));
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(Kinds(), "MSM");
  EXPECT_EQ(window->notices, QStringList{"Loading..."});
  EXPECT_EQ(window->cursorDuringReload, platform::vbHourglass);
  EXPECT_FALSE(window->reloading);
  EXPECT_EQ(platform::ScreenMousePointer(), platform::vbDefault);
  const auto ordered = files->GetOrderedPanels();
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    EXPECT_EQ(ordered[i].panel->Selected(), i == 0) << i;
  }
  EXPECT_EQ(modStorage::ToolsIni.Path(), Path("hand.KV"));
  EXPECT_FALSE(window->noToolsFileYet);
  // The hand-made names are not the ones a save writes.
  EXPECT_FALSE(files->ToolsFileUnchanged());
}

// A file the program wrote comes back as it was: same order (the reused design-time panels
// included), unchanged for the change test, and saved again byte for byte.
TEST_F(ToolSetFilesTest, ASavedSetLoadsBackUnchangedAndSavesWithoutRenumbering) {
  panels->AddNewControl(0);
  panels->AddNewControl(1);
  panels->SetRatioGrid()[0]->RefControl()->setRectBound({5, 6, 300, 200});
  ASSERT_EQ(Kinds(), "MSSM");
  SaveAs(Path("set.KV"));
  const QByteArray saved = Masked(Path("set.KV"));
  // Stencil first: the design-time measurement panel is reused below it.
  TempFolder::Write(Path("swapped.KV"), "[Tool 1]\r\nType= 0\r\n[Tool 2]\r\nType= 1\r\n");
  Load(Path("swapped.KV"));
  EXPECT_EQ(Kinds(), "SM");
  ScriptedMessageBoxes boxes({vbNo});
  Load(Path("set.KV"));
  EXPECT_EQ(Kinds(), "MSSM");
  EXPECT_TRUE(files->ToolsFileUnchanged());
  ASSERT_TRUE(files->SaveToolsFile());
  EXPECT_EQ(Masked(Path("set.KV")), saved);
}

TEST_F(ToolSetFilesTest, SectionsBeyondTheToolLimitGiveOneMessageAndTheSetCountsAsChanged) {
  QByteArray bytes = "[General]\r\n";
  for (int i = 1; i <= 40; ++i) bytes += QStringLiteral("[Tool %1]\r\nType= %2\r\n").arg(i).arg(i % 2).toUtf8();
  TempFolder::Write(Path("big.KV"), bytes);
  ScriptedMessageBoxes boxes;
  Load(Path("big.KV"));
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].prompt, QString("The maximum number of tools (33) has been reached."));
  EXPECT_EQ(boxes.Asked()[0].title, QString("Kelvaro - Edit"));
  // The label named the file being loaded already while its tools came (and the message showed).
  EXPECT_EQ(window->captionAtEndReload, window->caption);
  EXPECT_TRUE(window->caption.endsWith("big.KV"));
  EXPECT_EQ(panels->LoadedPanelCount(), ToolPanels::MaxLoadedPanels);
  const auto ordered = files->GetOrderedPanels();
  ASSERT_EQ(ordered.size(), 34u);
  EXPECT_EQ(ordered[0].kind, ToolKind::Measure);  // Tool 1
  EXPECT_TRUE(ordered[0].panel->Selected());
  EXPECT_FALSE(files->ToolsFileUnchanged()) << "six tools of the file are not in the set";
  ASSERT_TRUE(files->SaveToolsFile());
  EXPECT_TRUE(files->ToolsFileUnchanged());
}

// What each change does to the change test after a save.
TEST_F(ToolSetFilesTest, TheChangeTestSeesEveryDifferenceBetweenSetAndFile) {
  struct Case {
    const char* what;
    std::function<void(ToolSetFilesTest&)> change;
    bool unchanged;
  };
  const Case cases[] = {
      {"nothing", [](ToolSetFilesTest&) {}, true},
      {"a stencil moved by one pixel",
       [](ToolSetFilesTest& t) {
         ctlRatioGrid& g = *t.panels->SetRatioGrid()[0]->RefControl();
         auto r = g.RectBound();
         r.Left += 1;
         r.Right += 1;
         g.setRectBound(r);
       },
       false},
      {"a tool added", [](ToolSetFilesTest& t) { t.panels->AddNewControl(0); }, false},
      {"the last tool removed",
       [](ToolSetFilesTest& t) { t.panels->DeleteTool(*t.files->GetOrderedPanels().back().panel); },
       false},
      {"the file gone", [](ToolSetFilesTest& t) { QFile::remove(t.Path("set.KV")); }, false},
      {"a tool section added to the file by hand",
       [](ToolSetFilesTest& t) {
         QByteArray bytes = TempFolder::Read(t.Path("set.KV"));
         TempFolder::Write(t.Path("set.KV"), bytes + "[tool 9]\r\n");
       },
       false},
      {"a foreign section added to the file",
       [](ToolSetFilesTest& t) {
         QByteArray bytes = TempFolder::Read(t.Path("set.KV"));
         TempFolder::Write(t.Path("set.KV"), bytes + "[Notes]\r\nText=kept\r\n");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modStorage::ToolsIni.setPath(QString());
    panels->RemoveAllTools();
    panels->AddNewControl(1);
    panels->AddNewControl(0);
    panels->AddNewControl(1);
    SaveAs(Path("set.KV"));
    ASSERT_TRUE(files->ToolsFileUnchanged());
    c.change(*this);
    EXPECT_EQ(files->ToolsFileUnchanged(), c.unchanged);
  }
}

// The file state after each command, from the untitled state with a saved file A at hand:
// the path, whether the state is still "no file yet", the label, and the question at closing.
TEST_F(ToolSetFilesTest, TheFileStateFollowsOnlyWhatSucceeded) {
  enum class Start { Fresh, Untitled, Titled };
  struct Case {
    const char* what;
    Start start;
    std::function<void(ToolSetFilesTest&)> act;
    const char* path;  // "A", "B" or ""
    bool noFileYet;
    bool closingAsks;
  };
  const auto saveAs = [](const char* name) {
    return [name](ToolSetFilesTest& t) { t.SaveAs(name[0] ? t.Path(name) : QString()); };
  };
  const auto load = [](const char* name) {
    return [name](ToolSetFilesTest& t) { t.Load(name[0] ? t.Path(name) : QString()); };
  };
  const auto save = [](const char* answer) {
    return [answer](ToolSetFilesTest& t) {
      ScriptedFileDialogs dialogs({answer[0] ? t.Path(answer) : QString()});
      t.files->cmdSave_Click();
    };
  };
  const auto readOnly = [](auto then) {
    return [then](ToolSetFilesTest& t) {
      t.ReadOnlyFolder(t.Path("ro/B.KV"));
      then(t);
    };
  };
  const Case cases[] = {
      {"fresh: Save As B", Start::Fresh, saveAs("B.KV"), "B.KV", false, false},
      {"fresh: Save As cancelled", Start::Fresh, saveAs(""), "", true, false},
      {"fresh: Save As into a read-only folder", Start::Fresh, readOnly(saveAs("ro/B.KV")), "", true,
       false},
      {"fresh: Save with no file asks for one", Start::Fresh, save("B.KV"), "B.KV", false, false},
      {"fresh: Load A", Start::Fresh, load("A.KV"), "A.KV", false, false},
      {"fresh: Load cancelled", Start::Fresh, load(""), "", true, false},
      {"fresh: Load of a missing file", Start::Fresh, load("missing.KV"), "", true, false},
      {"untitled: Save As B", Start::Untitled, saveAs("B.KV"), "B.KV", false, false},
      {"untitled: Save As cancelled", Start::Untitled, saveAs(""), "", false, true},
      {"untitled: Save As into a read-only folder", Start::Untitled, readOnly(saveAs("ro/B.KV")),
       "", false, true},
      {"untitled: Save into a read-only folder", Start::Untitled, readOnly(save("ro/B.KV")), "",
       false, true},
      {"untitled: Load of a missing file", Start::Untitled, load("missing.KV"), "", false, true},
      {"titled: Save", Start::Titled, save(""), "A.KV", false, false},
      {"titled: Save As B", Start::Titled, saveAs("B.KV"), "B.KV", false, false},
      {"titled: Save As into a read-only folder", Start::Titled, readOnly(saveAs("ro/B.KV")),
       "A.KV", false, true},
      {"titled: Load of a missing file", Start::Titled, load("missing.KV"), "A.KV", false, true},
      {"titled: New", Start::Titled, [](ToolSetFilesTest& t) { t.files->cmdNew_Click(); }, "",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file A of two tools, then the starting state with one tool added since.
    window->noToolsFileYet = false;
    modStorage::ToolsIni.setPath(QString());
    panels->RemoveAllTools();
    panels->AddNewControl(0);
    panels->AddNewControl(1);
    SaveAs(Path("A.KV"));
    QFile::remove(Path("B.KV"));
    if (c.start == Start::Titled) {
      panels->AddNewControl(0);
    } else {
      modStorage::ToolsIni.setPath(QString());
      panels->AddNewControl(0);
      window->noToolsFileYet = c.start == Start::Fresh;
    }
    files->UpdateFilePathLabel();
    ScriptedMessageBoxes boxes({vbNo});
    c.act(*this);
    const QString path = c.path[0] ? Path(c.path) : QString();
    EXPECT_EQ(modStorage::ToolsIni.Path(), path);
    EXPECT_EQ(window->noToolsFileYet, c.noFileYet);
    if (path.isEmpty()) {
      EXPECT_EQ(window->caption, c.noFileYet ? QString("(No tool settings file opened or created yet)")
                                             : QString("(New tool settings file)"));
      EXPECT_EQ(window->captionColour, c.noFileYet ? 0 : kLightText);
    } else {
      EXPECT_EQ(window->captionColour, kLightText);
      EXPECT_NE(window->caption, QString());
    }
    EXPECT_EQ(ClosingAsks(), c.closingAsks);
  }
}

TEST_F(ToolSetFilesTest, TheQuestionSavesDiscardsOrStops) {
  struct Case {
    const char* what;
    bool titled;
    std::vector<std::int32_t> answers;
    std::vector<QString> dialog;
    bool goOn;
    bool fileWritten;
  };
  const Case cases[] = {
      {"Cancel", true, {vbCancel}, {}, false, false},
      {"No", true, {vbNo}, {}, true, false},
      {"Yes with a file", true, {vbYes}, {}, true, true},
      {"Yes, untitled, a file chosen", false, {vbYes}, {"chosen.KV"}, true, true},
      {"Yes, untitled, the dialog cancelled", false, {vbYes}, {""}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window->noToolsFileYet = false;
    QFile::remove(Path("A.KV"));
    QFile::remove(Path("chosen.KV"));
    if (c.titled) {
      SaveAs(Path("A.KV"));
      panels->AddNewControl(0);
    } else {
      modStorage::ToolsIni.setPath(QString());
    }
    const QByteArray before = TempFolder::Read(Path("A.KV"));
    std::vector<QString> dialog;
    for (const QString& name : c.dialog) dialog.push_back(name.isEmpty() ? name : Path("chosen.KV"));
    ScriptedFileDialogs dialogs(dialog);
    ScriptedMessageBoxes boxes(c.answers);
    EXPECT_EQ(files->AskSaveChanges(), c.goOn);
    ASSERT_EQ(boxes.Asked().size(), 1u);
    EXPECT_EQ(boxes.Asked()[0].prompt, QString("Do you want to save the changes?"));
    EXPECT_EQ(boxes.Asked()[0].buttons, platform::vbYesNoCancel | platform::vbQuestion);
    EXPECT_EQ(boxes.Asked()[0].title, QString("Kelvaro"));
    const QString target = c.titled ? Path("A.KV") : Path("chosen.KV");
    EXPECT_EQ(TempFolder::Read(target) != (c.titled ? before : QByteArray("<missing>")),
              c.fileWritten);
  }
}

TEST_F(ToolSetFilesTest, AFailedLoadKeepsTheToolsAndThePathAndSaysSo) {
  SaveAs(Path("A.KV"));
  panels->AddNewControl(0);
  const std::size_t tools = files->GetOrderedPanels().size();
  // A file too large to be a tool set, and a file that is gone.
  QFile big(Path("big.KV"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(platform::MaxProfileBytes + 1));
  big.close();
  // A picture chosen by mistake: no sections, so it would pass for an empty set.
  static const char picture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n[Tool 1]\nType=0\n";
  TempFolder::Write(Path("picture.png"), QByteArray(picture, sizeof picture - 1));
  for (const char* name : {"big.KV", "gone.KV", "picture.png"}) {
    SCOPED_TRACE(name);
    ScriptedMessageBoxes boxes({vbNo});
    Load(Path(name));
    ASSERT_EQ(boxes.Asked().size(), 2u);  // the question, then the failure
    EXPECT_EQ(boxes.Asked()[1].prompt, "Failed to load file '" + Path(name) + "'.");
    EXPECT_EQ(boxes.Asked()[1].Icon(), platform::vbCritical);
    EXPECT_EQ(files->GetOrderedPanels().size(), tools);
    EXPECT_EQ(modStorage::ToolsIni.Path(), Path("A.KV"));
    EXPECT_FALSE(window->reloading);
    EXPECT_EQ(platform::ScreenMousePointer(), platform::vbDefault);
  }
}

TEST_F(ToolSetFilesTest, NewRemovesEveryToolAndLeavesAnUntitledSet) {
  ScriptedMessageBoxes boxes;
  files->cmdNew_Click();
  EXPECT_TRUE(boxes.Asked().empty()) << "no file yet: nothing to ask";
  EXPECT_EQ(Kinds(), "");
  EXPECT_EQ(window->notices, QStringList{"Removing all tools..."});
  EXPECT_FALSE(window->reloading);
  EXPECT_EQ(window->caption, QString("(New tool settings file)"));
  EXPECT_TRUE(ClosingAsks()) << "an empty untitled set asks too";
}

TEST_F(ToolSetFilesTest, TheLabelShortensALongPathAndGivesItWholeAsTheTooltip) {
  // Twenty characters fit in the label's 200 pixels.
  modStorage::ToolsIni.setPath(QStringLiteral("/tmp/short.KV"));
  files->UpdateFilePathLabel();
  EXPECT_EQ(window->caption, QString("/tmp/short.KV"));
  EXPECT_EQ(window->tooltip, QString());
  const QString longPath = QStringLiteral("/home/someone/projects/stencils/set.KV");
  modStorage::ToolsIni.setPath(longPath);
  files->UpdateFilePathLabel();
  EXPECT_EQ(window->caption, QString("/home/some.../set.KV"));
  EXPECT_EQ(window->tooltip, longPath);
}

TEST_F(ToolSetFilesTest, AnUnreadableAutosaveIsKeptAsideAndNotWrittenOver) {
  const QString autosave = Path("Kelvaro Tools.ini");
  {
    QFile f(autosave);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(platform::MaxProfileBytes + 1));
  }
  ScriptedMessageBoxes boxes;
  EXPECT_FALSE(files->LoadAutosaveFile(autosave)) << "the design-time tools are shown";
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].prompt, "Failed to load file '" + autosave + "'.");
  const QString aside = autosave + QStringLiteral(".unreadable-20261219-043000");
  EXPECT_EQ(files->KeptAsideAutosave(), aside);
  EXPECT_EQ(QFileInfo(aside).size(), platform::MaxProfileBytes + 1);
  EXPECT_FALSE(QFile::exists(autosave));
  EXPECT_EQ(Kinds(), "MS");
  EXPECT_EQ(modStorage::ToolsIni.Path(), QString());
  files->SaveAutosaveFile(autosave);
  EXPECT_TRUE(QFile::exists(autosave)) << "a new autosave beside the one kept aside";

  // Where it cannot be put aside, exit leaves it alone.
  ToolSetFiles again(*window);
  {
    QFile f(autosave);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(platform::MaxProfileBytes + 1));
  }
  ReadOnlyFolder(autosave);
  {
    ScriptedMessageBoxes failure;
    EXPECT_FALSE(again.LoadAutosaveFile(autosave));
    EXPECT_EQ(failure.Asked().size(), 1u);
  }
  EXPECT_EQ(again.KeptAsideAutosave(), QString());
  ScriptedMessageBoxes exitBoxes;
  again.SaveAutosaveFile(autosave);
  EXPECT_TRUE(exitBoxes.Asked().empty());
  EXPECT_EQ(QFileInfo(autosave).size(), platform::MaxProfileBytes + 1);
}

TEST_F(ToolSetFilesTest, TheAutosaveComesBackUntitledAndFresh) {
  const QString autosave = Path("Kelvaro Tools.ini");
  EXPECT_FALSE(files->LoadAutosaveFile(autosave)) << "no file: the design-time tools";
  panels->AddNewControl(0);
  files->SaveAutosaveFile(autosave);
  panels->RemoveAllTools();
  ScriptedMessageBoxes boxes;
  EXPECT_TRUE(files->LoadAutosaveFile(autosave));
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_EQ(Kinds(), "MSS");
  EXPECT_EQ(modStorage::ToolsIni.Path(), QString());
  EXPECT_EQ(window->caption, QString("(No tool settings file opened or created yet)"));
  EXPECT_FALSE(ClosingAsks());
}

}  // namespace
