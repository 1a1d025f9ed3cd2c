// The worksheet form with tools of its own test kind and recording neighbours: loading, modes,
// tool arrays, pointer broadcast, selection and focus, keys, the context menu, the compass,
// the cross-hair on an injected clock, and the cached layer of a drag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/modAPI_state.h"
#include "core/modStorage.h"
#include "platform/DeviceContext.h"
#include "platform/Input.h"
#include "support/TempFolder.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/frmWorksheet.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// A tool with one 10 x 10 grip; it raises its events as the two real tools do.
class TestTool : public WindowlessUserControl, public ToolControl, public ToolEvents {
 public:
  TestTool(std::string name, Log& log, std::uint32_t colour)
      : name_(std::move(name)), log_(log), colour_(colour) {}

  void GlobalMouseMove(std::int16_t b, std::int16_t, float x, float y, ToolEventSource source) override {
    log_.push_back(name_ + " global " + std::to_string(b) + " " + Num(x) + "," + Num(y));
    lastSource = source;
  }
  bool Selected() const override { return selected_; }
  void setSelected(bool v) override {
    if (v == selected_) return;
    selected_ = v;
    Change.Raise();
  }
  bool EditMode() const override { return editMode_; }
  void setEditMode(bool v) override {
    editMode_ = v;
    Change.Raise();
  }
  void LoseFocus() override { log_.push_back(name_ + " LoseFocus"); }

  bool HitTest(float x, float y) const override {
    return x >= gripX && x < gripX + 10 && y >= gripY && y < gripY + 10;
  }
  void MouseDown(std::int16_t b, std::int16_t s, float x, float y) override {
    ToolEvents::MouseDown.Raise(b, s, x + Left(), y + Top());
  }
  void MouseMove(std::int16_t b, std::int16_t s, float x, float y) override {
    if (b & vbLeftButton) {
      gripX = x - 5;
      gripY = y - 5;
      Refresh();
    }
    ToolEvents::MouseMove.Raise(b, s, x + Left(), y + Top(), this);
  }
  void MouseUp(std::int16_t b, std::int16_t s, float x, float y) override {
    ToolEvents::MouseUp.Raise(b, s, x + Left(), y + Top());
  }

  float gripX = 0, gripY = 0;
  ToolEventSource lastSource = nullptr;
  std::string name_;

 protected:
  void Paint(DeviceContext& dc) override {
    const auto x = static_cast<std::int32_t>(gripX), y = static_cast<std::int32_t>(gripY);
    dc.FillRect(RECT{x, y, x + 10, y + 10}, colour_);
    dc.SetPen(PS_SOLID, 1, colour_);
    dc.MoveTo(0, y);
    dc.LineTo(static_cast<std::int32_t>(Width()), y);
  }

 private:
  Log& log_;
  std::uint32_t colour_;
  bool selected_ = false;
  bool editMode_ = false;
};

class RecordingMain : public MainWindowServices {
 public:
  explicit RecordingMain(Log& log) : log_(log) {}
  void SetMode(AppMode m, bool minimize) override {
    log_.push_back("SetMode " + std::to_string(ToNumber(m)) + (minimize ? " minimize" : ""));
  }
  void ShowHelp() override { log_.push_back("ShowHelp"); }
  void ShowOptions(std::int32_t tab) override { log_.push_back("ShowOptions " + std::to_string(tab)); }
  void setWorksheetMaxSized(bool v) override { maxSized = v; }
  bool MainWindowShown() const override { return shown; }
  RECT MainWindowRect() const override { return rect; }
  void BringMainWindowForward() override { log_.push_back("BringMainWindowForward"); }
  bool shown = false;
  RECT rect{};
  bool maxSized = false;

 private:
  Log& log_;
};

class RecordingMenu : public WorksheetMenuServices {
 public:
  explicit RecordingMenu(Log& log) : log_(log) {}
  void ShowWorksheetMenu(bool normal, bool maximized, POINTAPI p) override {
    log_.push_back("menu normal=" + std::to_string(normal) + " maximized=" + std::to_string(maximized) +
                   " at " + std::to_string(p.x) + "," + std::to_string(p.y));
  }

 private:
  Log& log_;
};

