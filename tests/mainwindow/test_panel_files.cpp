// The tool panels' sections of a tool-set file: what is written, what reading makes of any
// section (hand-edited and damaged ones included), and when a section equals its tool.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "ToolFactoryFixture.h"
#include "support/FakeToolWorksheet.h"
#include "core/INIFile.h"
#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "core/modAPI_colors.h"
#include "core/modAPI_state.h"
#include "core/modMain_cascade.h"
#include "core/modStorage.h"
#include "dialogs/frmUnit.h"
#include "mainwindow/ToolPanels.h"
#include "mainwindow/ToolSectionValues.h"
#include "support/TempFolder.h"
#include "tests/dialogs/DialogFixture.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

using modAPI::PatternIndexFromId;

class PanelFileTest : public ToolFactoryTest {
 protected:
  void SetUp() override {
    ToolFactoryTest::SetUp();
    MakePanels();
    panels->BindDesignTimePanels();
  }
  void TearDown() override {
    modStorage::ToolsIni.setPath(QString());
    modStorage::ToolsIni.setCurrentSection(QString());
    panels.reset();
    ToolFactoryTest::TearDown();
  }

  ctlSetRatioGrid& NewGrid() { return dynamic_cast<ctlSetRatioGrid&>(*panels->AddNewControl(0)); }
  ctlSetMeasure& NewMeasure() { return dynamic_cast<ctlSetMeasure&>(*panels->AddNewControl(1)); }

  // Makes the file hold exactly these bytes and its section current, as the main window does.
  void UseFile(const QByteArray& bytes, const QString& section = QStringLiteral("Tool 1")) {
    TempFolder::Write(Path(), bytes);
    modStorage::ToolsIni.setPath(Path());
    modStorage::ToolsIni.setCurrentSection(section);
  }
  // A file holding one tool section with these lines.
  void UseSection(const char* lines) { UseFile(QByteArray("[Tool 1]\r\n") + lines); }

  // Writes the panel's section as the main window does: "Type" first, in one replacement.
  QByteArray Store(SettingControl& panel, std::int32_t type, const QString& section) {
    INIFile& ini = modStorage::ToolsIni;
    ini.setPath(Path());
    INIFile::Batch batch(ini);
    ini.setCurrentSection(section);
    ini.setLongValue(QStringLiteral("Type"), 0, type);
    panel.StoreToFile();
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(ini.LastError(), QString());
    return TempFolder::Read(Path());
  }

  QString Path() const { return temp.Path(QStringLiteral("set.KV")); }

  TempFolder temp;
};

// A stencil and a measurement tool that differ from every default.
void Configure(ctlSetRatioGrid& p) {
  ctlRatioGrid& g = *p.RefControl();
  g.setRectBound({12.25, 20, 300, 220.5});  // left, top, right, bottom
  g.setRotationAngle(0.5);
  p.setColor(0x00FF00);
  p.setLineWidth(3);
  PatternSlots patterns;
  patterns[0].Pattern = PatternIndexFromId(6);
  patterns[1].Pattern = PatternIndexFromId(3);
  patterns[1].PreRotation = 1.5707963267948966;
  patterns[4].Pattern = PatternIndexFromId(19);
  patterns[4].PreRotation = -0.25;
  g.setPatternList(patterns);
}

void Configure(ctlSetMeasure& p) {
  ctlMeasure& m = *p.RefControl();
  m.setConnected(true);
  m.setLineA({100, 300, 100, 200});
  m.setLineB({300, 200, 100, 200});
  p.setLineWidth(4);
  p.setColorA(0x0000FF);
  p.setColorB(0xFFFF00);
  m.setAngleMode(1);
  m.LengthMode = 2;
  m.LengthFactor = 2.5;
  m.LengthUnit = QStringLiteral("cm");
  m.setLabelsLengthVisible(false);
  p.setNumber(7);
  p.setPause(true);
}

constexpr char kStencilSection[] =
    "[Tool 1]\r\n"
    "Type= 0\r\n"
    "RectBoundTop= 20\r\n"
    "RectBoundRight= 300\r\n"
    "RectBoundBottom= 220.5\r\n"
    "RectBoundLeft= 12.25\r\n"
    "RotationAngle= 0.5\r\n"
    "Color= 65280\r\n"
    "LineWidth= 3\r\n"
    "PatternID1= 6\r\n"
    "PatternPreRotation1= 0\r\n"
    "PatternID2= 3\r\n"
    "PatternPreRotation2= 1.5707963267949\r\n"
    "PatternID3=-1\r\n"
    "PatternPreRotation3= 0\r\n"
    "PatternID4=-1\r\n"
    "PatternPreRotation4= 0\r\n"
    "PatternID5= 19\r\n"
    "PatternPreRotation5=-0.25\r\n"
    "Hide= 0\r\n";

