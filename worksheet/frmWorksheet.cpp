#include "worksheet/frmWorksheet.h"

#include <QString>
#include <algorithm>

#include "core/MlStringModule.h"
#include "core/Rounding.h"
#include "core/SettingsOptions.h"
#include "core/modAPI_state.h"
#include "core/modStorage.h"
#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/Input.h"
#include "platform/Monitors.h"
#include "platform/SharedPointer.h"
#include "worksheet/WorksheetPlacement.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/WorksheetStyle.h"
#include "worksheet/MeasureHost.h"
#include "worksheet/WorksheetToolHost.h"
#include "worksheet/ctlMeasure.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmResizer.h"

namespace {

constexpr std::uint32_t kDesignBackColor = 0xFFFFFF;
constexpr std::uint32_t kDesignGridColor = 0x7D7D7D;  // the form's text colour
constexpr std::int32_t kCrossHairIntervalMs = 20;

const WorksheetNeighbours& Up() { return RegisteredWorksheetNeighbours(); }

bool PtInRect(const platform::RECT& r, platform::POINTAPI p) {
  return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom;
}

}  // namespace

// What the tools ask of the worksheet: every tool's calls, and the measurement tools' list.
class frmWorksheet::ToolHosts : public MeasureHost {
 public:
  explicit ToolHosts(frmWorksheet& worksheet) : ws_(worksheet) {}
  const platform::Form* WorksheetWindow() const override { return &ws_; }
  platform::Form* ForegroundWindow() const override { return platform::ForegroundForm(); }
  void SetFocusToSelectedControl() override { ws_.SetFocusToSelectedControl(); }
  void RemoveFocusFromOtherControls(ToolControl& keeper) override {
    ws_.RemoveFocusFromOtherControls(&keeper);
  }
  ToolEventSource WorksheetSource() const override { return ws_.Source(); }
  std::vector<const ctlMeasure*> MeasureTools() const override {
    std::vector<const ctlMeasure*> tools;
    for (const platform::WindowlessControl* c : ws_.Scene().Controls()) {
      if (const auto* m = dynamic_cast<const ctlMeasure*>(c)) tools.push_back(m);
    }
    return tools;
  }

 private:
  frmWorksheet& ws_;
};

namespace {

// Both tools are built on ToolUserControl: the worksheet runs their key and focus handlers alike.
template <typename Tool>
HostedTool HostUserControlTool(std::unique_ptr<Tool> tool) {
  ToolUserControl* raw = tool.get();
  HostedTool host = HostTool(std::move(tool));
  host.keyDown = [raw](std::int16_t& k, std::int16_t& s) { raw->UserControl_KeyDown(k, s); };
  host.gotFocus = [raw] { raw->UserControl_GotFocus(); };
  host.lostFocus = [raw] { raw->UserControl_LostFocus(); };
  return host;
}

}  // namespace

HostedTool frmWorksheet::MakeDefaultTool(std::int32_t kind) {
  if (kind == kStencilTool) {
    auto tool = std::make_unique<ctlRatioGrid>();
    tool->setHost(toolHosts_.get());
    return HostUserControlTool(std::move(tool));
  }
  auto tool = std::make_unique<ctlMeasure>();
  tool->setHost(toolHosts_.get());
  return HostUserControlTool(std::move(tool));
}

std::array<ToolFactory, 2>& frmWorksheet::Factories() {
  static std::array<ToolFactory, 2> factories;
  return factories;
}

void frmWorksheet::SetToolFactory(std::int32_t controlType, ToolFactory factory) {
  if (controlType == kStencilTool || controlType == kMeasureTool)
    Factories()[static_cast<std::size_t>(controlType)] = std::move(factory);
}