class RecordingLens : public MagnifierServices {
 public:
  explicit RecordingLens(Log& log) : log_(log) {}
  bool Visible() const override { return visible; }
  bool Sticked() const override { return sticked; }
  void Update() override { ++updates; }
  void BringToTop() override { log_.push_back("lens BringToTop"); }
  void Refresh() override { log_.push_back("lens Refresh"); }
  void SetRefPoint(std::int32_t x, std::int32_t y) override { ref = POINTAPI{x, y}; }
  bool visible = false, sticked = false;
  int updates = 0;
  POINTAPI ref{-1, -1};

 private:
  Log& log_;
};

class WorksheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modAPI::SectionRatio = (std::sqrt(5.0) - 1) / 2;
    modAPI::CircleCompass = false;
    RegisterWorksheetNeighbours({&main_, &menu_, &lens_});
    int counter = 0;
    for (std::int32_t kind : {kStencilTool, kMeasureTool}) {
      frmWorksheet::SetToolFactory(kind, [this, kind, counter]() mutable {
        const std::string name = std::string(kind == kStencilTool ? "s" : "m") + std::to_string(counter++);
        auto tool = std::make_unique<TestTool>(name, log_, kind == kStencilTool ? 0x0000FF : 0xFF0000);
        tools_.push_back(tool.get());
        HostedTool host = HostTool(std::move(tool));
        TestTool* raw = tools_.back();
        host.keyDown = [this, raw](std::int16_t& k, std::int16_t&) {
          log_.push_back(raw->name_ + " key " + std::to_string(k));
        };
        host.gotFocus = [this, raw] { log_.push_back(raw->name_ + " GotFocus"); };
        host.lostFocus = [this, raw] { log_.push_back(raw->name_ + " LostFocus"); };
        return host;
      });
    }
    const QString path = tmp_.Path(QStringLiteral("Kelvaro.ini"));
    TempFolder::Write(path, settings_);
    modStorage::SettingsIni.setPath(path);
    modStorage::SettingsIni.setCurrentSection(QStringLiteral("Options"));
    ws_ = std::make_unique<frmWorksheet>();
    ws_->Load();
    ws_->Move(0, 0, 400, 300);
    ws_->setClock([this] { return now_; });
  }
  void TearDown() override {
    SetCursorOverride(std::nullopt);
    ws_->Unload();
    ws_.reset();
    RegisterWorksheetNeighbours({});
    frmWorksheet::SetToolFactory(kStencilTool, {});
    frmWorksheet::SetToolFactory(kMeasureTool, {});
    modStorage::SettingsIni.setPath(QString());
    modAPI::GridSizeX = modAPI::GridSizeY = modAPI::DefaultGridSize;
    modAPI::GridOffsetX = modAPI::GridOffsetY = 0;
    modAPI::CircleCompass = false;
  }
  TestTool* Tool(WindowlessControl* c) { return dynamic_cast<TestTool*>(c); }

  QByteArray settings_ = "[Options]\r\nCrossHairEnabled=1\r\nGridSizeX=0\r\nGridEnabled=1\r\n";
  TempFolder tmp_;
  Log log_;
  RecordingMain main_{log_};
  RecordingMenu menu_{log_};
  RecordingLens lens_{log_};
  std::vector<TestTool*> tools_;
  float now_ = 1000.0f;
  std::unique_ptr<frmWorksheet> ws_;
};

}  // namespace