constexpr char kMeasureSection[] =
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
    "LineWidth= 4\r\n"
    "ColorA= 255\r\n"
    "ColorB= 16776960\r\n"
    "AngleMode= 1\r\n"
    "LengthMode= 2\r\n"
    "LengthFactor= 2.5\r\n"
    "LengthUnit=cm\r\n"
    "LabelsLengthVisible= 0\r\n"
    "LabelsAngleVisible=-1\r\n"
    "Number= 7\r\n"
    "Hide=-1\r\n";

// A new section follows a blank line.
TEST_F(PanelFileTest, BothKindsWriteTheirKeysInTheFileOrder) {
  ctlSetRatioGrid& grid = NewGrid();
  Configure(grid);
  ctlSetMeasure& measure = NewMeasure();
  Configure(measure);
  Store(grid, 0, QStringLiteral("Tool 1"));
  EXPECT_EQ(Store(measure, 1, QStringLiteral("Tool 2")).toStdString(),
            (QByteArray(kStencilSection) + "\r\n" + kMeasureSection).toStdString());
}

TEST_F(PanelFileTest, AToolWrittenAndReadBackIsTheSameTool) {
  ctlSetRatioGrid& grid = NewGrid();
  Configure(grid);
  ctlSetMeasure& measure = NewMeasure();
  Configure(measure);
  Store(grid, 0, QStringLiteral("Tool 1"));
  Store(measure, 1, QStringLiteral("Tool 2"));

  INIFile& ini = modStorage::ToolsIni;
  ini.setCurrentSection(QStringLiteral("Tool 1"));
  EXPECT_TRUE(grid.EqualsFile());
  ctlSetRatioGrid& grid2 = NewGrid();
  EXPECT_FALSE(grid2.EqualsFile());
  grid2.LoadFromFile();
  EXPECT_TRUE(grid2.EqualsFile());
  const ctlRatioGrid& a = *grid.RefControl();
  const ctlRatioGrid& b = *grid2.RefControl();
  EXPECT_EQ(b.RectBound(), a.RectBound());
  EXPECT_EQ(b.RotationAngle(), a.RotationAngle());
  EXPECT_EQ(b.Color(), a.Color());
  EXPECT_EQ(grid2.Color(), grid.Color());
  EXPECT_EQ(b.LineWidth(), a.LineWidth());
  for (std::size_t i = 0; i < PatternSlotCount; ++i) {
    EXPECT_EQ(b.PatternList()[i].Pattern, a.PatternList()[i].Pattern) << i;
    EXPECT_NEAR(b.PatternList()[i].PreRotation, a.PatternList()[i].PreRotation, 1e-14) << i;
  }
  EXPECT_EQ(grid2.Pause(), grid.Pause());

  ini.setCurrentSection(QStringLiteral("Tool 2"));
  EXPECT_TRUE(measure.EqualsFile());
  ctlSetMeasure& measure2 = NewMeasure();
  measure2.LoadFromFile();
  EXPECT_TRUE(measure2.EqualsFile());
  const ctlMeasure& m = *measure.RefControl();
  const ctlMeasure& n = *measure2.RefControl();
  EXPECT_EQ(n.Connected(), m.Connected());
  EXPECT_EQ(n.LineA(), m.LineA());
  EXPECT_EQ(n.LineB(), m.LineB());
  EXPECT_EQ(n.LineWidth(), m.LineWidth());
  EXPECT_EQ(n.ColorA(), m.ColorA());
  EXPECT_EQ(n.ColorB(), m.ColorB());
  EXPECT_EQ(measure2.ColorB(), measure.ColorB());
  EXPECT_EQ(n.AngleMode(), m.AngleMode());
  EXPECT_EQ(n.LengthMode, m.LengthMode);
  EXPECT_EQ(n.LengthFactor, m.LengthFactor);
  EXPECT_EQ(n.LengthUnit, m.LengthUnit);
  EXPECT_EQ(n.LabelsLengthVisible(), m.LabelsLengthVisible());
  EXPECT_EQ(n.LabelsAngleVisible(), m.LabelsAngleVisible());
  EXPECT_EQ(n.Number(), 7);
  EXPECT_EQ(measure2.Number(), 7);
  EXPECT_TRUE(measure2.Pause());
  EXPECT_EQ(ini.LastError(), QString());
}