frmWorksheet::frmWorksheet() : toolHosts_(std::make_unique<ToolHosts>(*this)) {
  setBorderless(true);
  setShowInTaskbar(false);
  // Its composed picture (which its keyed shape is made from) is the one the window shows.
  setDrawsStraightToWindow(true);
  // It lies where the frame window puts it; the tools rotate and snap with Alt held, which
  // window managers would otherwise take for moving the window.
  setMoveable(false);
  setTakesAltDrags(true);
  setBackColor(kDesignBackColor);
  grid_.color = kDesignGridColor;
  clock_ = [] { return static_cast<float>(platform::Application::SecondsSinceMidnight()); };
  timerSink_ = tmrCrosshair_.Tick.Subscribe([this] { tmrCrosshair_Timer(); });

  // The compass shapes, hidden until a drag shows them.
  shpCircle_[0].setShape(platform::vbShapeCircle);
  shpCircle_[0].setBorderStyle(platform::vbBSSolid);
  shpCircle_[1].setShape(platform::vbShapeCircle);
  shpCircle_[1].setBorderStyle(platform::vbBSDash);
  shpCircleCenter_.setShape(platform::vbShapeRoundedSquare);
  shpCircleCenter_.setBorderStyle(platform::vbBSSolid);
  shpCircleCenter_.setFillStyle(platform::vbFSSolid);
  for (platform::Shape* s : {&shpCircle_[0], &shpCircle_[1], &shpCircleCenter_}) s->setVisible(false);

  sceneChanged_ = Scene().ControlChanged.Subscribe([this](platform::WindowlessControl& c) {
    if (&c != staticLayerExcludes_) InvalidateStaticLayer();
  });
}

frmWorksheet::~frmWorksheet() {
  sceneChanged_.Reset();
  for (std::int32_t kind : {kStencilTool, kMeasureTool}) {
    for (std::int32_t i = arrays_[static_cast<std::size_t>(kind)].UBound(); i >= 0; --i) UnloadTool(kind, i);
  }
}

float frmWorksheet::Now() const { return clock_ ? clock_() : 0.0f; }

// --- load, resize, unload ---

void frmWorksheet::Form_Load() {
  // Never shown in a title bar; named so that a window list tells it from the main window.
  setCaption(platform::Application::Title() + MlStringModule::MlString(264, QStringLiteral(" Worksheet")));
  horizontal_ = std::make_unique<frmCrossHair>();
  vertical_ = std::make_unique<frmCrossHair>();
  horizontal_->setCaption(Caption());
  vertical_->setCaption(Caption());
  horizontal_->Move(0, 0, 1, 1);
  vertical_->Move(0, 0, 1, 1);
  horizontal_->Load();
  vertical_->Load();
  oldWndProc_ = SetWindowProc(&frmWorksheet::WindowProc);

  setTopmost(true);

  // The design-time tools come first in the collection, then the compass shapes.
  for (std::int32_t kind : {kStencilTool, kMeasureTool}) {
    if (HostedTool* host = LoadTool(kind)) host->control->setVisible(false);
  }
  for (platform::Shape* s : {&shpCircle_[0], &shpCircle_[1], &shpCircleCenter_}) Scene().Add(*s);

  // The settings file's current section is "Options" while the worksheet loads.
  INIFile& ini = modStorage::SettingsIni;
  SettingsOptions stored;
  INIFile::Batch reading(ini);  // one read of the file for all these keys
  ReadOption(ini, "CrossHairEnabled", stored);
  setCrossHairEnabled(stored.CrossHairEnabled);
  grid_ = ReadGridSettings(ini, grid_);
  reading.Commit();

  tmrCrosshair_.setInterval(kCrossHairIntervalMs);
  UpdateCrossHairTimer();
}

void frmWorksheet::Form_Resize() {
  const auto w = static_cast<float>(ScaleWidth());
  const auto h = static_cast<float>(ScaleHeight());
  for (const auto& array : arrays_) {
    array.ForEach([&](std::int16_t, HostedTool& host) { host.control->Move(0, 0, w, h); });
  }
  InvalidateStaticLayer();
  if (auto* up = Up().mainWindow) up->setWorksheetMaxSized(maxSized_);
  if (auto* lens = Up().lens) lens->Update();
}

platform::LRESULT frmWorksheet::WindowProc(platform::Form* window, std::uint32_t message,
                                           platform::WPARAM wParam, platform::LPARAM lParam) {
  auto* sheet = dynamic_cast<frmWorksheet*>(window);
  const platform::LRESULT result =
      platform::CallWindowProc(sheet ? sheet->oldWndProc_ : nullptr, window, message, wParam, lParam);
  // Whoever moved the worksheet off its frame window (a window manager's keyboard move,
  // another program), it goes straight back onto the frame's client area.
  if (message == platform::WM_MOVE && sheet && !sheet->maxSized_ && sheet->Visible() &&
      frmResizer::loaded()) {
    frmResizer& frame = frmResizer::instance();
    if (frame.Visible() && frame.WindowState() == platform::vbNormal) frame.PositionWorksheet();
  }
  return result;
}