TEST_F(WorksheetTest, LoadsItsDesignToolsBeforeTheCompassAndReadsItsKeys) {
  ASSERT_NE(ws_->RatioGrid()[0], nullptr);
  ASSERT_NE(ws_->Measure()[0], nullptr);
  EXPECT_FALSE(ws_->GetFirstControl(kStencilTool)->Visible());
  EXPECT_EQ(ws_->GetFirstControl(kMeasureTool), ws_->Measure()[0]->control.get());
  EXPECT_EQ(ws_->GetFirstControl(2), nullptr);
  const auto& controls = ws_->Scene().Controls();
  ASSERT_EQ(controls.size(), 5u);
  EXPECT_EQ(controls[0], ws_->GetFirstControl(kStencilTool));
  EXPECT_EQ(controls[1], ws_->GetFirstControl(kMeasureTool));
  EXPECT_EQ(controls[4], &ws_->shpCircleCenter());
  EXPECT_TRUE(ws_->CrossHairEnabled());
  EXPECT_TRUE(ws_->GridEnabled());
  EXPECT_EQ(ws_->GridStyle(), 2);
  EXPECT_EQ(ws_->GridColor(), 0x7D7D7Du);
  EXPECT_EQ(static_cast<std::int32_t>(modAPI::GridSizeX), 4);  // 0 in the file
  EXPECT_TRUE(ws_->Topmost());
  EXPECT_FALSE(ws_->ShowInTaskbar());
  EXPECT_EQ(ws_->tmrCrosshair().Interval(), 20);
  EXPECT_EQ(ws_->ExStyle(), 0);  // no style until the first mode or opacity
  // The cross-hair's timer runs only while the cross-hair shows: in Edit mode, switched on.
  EXPECT_FALSE(ws_->tmrCrosshair().Enabled());
  ws_->setClickable(true);
  EXPECT_TRUE(ws_->tmrCrosshair().Enabled());
  ws_->setCrossHairEnabled(false);
  EXPECT_FALSE(ws_->tmrCrosshair().Enabled());
  ws_->setCrossHairEnabled(true);
  ws_->setClickable(false);
  EXPECT_FALSE(ws_->tmrCrosshair().Enabled());
}

TEST_F(WorksheetTest, ModesSetExactStylesAndEveryToolsEditMode) {
  ws_->AddNewControl(kStencilTool);
  int changes = 0;
  auto sub = tools_.back()->Change.Subscribe([&] { ++changes; });
  ws_->setAlpha(100);
  ws_->setClickAlpha(220);
  ws_->setExStyle(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW);
  ws_->setClickable(true);
  EXPECT_EQ(ws_->ExStyle(), WS_EX_LAYERED);
  EXPECT_EQ(ws_->GetLayeredAttributes(), (LayeredAttributes{0xFFFFFFFFu, 220, LWA_ALPHA}));
  ws_->setAlpha(50);  // re-applies Edit mode's style with ClickAlpha
  EXPECT_EQ(ws_->GetLayeredAttributes().alpha, 220);
  ws_->setBackColor(0x203040);
  ws_->setClickable(false);
  EXPECT_EQ(ws_->ExStyle(), WS_EX_LAYERED | WS_EX_TRANSPARENT);
  EXPECT_TRUE(ws_->ClickThrough());
  EXPECT_EQ(ws_->GetLayeredAttributes(), (LayeredAttributes{0x203040, 50, LWA_COLORKEY | LWA_ALPHA}));
  ws_->setBackColor(0x000000);  // the key stays as it was applied
  EXPECT_EQ(ws_->GetLayeredAttributes().colorKey, 0x203040u);
  for (TestTool* t : tools_) EXPECT_FALSE(t->EditMode()) << t->name_;
  ws_->setClickable(false);
  EXPECT_EQ(changes, 3);  // raised on every assignment, changed or not
  ws_->setClickable(true);
  for (TestTool* t : tools_) EXPECT_TRUE(t->EditMode()) << t->name_;
}

TEST_F(WorksheetTest, NewToolsGoAboveTheUpperBoundAndElementZeroIsOnlyHidden) {
  ws_->setClickable(true);
  WindowlessControl* s1 = ws_->AddNewControl(kStencilTool);
  WindowlessControl* s2 = ws_->AddNewControl(kStencilTool);
  WindowlessControl* s3 = ws_->AddNewControl(kStencilTool);
  ASSERT_TRUE(s1 && s2 && s3);
  EXPECT_EQ(ws_->RatioGrid().IndexOf(ws_->RatioGrid()[3]), 3);
  EXPECT_TRUE(s3->Visible());
  EXPECT_EQ(s3->Width(), 400);
  EXPECT_EQ(s3->Height(), 300);
  EXPECT_TRUE(Tool(s3)->EditMode());
  ws_->RemoveControl(s2);
  EXPECT_FALSE(ws_->RatioGrid().Exists(2));
  WindowlessControl* s4 = ws_->AddNewControl(kStencilTool);
  EXPECT_EQ(ws_->RatioGrid()[4]->control.get(), s4);
  WindowlessControl* zero = ws_->GetFirstControl(kStencilTool);
  ws_->RemoveControl(zero);
  EXPECT_TRUE(ws_->RatioGrid().Exists(0));
  EXPECT_FALSE(zero->Visible());
  EXPECT_EQ(ws_->AddNewControl(7), nullptr);

  // A resize with holes moves every loaded element over the whole sheet.
  ws_->Move(0, 0, 500, 320);
  ws_->SendMessage(WM_SIZE, SIZE_RESTORED, MakeLParam(500, 320));
  for (std::int32_t i : {0, 1, 3, 4}) {
    EXPECT_EQ(ws_->RatioGrid()[i]->control->Width(), 500) << i;
    EXPECT_EQ(ws_->RatioGrid()[i]->control->Height(), 320) << i;
  }
  EXPECT_GE(lens_.updates, 1);

  POINTAPI pos{9, 9};
  s4->Move(12.6f, 3.4f);
  ws_->GetControlPosition(s4, pos);
  EXPECT_EQ(pos, (POINTAPI{13, 3}));
  Shape elsewhere;
  ws_->GetControlPosition(&elsewhere, pos);
  EXPECT_EQ(pos, (POINTAPI{0, 0}));
}