TEST_F(PanelFileTest, TheLoadedStateIsTheFirstUndoStep) {
  ctlSetRatioGrid& grid = NewGrid();
  grid.RefControl()->setRectBound({0, 0, 10, 10});
  grid.RefControl()->History.Add(false);
  ASSERT_TRUE(grid.RefControl()->History.UndoPossible());
  ctlSetMeasure& measure = NewMeasure();
  measure.RefControl()->setLineA({0, 0, 5, 5});
  measure.RefControl()->History.Add(false);
  ASSERT_TRUE(measure.RefControl()->History.UndoPossible());

  UseSection("RectBoundLeft=30\r\nAX1=7\r\n");
  grid.LoadFromFile();
  measure.LoadFromFile();
  EXPECT_FALSE(grid.RefControl()->History.UndoPossible());
  EXPECT_FALSE(grid.cmdUndo().Enabled());
  EXPECT_FALSE(measure.RefControl()->History.UndoPossible());
  EXPECT_FALSE(measure.cmdUndo().Enabled());
}

// A panel holds its repaint while a tool is created or read and paints once at the end: what
// it shows then is its final state, read-outs and title included, so painting it again
// changes nothing.
template <typename Panel>
void ExpectShowsItsState(Panel& panel, const char* when) {
  const platform::Image shown = panel.Surface();
  panel.Painting().Request();
  EXPECT_TRUE(panel.Surface() == shown) << when;
}

TEST_F(PanelFileTest, ANewOrLoadedPanelShowsItsFinalState) {
  // Every refresh of the read-outs happens at once, none waits for the throttle's timer.
  double now = 0;
  const auto clock = [&now] { return now += 1; };
  panels->SetMeasure()[0]->setClock(clock);
  panels->SetRatioGrid()[0]->setClock(clock);
  ctlSetRatioGrid& grid = NewGrid();
  grid.setClock(clock);
  ctlSetMeasure& measure = NewMeasure();
  measure.setClock(clock);
  ExpectShowsItsState(grid, "new stencil");
  ExpectShowsItsState(measure, "new measurement tool");

  UseFile(QByteArray(kStencilSection) + "\r\n" + kMeasureSection);
  const platform::Image gridBefore = grid.Surface(), measureBefore = measure.Surface();
  grid.LoadFromFile();
  modStorage::ToolsIni.setCurrentSection(QStringLiteral("Tool 2"));
  measure.LoadFromFile();
  EXPECT_FALSE(grid.Surface() == gridBefore);
  EXPECT_FALSE(measure.Surface() == measureBefore);
  EXPECT_EQ(measure.lblTitle().Caption(), QStringLiteral("Measurement Tool 7"));
  ExpectShowsItsState(grid, "loaded stencil");
  ExpectShowsItsState(measure, "loaded measurement tool");

  // A number alone changes the title's ten copies together.
  measure.setNumber(12);
  ExpectShowsItsState(measure, "renumbered");

  // A language change sets every caption, the read-outs and the title in one burst.
  const platform::Image gridEnglish = grid.Surface(), measureEnglish = measure.Surface();
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageGerman);
  EXPECT_EQ(measure.lblTitle().Caption(), QStringLiteral("Messwerkzeug 12"));
  EXPECT_FALSE(grid.Surface() == gridEnglish);
  EXPECT_FALSE(measure.Surface() == measureEnglish);
  ExpectShowsItsState(grid, "stencil in German");
  ExpectShowsItsState(measure, "measurement tool in German");
  MlStringModule::GetLanguageSupport().ChangeLanguage(MlStringModule::LanguageEnglish);
  ExpectShowsItsState(grid, "stencil in English again");
  ExpectShowsItsState(measure, "measurement tool in English again");
}

struct StencilCase {
  const char* name;
  const char* lines;
  std::function<void(const ctlSetRatioGrid&, const ctlRatioGrid&)> check;
};