void frmWorksheet::Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
  // The worksheet has no close box, but a window manager can still ask it to close (Alt+F4):
  // that pauses, as the frame window's close box does, and the worksheet stays.
  if (unloadMode != platform::vbFormControlMenu) return;
  cancel = 1;
  if (auto* up = Up().mainWindow) up->SetMode(AppMode::Pause, false);
}

void frmWorksheet::Form_Unload(std::int16_t& /*cancel*/) {
  SetWindowProc(oldWndProc_);
  oldWndProc_ = nullptr;
  tmrCrosshair_.setEnabled(false);
  if (horizontal_) horizontal_->Unload();
  if (vertical_) vertical_->Unload();
  horizontal_.reset();
  vertical_.reset();
  // A later load starts again from the design-time tools.
  SetFocusTo(nullptr);
  for (std::int32_t kind : {kStencilTool, kMeasureTool}) {
    for (std::int32_t i = arrays_[static_cast<std::size_t>(kind)].UBound(); i >= 0; --i) UnloadTool(kind, i);
  }
  for (platform::Shape* s : {&shpCircle_[0], &shpCircle_[1], &shpCircleCenter_}) Scene().Remove(*s);
  compass_ = CircleCompass();
  maxSized_ = false;
  clickable_ = false;
}

// --- modes ---

void frmWorksheet::ApplyWindowStyle() {
  const WorksheetWindowStyle style = WindowStyleFor(clickable_, alpha_, clickAlpha_, BackColor());
  setExStyle(style.exStyle);
  SetLayeredAttributes(style.colorKey, style.alpha, style.flags);
}

void frmWorksheet::setClickable(bool New_Clickable) {
  clickable_ = New_Clickable;
  ApplyWindowStyle();
  ForEachTool([&](HostedTool& host) { host.tool->setEditMode(clickable_); });
  UpdateCrossHairVisibility();
}

void frmWorksheet::setAlpha(std::int32_t New_Value) {
  alpha_ = New_Value;
  ApplyWindowStyle();
}

void frmWorksheet::setClickAlpha(std::int32_t New_Value) {
  clickAlpha_ = New_Value;
  ApplyWindowStyle();
}

void frmWorksheet::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  const Shortcut shortcut = ShortcutFor(KeyCode, Shift, clickable_);
  MainWindowServices* up = Up().mainWindow;
  switch (shortcut.action) {
    case ShortcutAction::None: return;
    case ShortcutAction::ContextMenu: ShowContextMenu(); break;
    case ShortcutAction::Help:
      if (up) up->ShowHelp();
      break;
    case ShortcutAction::Options:
      if (up) up->ShowOptions(1);
      break;
    case ShortcutAction::SetMode:
      if (up) up->SetMode(shortcut.mode, shortcut.minimize);
      break;
  }
  if (shortcut.swallow) KeyCode = 0;
}

void frmWorksheet::Form_KeyDown(std::int16_t& keyCode, std::int16_t& shift) {
  // Key preview: the worksheet sees the key before the tool that has the focus.
  KeyDown(keyCode, shift);
  if (keyCode == 0 || !focused_) return;
  if (HostedTool* host = Find(focused_); host && host->keyDown) host->keyDown(keyCode, shift);
}

void frmWorksheet::ShowContextMenu() {
  // The check marks read the other way round from what one might expect: "Normal, resizable
  // window" is checked while the worksheet is maximised. The menu has always shown them so.
  if (auto* menu = Up().menu) menu->ShowWorksheetMenu(maxSized_, !maxSized_, platform::GetCursorPos());
}

// --- tools ---