TEST_F(WorksheetTest, EveryMovementReachesEveryToolInCollectionOrder) {
  ws_->setClickable(true);
  ws_->AddNewControl(kMeasureTool);
  ws_->AddNewControl(kStencilTool);
  log_.clear();
  // A tool's own movement, with the tool as source.
  tools_[3]->ToolEvents::MouseMove.Raise(0, 0, 7, 8, tools_[3]);
  const Log expected{"s0 global 0 7,8", "m0 global 0 7,8", "m1 global 0 7,8", "s1 global 0 7,8"};
  EXPECT_EQ(log_, expected);
  for (TestTool* t : tools_) EXPECT_EQ(t->lastSource, tools_[3]);
  // A movement over the background, with the worksheet as source.
  log_.clear();
  ws_->Form_MouseMove(0, 0, 50, 60);
  EXPECT_EQ(log_.size(), 4u);
  for (TestTool* t : tools_) EXPECT_EQ(t->lastSource, ws_->Source());
}

TEST_F(WorksheetTest, SelectingBringsToFrontAndReselectingRaisesNoChange) {
  WindowlessControl* a = ws_->AddNewControl(kStencilTool);
  WindowlessControl* b = ws_->AddNewControl(kStencilTool);
  int changesA = 0, changesB = 0;
  auto subA = Tool(a)->Change.Subscribe([&] { ++changesA; });
  auto subB = Tool(b)->Change.Subscribe([&] { ++changesB; });
  ws_->SelectControl(a);
  EXPECT_TRUE(Tool(a)->Selected());
  EXPECT_EQ(ws_->Scene().DrawingOrder().back(), a);
  ws_->SelectControl(b);
  EXPECT_EQ(ws_->Scene().DrawingOrder().back(), b);
  EXPECT_FALSE(Tool(a)->Selected());
  changesA = changesB = 0;
  ws_->SelectControl(b);
  ws_->SelectControl(b);
  EXPECT_EQ(changesB, 0);
  EXPECT_EQ(changesA, 0);
  ws_->SelectControl(a);
  EXPECT_EQ(ws_->Scene().DrawingOrder().back(), a);

  // A press on a grip selects through the tool's MouseDown event.
  Tool(b)->gripX = 100;
  Tool(b)->gripY = 100;
  ws_->Scene().MouseDown(1, 0, 105, 105);
  ws_->Scene().MouseUp(1, 0, 105, 105);
  EXPECT_TRUE(Tool(b)->Selected());
  EXPECT_EQ(ws_->Scene().DrawingOrder().back(), b);
  EXPECT_EQ(ws_->FocusedControl(), b);  // and the keyboard focus
}

TEST_F(WorksheetTest, FocusFollowsTheSelectedVisibleTool) {
  WindowlessControl* a = ws_->AddNewControl(kStencilTool);
  WindowlessControl* b = ws_->AddNewControl(kMeasureTool);
  ws_->SelectControl(b);
  log_.clear();
  ws_->SetFocusToSelectedControl();
  EXPECT_EQ(ws_->FocusedControl(), b);
  EXPECT_EQ(log_, (Log{"m1 GotFocus"}));
  log_.clear();
  ws_->SelectControl(a);
  ws_->SetFocusToSelectedControl();
  EXPECT_EQ(log_, (Log{"m1 LostFocus", "s1 GotFocus"}));
  log_.clear();
  a->setVisible(false);
  ws_->SelectControl(b);
  ws_->SelectControl(a);
  ws_->SetFocusToSelectedControl();  // the selected tool is hidden: the focus stays
  EXPECT_TRUE(log_.empty());
  ws_->RemoveFocusFromOtherControls(Tool(b));
  EXPECT_EQ(log_, (Log{"s0 LoseFocus", "m0 LoseFocus", "s1 LoseFocus"}));
}