TEST_F(PanelFileTest, ReadingAStencilSectionTakesDefaultsAndMendsWhatNoToolCanUse) {
  const auto emptyFrom = [](std::size_t first) {
    return [first](const ctlSetRatioGrid&, const ctlRatioGrid& g) {
      for (std::size_t i = first; i < PatternSlotCount; ++i)
        EXPECT_EQ(g.PatternList()[i].Pattern, -1) << i;
    };
  };
  const StencilCase cases[] = {
      {"no keys at all", "",
       [&](const ctlSetRatioGrid& p, const ctlRatioGrid& g) {
         EXPECT_EQ(g.RectBound(), (modAPI::DoubleRect{10, 10, 80, 60}));
         EXPECT_EQ(g.RotationAngle(), 0);
         EXPECT_EQ(g.Color(), 0xFFFF00u);
         EXPECT_EQ(p.Color(), 0xFFFF00);
         EXPECT_EQ(g.LineWidth(), 2);
         EXPECT_EQ(g.PatternList()[0].Pattern, PatternIndexFromId(6));
         emptyFrom(1)(p, g);
         EXPECT_FALSE(p.Pause());
         EXPECT_TRUE(g.Visible());
       }},
      {"-1 and an unknown ID leave slots empty", "PatternID1= 6\r\nPatternID2=99\r\nPatternID3=-1\r\n",
       [&](const ctlSetRatioGrid& p, const ctlRatioGrid& g) {
         EXPECT_EQ(g.PatternList()[0].Pattern, PatternIndexFromId(6));
         emptyFrom(1)(p, g);
       }},
      {"an unknown ID in slot 0", "PatternID1=99\r\nPatternID2= 3\r\n",
       [&](const ctlSetRatioGrid&, const ctlRatioGrid& g) {
         EXPECT_EQ(g.PatternList()[0].Pattern, -1);
         EXPECT_EQ(g.PatternList()[1].Pattern, PatternIndexFromId(3));
       }},
      {"key order and letter case do not matter",
       "hide=-1\r\npatternid1= 4\r\nCOLOR= 255\r\nrectboundleft= 1\r\nRectBoundTop= 2\r\n",
       [&](const ctlSetRatioGrid& p, const ctlRatioGrid& g) {
         EXPECT_EQ(g.RectBound(), (modAPI::DoubleRect{1, 2, 80, 60}));
         EXPECT_EQ(g.PatternList()[0].Pattern, PatternIndexFromId(4));
         EXPECT_EQ(g.Color(), 255u);
         EXPECT_TRUE(p.Pause());
       }},
      {"Hide -1 hides the tool and greys its buttons but hide and delete", "Hide=-1\r\n",
       [&](const ctlSetRatioGrid& p, const ctlRatioGrid& g) {
         EXPECT_TRUE(p.Pause());
         EXPECT_FALSE(g.Visible());
         EXPECT_FALSE(const_cast<ctlSetRatioGrid&>(p).cmdColor().Enabled());
         EXPECT_FALSE(const_cast<ctlSetRatioGrid&>(p).cmdUndo().Enabled());
         EXPECT_TRUE(const_cast<ctlSetRatioGrid&>(p).cmdPause().Enabled());
         EXPECT_TRUE(const_cast<ctlSetRatioGrid&>(p).cmdDelete().Enabled());
       }},
      {"any Hide but 0 hides", "Hide= 1\r\n",
       [&](const ctlSetRatioGrid& p, const ctlRatioGrid&) { EXPECT_TRUE(p.Pause()); }},
      {"coordinates and angles beyond the limits read as their defaults",
       "RectBoundTop=1E400\r\nRectBoundRight=-2000000\r\nRectBoundBottom= 1000000\r\n"
       "RectBoundLeft=-1E+308\r\nRotationAngle=1E+308\r\nPatternPreRotation1=-5E300\r\n",
       [&](const ctlSetRatioGrid&, const ctlRatioGrid& g) {
         EXPECT_EQ(g.RectBound(), (modAPI::DoubleRect{10, 10, 80, 1000000}));
         EXPECT_EQ(g.RotationAngle(), 0);
         EXPECT_EQ(g.PatternList()[0].PreRotation, 0);
       }},
      {"numbers as the reader takes them", "RectBoundTop= .5\r\nRectBoundLeft=  12abc\r\n"
                                           "RectBoundRight=abc\r\nRotationAngle=-0\r\n",
       [&](const ctlSetRatioGrid&, const ctlRatioGrid& g) {
         EXPECT_EQ(g.RectBound(), (modAPI::DoubleRect{12, 0.5, 0, 60}));
         EXPECT_EQ(g.RotationAngle(), 0);
       }},
      {"line styles held to the dialog's range", "LineWidth=9\r\n",
       [&](const ctlSetRatioGrid&, const ctlRatioGrid& g) { EXPECT_EQ(g.LineWidth(), 4); }},
      {"negative line style", "LineWidth=-3\r\n",
       [&](const ctlSetRatioGrid&, const ctlRatioGrid& g) { EXPECT_EQ(g.LineWidth(), 0); }},
      {"colours keep their low three bytes", "Color= 16777471\r\n",
       [&](const ctlSetRatioGrid& p, const ctlRatioGrid& g) {
         EXPECT_EQ(g.Color(), 255u);
         EXPECT_EQ(p.Color(), 255);
       }},
      {"a negative colour", "Color=-1\r\n",
       [&](const ctlSetRatioGrid&, const ctlRatioGrid& g) { EXPECT_EQ(g.Color(), 0xFFFFFFu); }},
  };
  for (const StencilCase& c : cases) {
    SCOPED_TRACE(c.name);
    ctlSetRatioGrid& panel = NewGrid();
    UseSection(c.lines);
    panel.LoadFromFile();
    EXPECT_EQ(modStorage::ToolsIni.LastError(), QString());
    c.check(panel, *panel.RefControl());
    panels->DeleteTool(panel);
  }
}