HostedTool* frmWorksheet::LoadTool(std::int32_t kind) {
  if (kind != kStencilTool && kind != kMeasureTool) return nullptr;
  const ToolFactory& factory = Factories()[static_cast<std::size_t>(kind)];
  auto& array = arrays_[static_cast<std::size_t>(kind)];
  const auto index = array.NextIndex();
  if (!index) return nullptr;
  // The program's own tools unless a factory was set (tests host tools of their own).
  auto host = std::make_unique<HostedTool>(factory ? factory() : MakeDefaultTool(kind));
  if (!host->control || !host->tool || !host->events) return nullptr;
  HostedTool* raw = host.get();
  if (!array.Load(*index, std::move(host))) return nullptr;
  Scene().Add(*raw->control);
  Sink(*raw);
  return raw;
}

void frmWorksheet::Sink(HostedTool& host) {
  platform::WindowlessControl* control = host.control.get();
  host.onMove = host.events->MouseMove.Subscribe(
      [this](std::int16_t b, std::int16_t s, float x, float y, ToolEventSource source) {
        BroadcastGlobalMouseMove(b, s, x, y, source);
      });
  // A press on a tool's grip gives it the keyboard focus, as a click on a control does, and
  // selects it.
  host.onDown = host.events->MouseDown.Subscribe(
      [this, control](std::int16_t, std::int16_t, float, float) {
        SetFocusTo(control);
        SelectControl(control);
      });
  host.onUp = host.events->MouseUp.Subscribe(
      [this](std::int16_t, std::int16_t, float, float) { BringLensToFront(); });
}

platform::WindowlessControl* frmWorksheet::AddNewControl(std::int32_t ControlType) {
  HostedTool* host = LoadTool(ControlType);
  if (!host) return nullptr;
  host->control->Move(0, 0, static_cast<float>(ScaleWidth()), static_cast<float>(ScaleHeight()));
  host->control->setVisible(true);
  host->tool->setEditMode(clickable_);
  return host->control.get();
}

void frmWorksheet::UnloadTool(std::int32_t kind, std::int32_t index) {
  auto& array = arrays_[static_cast<std::size_t>(kind)];
  HostedTool* host = array[index];
  if (!host) return;
  if (focused_ == host->control.get()) focused_ = nullptr;
  if (staticLayerExcludes_ == host->control.get()) staticLayerExcludes_ = nullptr;
  host->onMove.Reset();
  host->onDown.Reset();
  host->onUp.Reset();
  Scene().Remove(*host->control);
  array.Unload(index);
  InvalidateStaticLayer();
}

void frmWorksheet::RemoveControl(platform::WindowlessControl* DelCon) {
  for (std::int32_t kind : {kStencilTool, kMeasureTool}) {
    auto& array = arrays_[static_cast<std::size_t>(kind)];
    for (std::int32_t i = 0; i <= array.UBound(); ++i) {
      HostedTool* host = array[i];
      if (!host || host->control.get() != DelCon) continue;
      if (i == 0) host->control->setVisible(false);
      else UnloadTool(kind, i);
      return;
    }
  }
}

platform::WindowlessControl* frmWorksheet::GetFirstControl(std::int32_t ControlType) const {
  if (ControlType != kStencilTool && ControlType != kMeasureTool) return nullptr;
  HostedTool* host = arrays_[static_cast<std::size_t>(ControlType)][0];
  return host ? host->control.get() : nullptr;
}

HostedTool* frmWorksheet::Find(const platform::WindowlessControl* control) {
  if (!control) return nullptr;
  for (auto& array : arrays_) {
    for (std::int32_t i = 0; i <= array.UBound(); ++i) {
      if (HostedTool* host = array[i]; host && host->control.get() == control) return host;
    }
  }
  return nullptr;
}

template <typename Fn>
void frmWorksheet::ForEachTool(Fn&& fn) {
  // The collection order: the order the controls came onto the worksheet.
  const std::vector<platform::WindowlessControl*> controls = Scene().Controls();
  for (platform::WindowlessControl* control : controls) {
    if (HostedTool* host = Find(control)) fn(*host);
  }
}

void frmWorksheet::GetControlPosition(const platform::WindowlessControl* ctl,
                                      platform::POINTAPI& pos) const {
  for (const platform::WindowlessControl* c : const_cast<frmWorksheet*>(this)->Scene().Controls()) {
    if (c == ctl) {
      pos = platform::POINTAPI{vb::CLng(c->Left()), vb::CLng(c->Top())};
      return;
    }
  }
  pos = platform::POINTAPI{0, 0};
}

// --- selection and focus ---