TEST_F(WorksheetTest, KeysArePreviewedBeforeTheFocusedTool) {
  WindowlessControl* a = ws_->AddNewControl(kStencilTool);
  ws_->SelectControl(a);
  ws_->SetFocusToSelectedControl();
  struct Case {
    bool clickable;
    std::int16_t key, shift;
    Log expected;
  };
  const Case cases[] = {
      {true, 115, 1, {"SetMode 1 minimize", "s1 key 115"}},
      {true, 114, 0, {"SetMode 2", "s1 key 114"}},
      {true, 113, 1, {"SetMode 0", "s1 key 113"}},
      {true, 112, 0, {"ShowHelp"}},
      {true, 123, 0, {"ShowOptions 1"}},
      {true, 93, 0, {"menu normal=0 maximized=1 at 5,6"}},
      {true, 46, 0, {"s1 key 46"}},
      {false, 115, 1, {"s1 key 115"}},
      {false, 112, 0, {"s1 key 112"}},
  };
  SetCursorOverride(POINTAPI{5, 6});
  for (const Case& c : cases) {
    ws_->setClickable(c.clickable);
    log_.clear();
    std::int16_t key = c.key, shift = c.shift;
    ws_->Form_KeyDown(key, shift);
    EXPECT_EQ(log_, c.expected) << c.key << " clickable " << c.clickable;
  }
}

TEST_F(WorksheetTest, ReleaseGivesTheMainWindowBackAndTheRightButtonOpensTheMenu) {
  ws_->setClickable(true);
  main_.shown = true;
  main_.rect = RECT{800, 0, 1000, 400};
  SetCursorOverride(POINTAPI{850, 100});
  log_.clear();
  ws_->Form_MouseUp(1, 0, 10, 10);
  EXPECT_EQ(log_, (Log{"BringMainWindowForward"}));
  log_.clear();
  SetCursorOverride(POINTAPI{1000, 100});  // the exclusive right edge
  ws_->setMaxSized(true);
  ws_->Form_MouseUp(2, 0, 10, 10);
  // "Normal, resizable window" is the item checked while the worksheet is maximised.
  EXPECT_EQ(log_, (Log{"menu normal=1 maximized=0 at 1000,100"}));
  log_.clear();
  main_.shown = false;
  SetCursorOverride(POINTAPI{850, 100});
  ws_->Form_MouseUp(4, 0, 10, 10);
  EXPECT_TRUE(log_.empty());
}

TEST_F(WorksheetTest, CompassOnTheBackground) {
  modAPI::CircleCompass = true;
  ws_->setClickable(true);
  ws_->setCrossHairEnabled(false);
  ws_->setBackColor(0x000000);
  lens_.visible = true;
  log_.clear();
  ws_->Form_MouseDown(1, 0, 100, 100);
  EXPECT_EQ(log_, (Log{"lens BringToTop", "lens Refresh"}));
  EXPECT_FALSE(ws_->shpCircleCenter().Visible());
  EXPECT_EQ(ws_->shpCircle(0).BorderColor(), 0x00FF00u);
  EXPECT_EQ(ws_->shpCircleCenter().FillColor(), 0x007F00u);
  ws_->Form_MouseMove(1, 0, 110, 100);
  EXPECT_FALSE(ws_->shpCircleCenter().Visible());
  ws_->Form_MouseMove(1, 0, 113, 100);
  EXPECT_TRUE(ws_->shpCircleCenter().Visible());
  EXPECT_TRUE(ws_->shpCircle(1).Visible());
  EXPECT_EQ(ws_->shpCircle(0).Left(), 87);
  EXPECT_EQ(ws_->shpCircle(0).Width(), 27);
  EXPECT_EQ(ws_->shpCircle(1).Left(), 92);
  EXPECT_EQ(ws_->shpCircle(1).Width(), 17);
  EXPECT_EQ(ws_->shpCircleCenter().Left(), 99);
  // The compass is drawn over the tools.
  EXPECT_EQ(ws_->Scene().DrawingOrder().back(), &ws_->shpCircleCenter());
  ws_->Form_MouseUp(1, 0, 113, 100);
  EXPECT_FALSE(ws_->shpCircleCenter().Visible());
  EXPECT_FALSE(ws_->shpCircle(0).Visible());
  // A right press hides it and asks nothing else.
  ws_->Form_MouseDown(1, 0, 100, 100);
  ws_->Form_MouseMove(1, 0, 150, 100);
  log_.clear();
  ws_->Form_MouseDown(2, 0, 150, 100);
  EXPECT_FALSE(ws_->shpCircle(0).Visible());
  EXPECT_TRUE(log_.empty());
}