TEST_F(PanelFileTest, AStencilWithAnEmptyFirstSlotStillGetsItsDefaultSize) {
  ctlSetRatioGrid& panel = NewGrid();
  UseSection("PatternID1=99\r\n");
  panel.LoadFromFile();
  ctlRatioGrid& g = *panel.RefControl();
  ASSERT_EQ(g.PatternList()[0].Pattern, -1);
  g.CenterToScreen(false, 0, false, true);
  const modAPI::DoubleRect r = g.RectBound();
  for (double v : {r.Left, r.Top, r.Right, r.Bottom}) EXPECT_TRUE(std::isfinite(v));
  EXPECT_GT(r.Right - r.Left, 0);
}

struct MeasureCase {
  const char* name;
  const char* lines;
  std::function<void(const ctlSetMeasure&, const ctlMeasure&)> check;
};

TEST_F(PanelFileTest, ReadingAMeasurementSectionTakesDefaultsAndMendsWhatNoToolCanUse) {
  const MeasureCase cases[] = {
      {"no keys at all", "",
       [](const ctlSetMeasure& p, const ctlMeasure& m) {
         EXPECT_TRUE(m.Connected());
         EXPECT_EQ(m.LineA(), (modAPI::DoubleLine{50, 10, 50, 50}));
         EXPECT_EQ(m.LineB(), (modAPI::DoubleLine{10, 50, 50, 50}));
         EXPECT_EQ(m.LineWidth(), 2);
         EXPECT_EQ(m.ColorA(), 0xFF0000);
         EXPECT_EQ(m.ColorB(), 0x0000FF);
         EXPECT_EQ(p.ColorA(), 0xFF0000);
         EXPECT_EQ(m.AngleMode(), 0);
         EXPECT_EQ(m.LengthMode, 0);
         EXPECT_EQ(m.LengthFactor, 1);
         EXPECT_EQ(m.LengthUnit, QString("m"));
         EXPECT_TRUE(m.LabelsLengthVisible());
         EXPECT_TRUE(m.LabelsAngleVisible());
         EXPECT_EQ(p.Number(), 0);
         EXPECT_FALSE(p.Pause());
       }},
      {"free lines without BY2 end at (50, 60)", "Connected= 0\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) {
         EXPECT_FALSE(m.Connected());
         EXPECT_EQ(m.LineB(), (modAPI::DoubleLine{10, 50, 50, 60}));
       }},
      {"joined lines without BY2 end at (50, 50)", "Connected=-1\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) {
         EXPECT_EQ(m.LineB(), (modAPI::DoubleLine{10, 50, 50, 50}));
       }},
      {"a negative factor loses its sign", "LengthFactor=-2.5\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) { EXPECT_EQ(m.LengthFactor, 2.5); }},
      {"a factor of 0 reads as 1", "LengthFactor= 0\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) { EXPECT_EQ(m.LengthFactor, 1); }},
      {"a factor beyond the Double range reads as 1", "LengthFactor=1E400\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) { EXPECT_EQ(m.LengthFactor, 1); }},
      {"a factor that is no number reads as 1", "LengthFactor=abc\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) { EXPECT_EQ(m.LengthFactor, 1); }},
      {"an empty unit stays empty", "LengthUnit=\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) { EXPECT_EQ(m.LengthUnit, QString("")); }},
      {"modes held to their ranges", "AngleMode= 5\r\nLengthMode= 7\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) {
         EXPECT_EQ(m.AngleMode(), 1);
         EXPECT_EQ(m.LengthMode, 2);
       }},
      {"negative modes", "AngleMode=-1\r\nLengthMode=-9\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) {
         EXPECT_EQ(m.AngleMode(), 0);
         EXPECT_EQ(m.LengthMode, 0);
       }},
      {"numbers the panel can show", "Number= 99999\r\n",
       [](const ctlSetMeasure& p, const ctlMeasure& m) {
         EXPECT_EQ(p.Number(), ToolPanels::MaxMeasureNumber);
         EXPECT_EQ(m.Number(), ToolPanels::MaxMeasureNumber);
       }},
      {"a negative number", "Number=-4\r\n",
       [](const ctlSetMeasure& p, const ctlMeasure&) { EXPECT_EQ(p.Number(), 0); }},
      {"colours keep their low three bytes", "ColorA=-16777216\r\nColorB= 4294967295\r\n",
       [](const ctlSetMeasure& p, const ctlMeasure& m) {
         EXPECT_EQ(m.ColorA(), 0);
         EXPECT_EQ(m.ColorB(), 0xFFFFFF);
         EXPECT_EQ(p.ColorB(), 0xFFFFFF);
       }},
      {"coordinates beyond the limits read as their defaults",
       "AX1=1E+308\r\nAY1=-1E400\r\nAX2= 1000001\r\nBY2=-7\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) {
         EXPECT_EQ(m.LineA(), (modAPI::DoubleLine{50, 10, 50, 50}));
         EXPECT_EQ(m.LineB(), (modAPI::DoubleLine{10, 50, 50, -7}));
       }},
      {"line styles held to the dialog's range", "LineWidth= 12\r\n",
       [](const ctlSetMeasure&, const ctlMeasure& m) { EXPECT_EQ(m.LineWidth(), 4); }},
      {"labels and Hide: any value but 0 is True",
       "LabelsLengthVisible= 0\r\nLabelsAngleVisible= 3\r\nHide= 2\r\n",
       [](const ctlSetMeasure& p, const ctlMeasure& m) {
         EXPECT_FALSE(m.LabelsLengthVisible());
         EXPECT_TRUE(m.LabelsAngleVisible());
         EXPECT_TRUE(p.Pause());
         EXPECT_FALSE(m.Visible());
       }},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ctlSetMeasure& panel = NewMeasure();
    UseSection(c.lines);
    panel.LoadFromFile();
    EXPECT_EQ(modStorage::ToolsIni.LastError(), QString());
    c.check(panel, *panel.RefControl());
    panels->DeleteTool(panel);
  }
}