void frmWorksheet::SelectControl(const platform::WindowlessControl* SelCon) {
  ForEachTool([&](HostedTool& host) {
    if (host.control.get() == SelCon) {
      host.tool->setSelected(true);
      host.control->ZOrder(platform::vbBringToFront);
    } else {
      host.tool->setSelected(false);
    }
  });
}

void frmWorksheet::SetFocusTo(platform::WindowlessControl* control) {
  if (focused_ == control) return;
  HostedTool* previous = Find(focused_);
  focused_ = control;
  if (previous && previous->lostFocus) previous->lostFocus();
  if (HostedTool* next = Find(control); next && next->gotFocus) next->gotFocus();
}

void frmWorksheet::SetFocusToSelectedControl() {
  ForEachTool([&](HostedTool& host) {
    if (host.tool->Selected() && host.control->Visible()) SetFocusTo(host.control.get());
  });
}

void frmWorksheet::RemoveFocusFromOtherControls(const ToolControl* FocusCon) {
  ForEachTool([&](HostedTool& host) {
    if (host.tool != FocusCon) host.tool->LoseFocus();
  });
}

// --- pointer routing, compass ---

void frmWorksheet::BroadcastGlobalMouseMove(std::int16_t Button, std::int16_t Shift, float X,
                                            float Y, ToolEventSource Source) {
  ForEachTool([&](HostedTool& host) { host.tool->GlobalMouseMove(Button, Shift, X, Y, Source); });
  UpdateCrossHair();
}

void frmWorksheet::BringLensToFront() {
  MagnifierServices* lens = Up().lens;
  if (lens && lens->Visible() && lens->Sticked()) lens->BringToTop();
}

void frmWorksheet::ShowCircleCompass(bool visible) {
  for (platform::Shape* s : {&shpCircle_[0], &shpCircle_[1], &shpCircleCenter_}) {
    s->setVisible(visible);
    if (visible) s->ZOrder(platform::vbBringToFront);
  }
}

void frmWorksheet::ApplyCompass(bool wasVisible) {
  const CircleCompass::View& view = compass_.Current();
  auto place = [](platform::Shape& s, const CircleCompass::Box& box) {
    const auto size = static_cast<float>(box.size);
    s.Move(static_cast<float>(box.left), static_cast<float>(box.top), size, size);
  };
  for (platform::Shape* s : {&shpCircle_[0], &shpCircle_[1], &shpCircleCenter_})
    s->setBorderColor(view.colors.border);
  shpCircleCenter_.setFillColor(view.colors.fill);
  place(shpCircleCenter_, view.centre);
  if (view.visible) {
    place(shpCircle_[0], view.outer);
    place(shpCircle_[1], view.inner);
  }
  if (view.visible != wasVisible) ShowCircleCompass(view.visible);
}

void frmWorksheet::Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  (void)shift;
  const bool wasVisible = compass_.Current().visible;
  if (button != platform::vbLeftButton) {
    compass_.Press(button, x, y, modAPI::CircleCompass, BackColor());
    ApplyCompass(wasVisible);
    return;
  }
  // Whatever lies above the worksheet stays above it when the background is pressed.
  if (MagnifierServices* lens = Up().lens; lens && lens->Visible()) {
    lens->BringToTop();
    lens->Refresh();
  } else if (crossHairEnabled_ && horizontal_) {
    horizontal_->RaiseWithoutActivation();
  } else {
    RaiseWithoutActivation();
  }
  compass_.Press(button, x, y, modAPI::CircleCompass, BackColor());
  ApplyCompass(wasVisible);
}

void frmWorksheet::Form_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
  BroadcastGlobalMouseMove(button, shift, x, y, Source());
  const bool wasVisible = compass_.Current().visible;
  compass_.Drag(button, x, y, modAPI::CircleCompass);
  ApplyCompass(wasVisible);
}

void frmWorksheet::Form_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
  (void)shift;
  (void)x;
  (void)y;
  const bool wasVisible = compass_.Current().visible;
  compass_.Release();
  ApplyCompass(wasVisible);
  if (MainWindowServices* up = Up().mainWindow;
      up && up->MainWindowShown() && PtInRect(up->MainWindowRect(), platform::GetCursorPos())) {
    up->BringMainWindowForward();
  }
  if (button == platform::vbRightButton) ShowContextMenu();
}