TEST_F(WorksheetTest, ALensAttachedToThePointerComesForwardAfterAToolsRelease) {
  ws_->AddNewControl(kStencilTool);
  log_.clear();
  tools_.back()->ToolEvents::MouseUp.Raise(1, 0, 0, 0);
  lens_.visible = true;
  tools_.back()->ToolEvents::MouseUp.Raise(1, 0, 0, 0);
  lens_.sticked = true;
  tools_.back()->ToolEvents::MouseUp.Raise(1, 0, 0, 0);
  EXPECT_EQ(log_, (Log{"lens BringToTop"}));
}

TEST_F(WorksheetTest, CrossHairFollowsTheClockAndTheModes) {
  ws_->Move(100, 100, 400, 300);
  ws_->setClickable(false);
  frmCrossHair& h = *ws_->HorizontalCrossHair();
  frmCrossHair& v = *ws_->VerticalCrossHair();
  EXPECT_EQ(h.ExStyle(), WS_EX_LAYERED | WS_EX_TRANSPARENT);
  EXPECT_EQ(h.GetLayeredAttributes(), (LayeredAttributes{0xFFFFFFFFu, 84, LWA_ALPHA}));
  EXPECT_FALSE(h.ShowInTaskbar());
  EXPECT_FALSE(h.Visible());  // Template mode: hidden even though switched on

  SetCursorOverride(POINTAPI{250, 150});
  ws_->tmrCrosshair().Fire();
  EXPECT_FALSE(h.Visible());
  ws_->setClickable(true);
  EXPECT_TRUE(h.Visible());
  EXPECT_TRUE(v.Visible());
  ws_->tmrCrosshair().Fire();
  EXPECT_EQ(h.WindowRect(), (RECT{100, 150, 500, 151}));
  EXPECT_EQ(v.WindowRect(), (RECT{250, 100, 251, 400}));

  // Within 20 ms nothing moves; at 20 ms it does.
  SetCursorOverride(POINTAPI{260, 160});
  now_ += 0.01f;
  ws_->tmrCrosshair().Fire();
  EXPECT_EQ(h.Top(), 150);
  now_ += 0.011f;
  ws_->tmrCrosshair().Fire();
  EXPECT_EQ(h.Top(), 160);
  // Past midnight at once.
  SetCursorOverride(POINTAPI{270, 50});
  now_ = 0.001f;
  ws_->tmrCrosshair().Fire();
  EXPECT_EQ(v.Left(), 270);
  EXPECT_FALSE(h.Visible());  // above the worksheet
  EXPECT_TRUE(v.Visible());
  ws_->setCrossHairEnabled(false);
  EXPECT_FALSE(v.Visible());
}

TEST_F(WorksheetTest, OutsideThePointerIsBroadcastAtMostEveryTenthOfASecond) {
  ws_->Move(100, 100, 400, 300);
  ws_->setCrossHairEnabled(false);
  ws_->setClickable(true);
  auto globals = [&] {
    int n = 0;
    for (const auto& line : log_) n += line.rfind("s0 global", 0) == 0;
    return n;
  };
  SetCursorOverride(POINTAPI{50, 60});
  log_.clear();
  ws_->tmrCrosshair().Fire();
  EXPECT_EQ(log_, (Log{"s0 global 0 -50,-40", "m0 global 0 -50,-40"}));
  EXPECT_EQ(tools_[0]->lastSource, ws_->Source());
  now_ += 0.05f;
  ws_->tmrCrosshair().Fire();
  EXPECT_EQ(globals(), 1);
  now_ += 0.06f;
  ws_->tmrCrosshair().Fire();
  EXPECT_EQ(globals(), 2);
  // Inside the worksheet the timer broadcasts nothing.
  SetCursorOverride(POINTAPI{200, 200});
  now_ += 0.2f;
  ws_->tmrCrosshair().Fire();
  EXPECT_EQ(globals(), 2);
  // Without the cross-hair's timer the program's pointer tick passes it on.
  SetCursorOverride(POINTAPI{50, 60});
  now_ += 0.2f;
  ws_->FollowPointer();
  EXPECT_EQ(globals(), 3);
  now_ += 0.05f;
  ws_->FollowPointer();
  EXPECT_EQ(globals(), 3);
  // Not in Template mode either.
  ws_->setClickable(false);
  now_ += 0.2f;
  ws_->tmrCrosshair().Fire();
  ws_->FollowPointer();
  EXPECT_EQ(globals(), 3);
}