// Loads the written section with one line changed and asks whether the loaded tool still
// equals it: only when the file held values that saving would write again.
TEST_F(PanelFileTest, ALoadedToolEqualsItsSectionOnlyWhenReadingChangedNothing) {
  struct Case {
    std::int32_t type;
    const char* key;
    const char* value;  // nullptr: the key is removed
    bool equal;
  };
  const Case cases[] = {
      {0, nullptr, nullptr, true},
      {0, "RectBoundLeft", " 12.2500000000000001", true},
      {0, "RectBoundLeft", "1E400", false},
      {0, "RotationAngle", "1E+308", false},
      {0, "LineWidth", " 9", false},
      {0, "Color", " 16842496", false},  // 0x1010100: a fourth byte
      {0, "PatternID3", " 99", false},
      {0, "Hide", " 1", false},
      {0, "Color", nullptr, true},  // read and compared as cyan
      {1, nullptr, nullptr, true},
      {1, "LengthFactor", "-2.5", false},
      {1, "LengthFactor", " 2.50000000000000001", true},  // the same Double
      {1, "LengthUnit", "", true},
      {1, "AngleMode", " 4", false},
      {1, "Number", " 5000", false},
      {1, "ColorA", "-1", false},
      {1, "BY2", "1E+308", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key ? c.key : "untouched") + "=" + (c.value ? c.value : "-"));
    SettingControl* source = c.type == 0 ? static_cast<SettingControl*>(&NewGrid()) : &NewMeasure();
    if (c.type == 0) Configure(*dynamic_cast<ctlSetRatioGrid*>(source));
    else Configure(*dynamic_cast<ctlSetMeasure*>(source));
    QString text = QString::fromLatin1(Store(*source, c.type, QStringLiteral("Tool 1")));
    if (c.key) {
      QStringList lines = text.split(QStringLiteral("\r\n"));
      for (QString& line : lines) {
        if (line.startsWith(QString::fromLatin1(c.key) + u'='))
          line = c.value ? QString::fromLatin1(c.key) + u'=' + QString::fromLatin1(c.value)
                         : QString();
      }
      text = lines.join(QStringLiteral("\r\n"));
    }
    UseFile(text.toLatin1());
    SettingControl* loaded = c.type == 0 ? static_cast<SettingControl*>(&NewGrid()) : &NewMeasure();
    loaded->LoadFromFile();
    EXPECT_EQ(loaded->EqualsFile(), c.equal);
    panels->DeleteTool(*source);
    panels->DeleteTool(*loaded);
  }
}