// --- grid and painting ---

GridSettings frmWorksheet::CurrentGrid() const {
  GridSettings grid = grid_;
  grid.sizeX = modAPI::GridSizeX;
  grid.sizeY = modAPI::GridSizeY;
  grid.offsetX = modAPI::GridOffsetX;
  grid.offsetY = modAPI::GridOffsetY;
  return grid;
}

void frmWorksheet::RefreshGrid() {
  gridLayer_.Invalidate();
  InvalidateStaticLayer();
  Refresh();
  if (auto* lens = Up().lens) lens->Update();
}

platform::WindowlessControl* frmWorksheet::DraggedTool() const {
  platform::WindowlessControl* holder = const_cast<frmWorksheet*>(this)->Scene().CaptureHolder();
  if (!holder) return nullptr;
  const auto& order = const_cast<frmWorksheet*>(this)->Scene().DrawingOrder();
  // Only a tool in front of everything visible can be drawn last over a layer of the others.
  auto front = order.rbegin();
  while (front != order.rend() && !(*front)->Visible()) ++front;
  if (front == order.rend() || *front != holder) return nullptr;
  return const_cast<frmWorksheet*>(this)->Find(holder) ? holder : nullptr;
}

namespace {

// Copies the part inside `dirty` of `layer` into `frame` (the whole layer when the sizes differ).
void CopyDirty(platform::Image& frame, const platform::Image& layer, const platform::RECT& dirty) {
  if (frame.Width() != layer.Width() || frame.Height() != layer.Height()) {
    frame = layer;
    return;
  }
  platform::DeviceContext copy(frame);
  copy.BitBlt(dirty.Left, dirty.Top, dirty.Right - dirty.Left, dirty.Bottom - dirty.Top, layer,
              dirty.Left, dirty.Top, platform::SRCCOPY);
}

// The layer under the tools inside `dirty` of a `width` x `height` frame: the grid's picture,
// or the back colour where the grid draws nothing.
void PaintBase(platform::Image& frame, const platform::Image* grid, std::int32_t width,
               std::int32_t height, std::uint32_t backColor, const platform::RECT& dirty) {
  if (grid) {
    CopyDirty(frame, *grid, dirty);
    return;
  }
  if (frame.Width() != width || frame.Height() != height) {
    frame = platform::Image(width, height, backColor);
    return;
  }
  platform::DeviceContext fill(frame);
  fill.FillRect(dirty, backColor);
}

bool Covers(const platform::RECT& outer, const platform::RECT& inner) {
  return platform::IsEmptyRect(inner) ||
         (outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
          outer.Bottom >= inner.Bottom);
}

}  // namespace

void frmWorksheet::PaintClient(platform::Image& frame, const platform::RECT& dirty) {
  using namespace platform;
  const std::int32_t w = std::max(ScaleWidth(), 0), h = std::max(ScaleHeight(), 0);
  const std::int32_t redraws = gridLayer_.Redraws();
  const Image* grid = gridLayer_.Layer(w, h, BackColor(), CurrentGrid());
  if (gridLayer_.Redraws() != redraws) InvalidateStaticLayer();

  WindowlessControl* dragged = DraggedTool();
  if (!dragged) {
    // No drag: everything from the grid up.
    staticLayerExcludes_ = nullptr;
    draggedDrawnBy_ = nullptr;
    PaintBase(frame, grid, w, h, BackColor(), dirty);
    DeviceContext dc(frame);
    dc.IntersectClip(dirty);
    Scene().Paint(dc);
    return;
  }
  // While a tool is dragged the others do not change: they are drawn once into a layer, and
  // each paint copies it and draws the dragged tool over it.
  if (!staticLayerValid_ || staticLayerExcludes_ != dragged) {
    PaintBase(staticLayer_, grid, w, h, BackColor(), RECT{0, 0, w, h});
    DeviceContext dc(staticLayer_);
    const std::vector<WindowlessControl*> order = Scene().DrawingOrder();
    for (WindowlessControl* c : order) {
      if (c == dragged || !c->Visible()) continue;
      StateSaver keep(dc);
      c->Draw(dc);
    }
    staticLayerExcludes_ = dragged;
    staticLayerValid_ = true;
    draggedDrawnBy_ = nullptr;
    ++staticLayerRedraws_;
  }
  CopyDirty(frame, staticLayer_, dirty);
  DeviceContext dc(frame);
  dc.IntersectClip(dirty);
  const RECT drawn = dragged->Visible() ? dragged->DrawnBounds() : RECT{};
  if (dragged->Visible()) dragged->Draw(dc);
  // Where the frame may now differ from the layer: what this paint drew, and whatever of an
  // earlier drawing lay outside `dirty`. Only a paint of all of it starts the record.
  if (Covers(dirty, ClientRect())) {
    draggedDrawn_ = drawn;
    draggedDrawnBy_ = dragged;
  } else if (draggedDrawnBy_ == dragged) {
    draggedDrawn_ = Covers(dirty, draggedDrawn_) ? drawn : UnionRects(draggedDrawn_, drawn);
  }
}