TEST_F(WorksheetTest, ADragRedrawsOnlyTheDraggedToolOverACachedLayer) {
  ws_->setClickable(true);
  std::vector<WindowlessControl*> added;
  for (int i = 0; i < 5; ++i) {
    added.push_back(ws_->AddNewControl(kStencilTool));
    Tool(added.back())->gripX = 20.0f * static_cast<float>(i);
    Tool(added.back())->gripY = 30.0f * static_cast<float>(i);
  }
  // The compass, once shown, stays at the front of the drawing order, hidden.
  modAPI::CircleCompass = true;
  ws_->Form_MouseDown(1, 0, 300, 200);
  ws_->Form_MouseMove(1, 0, 350, 200);
  ws_->Form_MouseUp(1, 0, 350, 200);
  ASSERT_EQ(ws_->Scene().DrawingOrder().back(), &ws_->shpCircleCenter());
  Image full;
  ws_->PaintClient(full);
  EXPECT_EQ(ws_->StaticLayerRedraws(), 0);
  // Select (to the front) and drag the middle tool.
  ws_->Scene().MouseDown(1, 0, 45, 65);
  ASSERT_EQ(ws_->Scene().CaptureHolder(), added[2]);
  ws_->Scene().MouseMove(1, 0, 200, 150);
  Image frame;
  ws_->PaintClient(frame);
  ws_->Scene().MouseMove(1, 0, 210, 160);
  ws_->PaintClient(frame);
  EXPECT_EQ(ws_->StaticLayerRedraws(), 1);
  // The cached composition is the same picture as a full paint.
  ws_->Scene().ReleaseCapture();
  Image reference;
  ws_->PaintClient(reference);
  EXPECT_TRUE(frame == reference);
  EXPECT_EQ(frame.Pixel(210, 160), 0x0000FFu);
  // Another tool changing during a drag makes the layer stale.
  ws_->Scene().MouseDown(1, 0, 210, 160);
  ws_->PaintClient(frame);
  const int before = ws_->StaticLayerRedraws();
  Tool(added[0])->gripX = 300;
  added[0]->Refresh();
  ws_->PaintClient(frame);
  EXPECT_EQ(ws_->StaticLayerRedraws(), before + 1);
  EXPECT_EQ(frame.Pixel(305, 5), 0x0000FFu);
  ws_->Scene().ReleaseCapture();
}

TEST_F(WorksheetTest, RefreshGridRedrawsTheGridAndUpdatesTheLens) {
  ws_->setGridStyle(2);
  ws_->setGridLineWidth(2);
  modAPI::GridSizeX = 10;
  modAPI::GridSizeY = 10;
  const int updates = lens_.updates;
  ws_->RefreshGrid();
  EXPECT_EQ(lens_.updates, updates + 1);
  Image frame;
  ws_->PaintClient(frame);
  EXPECT_EQ(frame.Pixel(10, 5), 0x7D7D7Du);
  EXPECT_EQ(frame.Pixel(5, 5), 0xFFFFFFu);
  ws_->setGridEnabled(false);
  ws_->RefreshGrid();
  ws_->PaintClient(frame);
  EXPECT_EQ(frame.Pixel(10, 5), 0xFFFFFFu);
  EXPECT_EQ(lens_.updates, updates + 2);
}

TEST_F(WorksheetTest, AWindowManagersCloseRequestPausesAndKeepsTheWorksheet) {
  log_.clear();
  ws_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(log_, (Log{"SetMode 2"}));
  EXPECT_TRUE(ws_->IsLoaded());
}