TEST_F(PanelFileTest, ComparingSeesTextAtFifteenDigitsAndFactorsInEveryBit) {
  ctlSetRatioGrid& grid = NewGrid();
  Configure(grid);
  ctlSetMeasure& measure = NewMeasure();
  Configure(measure);
  Store(grid, 0, QStringLiteral("Tool 1"));
  Store(measure, 1, QStringLiteral("Tool 2"));
  INIFile& ini = modStorage::ToolsIni;

  ini.setCurrentSection(QStringLiteral("Tool 1"));
  modAPI::DoubleRect r = grid.RefControl()->RectBound();
  r.Left = 12.25 * (1 + 1e-16) + 1e-14;  // differs from 12.25 only in the 16th digit
  ASSERT_NE(r.Left, 12.25);
  grid.RefControl()->setRectBound(r);
  EXPECT_TRUE(grid.EqualsFile());
  r.Left = 12.2500000000001;
  grid.RefControl()->setRectBound(r);
  EXPECT_FALSE(grid.EqualsFile());

  ini.setCurrentSection(QStringLiteral("Tool 2"));
  ctlMeasure& m = *measure.RefControl();
  m.LengthFactor = std::nextafter(2.5, 3.0);
  EXPECT_FALSE(measure.EqualsFile());
  m.LengthFactor = 2.5;
  EXPECT_TRUE(measure.EqualsFile());
  modAPI::DoubleLine a = m.LineA();
  a.X1 = 100.00000000000001;
  m.setLineA(a);
  EXPECT_TRUE(measure.EqualsFile());
  m.LengthUnit = QStringLiteral("Cm");
  EXPECT_FALSE(measure.EqualsFile());
}

TEST_F(PanelFileTest, AnEmptyUnitIsWrittenEmptyAndReadAndComparedWithoutAnError) {
  ctlSetMeasure& measure = NewMeasure();
  measure.RefControl()->LengthUnit = QString();
  const QByteArray bytes = Store(measure, 1, QStringLiteral("Tool 1"));
  EXPECT_TRUE(bytes.contains("\r\nLengthUnit=\r\n")) << bytes.constData();
  EXPECT_TRUE(measure.EqualsFile());
  ctlSetMeasure& loaded = NewMeasure();
  loaded.LoadFromFile();
  EXPECT_EQ(loaded.RefControl()->LengthUnit, QString());
  EXPECT_TRUE(loaded.EqualsFile());
  EXPECT_EQ(modStorage::ToolsIni.LastError(), QString());

  // A section without the key compares as an empty unit.
  UseSection("");
  EXPECT_FALSE(loaded.EqualsFile());
  UseSection("Connected=-1\r\nAX1= 50\r\nAY1= 10\r\nAX2= 50\r\nAY2= 50\r\nBX1= 10\r\nBY1= 50\r\n"
             "BX2= 50\r\nBY2= 50\r\nLineWidth= 2\r\nColorA= 16711680\r\nColorB= 255\r\n"
             "AngleMode= 0\r\nLengthMode= 0\r\nLengthFactor= 1\r\nLabelsLengthVisible=-1\r\n"
             "LabelsAngleVisible=-1\r\nNumber= 0\r\nHide= 0\r\n");
  ctlSetMeasure& defaults = NewMeasure();
  defaults.LoadFromFile();
  EXPECT_EQ(defaults.RefControl()->LengthUnit, QString("m"));
  EXPECT_FALSE(defaults.EqualsFile()) << "the missing unit compares as \"\", not as \"m\"";
  defaults.RefControl()->LengthUnit = QString();
  EXPECT_TRUE(defaults.EqualsFile());
  EXPECT_EQ(modStorage::ToolsIni.LastError(), QString());
}

}  // namespace