platform::RECT frmWorksheet::SceneRepaintArea() {
  using namespace platform;
  const WindowlessControl* dragged = DraggedTool();
  // Anything else changed, or the layer is not made yet: all of it.
  if (!dragged || !staticLayerValid_ || staticLayerExcludes_ != dragged || draggedDrawnBy_ != dragged)
    return ClientRect();
  const RECT now = dragged->Visible() ? dragged->DrawnBounds() : RECT{};
  return IntersectRects(UnionRects(draggedDrawn_, now), ClientRect());
}

// --- placement ---

void frmWorksheet::setMaxSized(bool NewMaxSized) {
  maxSized_ = NewMaxSized;
  if (!Visible()) ShowWithoutActivation(frmResizer::loaded() ? &frmResizer::instance() : nullptr);
  if (!NewMaxSized) {
    setWindowState(platform::vbNormal);
    return;
  }
  // Maximised over the monitor it lies on; on the primary monitor restored to its work area.
  const MaxSizedPlacement target = MaxSizedPlacementOn(platform::MonitorOfForm(*this));
  setWindowState(platform::vbNormal);
  const platform::RECT& r = target.rect;
  Move(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// --- cross-hair ---

void frmWorksheet::setCrossHairEnabled(bool v) {
  crossHairEnabled_ = v;
  UpdateCrossHairVisibility();
}

void frmWorksheet::UpdateCrossHairTimer() {
  // Only the shown cross-hair needs every tick; without it, the pointer outside the sheet is
  // passed on from the main window's hover tick (FollowPointer), and a hidden worksheet or a
  // mode without grips has nothing to do at all.
  tmrCrosshair_.setEnabled(IsLoaded() && crossHairEnabled_ && clickable_);
}

void frmWorksheet::UpdateCrossHairVisibility() {
  UpdateCrossHairTimer();
  if (!horizontal_ || !vertical_) return;
  if (crossHairEnabled_ && clickable_) {
    horizontal_->ShowWithoutActivation(this);
    vertical_->ShowWithoutActivation(this);
  } else {
    horizontal_->Hide();
    vertical_->Hide();
  }
}

void frmWorksheet::UpdateCrossHair() {
  if (!crossHairEnabled_ || !clickable_ || !horizontal_ || !vertical_) return;
  if (!CrossHairMoveDue(Now(), lastCrossHairMove_, tmrCrosshair_.Interval())) return;
  const CrossHairLines lines = CrossHairLinesAt(platform::SharedPointer().position, WindowRect());
  horizontal_->Place(lines.horizontal);
  vertical_->Place(lines.vertical);
  lastCrossHairMove_ = Now();
}

void frmWorksheet::tmrCrosshair_Timer() {
  UpdateCrossHair();
  BroadcastOutside();
}

void frmWorksheet::FollowPointer() {
  if (!tmrCrosshair_.Enabled()) BroadcastOutside();
}

void frmWorksheet::BroadcastOutside() {
  if (!clickable_ || !OutsideBroadcastDue(Now(), lastGlobalBroadcast_)) return;
  const platform::POINTAPI p = platform::SharedPointer().position;
  const platform::RECT r = WindowRect();
  if (!PtInRect(r, p)) {
    BroadcastGlobalMouseMove(0, 0, static_cast<float>(p.x - r.Left),
                             static_cast<float>(p.y - r.Top), Source());
  }
  lastGlobalBroadcast_ = Now();
}