namespace {

// Units written by the Windows program in its code page load as the same text and are
// written back in the same bytes; a unit that code page cannot hold is not lost.
TEST_F(PanelFileTest, UnitsKeepTheirTextAcrossTheWindowsCodePage) {
  struct Case {
    QByteArray stored;
    const char16_t* unit;
    QByteArray written;
  };
  const Case cases[] = {
      {"\xB5m", u"\u00B5m", "\xB5m"},
      {"Zoll\xB2", u"Zoll\u00B2", "Zoll\xB2"},
      {"\xC2\xB5m", u"\u00B5m", "\xB5m"},  // UTF-8 from an earlier copy: Windows bytes now
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written.toStdString());
    UseFile("[Tool 1]\r\nLengthUnit=" + c.stored + "\r\n");
    ctlSetMeasure& panel = NewMeasure();
    panel.LoadFromFile();
    EXPECT_EQ(panel.RefControl()->LengthUnit, QString::fromUtf16(c.unit));
    EXPECT_TRUE(ToolSection::SameString(modStorage::ToolsIni, QStringLiteral("LengthUnit"),
                                        QString::fromUtf16(c.unit)));
    TempFolder::Write(Path(), QByteArray());
    EXPECT_TRUE(Store(panel, 1, QStringLiteral("Tool 1")).contains("\r\nLengthUnit=" + c.written + "\r\n"));
    panels->DeleteTool(panel);
  }

  // Nor is a unit in quotes of its own.
  for (const char16_t* unit : {u"\u2192m", u"\"in\""}) {
    SCOPED_TRACE(QString::fromUtf16(unit).toStdString());
    ctlSetMeasure& source = NewMeasure();
    source.RefControl()->LengthUnit = QString::fromUtf16(unit);
    TempFolder::Write(Path(), QByteArray());
    Store(source, 1, QStringLiteral("Tool 1"));
    ctlSetMeasure& loaded = NewMeasure();
    loaded.LoadFromFile();
    EXPECT_EQ(loaded.RefControl()->LengthUnit, QString::fromUtf16(unit));
    EXPECT_TRUE(loaded.EqualsFile());
    panels->DeleteTool(source);
    panels->DeleteTool(loaded);
  }
}

}  // namespace

namespace {

// Whatever unit the units dialog accepts (typed or pasted into its box), the saved set equals
// its file at once: closing right after a save asks nothing.
TEST_F(PanelFileTest, EveryUnitTheDialogAcceptsEqualsItsSavedSection) {
  QStringList units = frmUnit::UnitList();
  units << QStringLiteral(" cm") << QStringLiteral("  m  ") << QStringLiteral("\tmm")
        << QStringLiteral("mm\t") << QStringLiteral(" \"in\" ") << QStringLiteral("abcdefghijklmno")
        << QStringLiteral(" abcdefghijklmn") << QString::fromUtf16(u"\u043C\u043C")
        << QString::fromUtf16(u"\u6BEB\u7C73") << QStringLiteral("\"ft\"") << QStringLiteral("'yd'")
        << QStringLiteral("\" cm\"") << QStringLiteral("\"") << QStringLiteral(";")
        << QStringLiteral("; cm") << QStringLiteral("]") << QStringLiteral("[m]")
        << QStringLiteral("=") << QStringLiteral("a=b") << QStringLiteral("a\r\nb")
        << QStringLiteral(" ") << QString();
  ctlSetMeasure& panel = NewMeasure();
  ctlMeasure& tool = *panel.RefControl();
  tool.LengthMode = 1;
  for (const QString& unit : units) {
    SCOPED_TRACE(unit.toStdString());
    dialogtest::WhileOpen open(frmUnit::instance(), [&unit] {
      frmUnit::instance().cboUnit.UserEdit(unit);
      frmUnit::instance().cmdOK_Click();
    });
    ASSERT_EQ(frmUnit::instance().SelectUnits(tool), platform::DialogResult::Accepted);
    EXPECT_LE(tool.LengthUnit.size(), 15);
    TempFolder::Write(Path(), QByteArray());
    Store(panel, 1, QStringLiteral("Tool 1"));
    EXPECT_TRUE(panel.EqualsFile()) << "stored unit '" << tool.LengthUnit.toStdString() << "'";
    ctlSetMeasure& loaded = NewMeasure();
    loaded.LoadFromFile();
    EXPECT_EQ(loaded.RefControl()->LengthUnit, tool.LengthUnit);
    panels->DeleteTool(loaded);
  }
  EXPECT_EQ(modStorage::ToolsIni.LastError(), QString());
  frmUnit::unload();
}

}  // namespace
