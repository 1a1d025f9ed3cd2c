#include "worksheet/ctlRatioGrid.h"

#include <algorithm>
#include <cmath>

#include "core/modAPI_colors.h"
#include "core/modAPI_format.h"
#include "core/modAPI_layout.h"
#include "core/modAPI_state.h"
#include "platform/UserControl.h"
#include "worksheet/PatternCatalogue.h"
#include "worksheet/WorksheetToolHost.h"

using modAPI::DoublePoint;
using modAPI::DoubleRect;
using modAPI::Pi;
using modAPI::TwoPi;

namespace {

constexpr std::uint32_t Rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
  return static_cast<std::uint32_t>(modAPI::RGB(r, g, b));
}

// Grip looks: (shape, size, back colour, fill colour). The fill colour is never filled in;
// it is the grip's outline while the tool is selected.
constexpr std::uint32_t GripDesignBorder = Rgb(200, 200, 200);
constexpr std::uint32_t GripUnselectedBorder = Rgb(191, 191, 191);
constexpr std::uint32_t GripFocusBorder = 0;
constexpr float GripSize = 9;
constexpr float MoveGripSize = 13;

const QString HelperTag = QStringLiteral("x");
const QString ArrowTag = QStringLiteral("arrow");

void MakeGrip(platform::Shape& grip, std::int16_t shape, float size, std::uint32_t back,
              std::uint32_t fill) {
  grip.setShape(shape);
  grip.Move(0, 0, size, size);
  grip.setBackStyle(platform::vbOpaque);
  grip.setBackColor(back);
  grip.setFillColor(fill);
  grip.setBorderColor(GripDesignBorder);
  grip.setBorderWidth(1);
}

// The step of ModifyAngle; the fixed steps are written as the program has always had them.
double StepOf(AngleStep mode) {
  switch (mode) {
    case AngleStep::Degree:
      return Pi / 180;
    case AngleStep::TenthDegree:
      return Pi / 180 / 10;
    case AngleStep::Snap9Degrees:
      return 0.1570796326794895;
    case AngleStep::Snap11_25Degrees:
      return 0.19634954084936188;
  }
  return 0;
}

}  // namespace

ctlRatioGrid::ctlRatioGrid() : HistoryState_(HistoryUpperBound + 1) {
  BuildControls();
  actionTick_ = tmrAction_.Tick.Subscribe([this] { tmrAction_Timer(); });
  storeSub_ = History.StoreToHistory.Subscribe([this](std::int32_t i) { History_StoreToHistory(i); });
  loadSub_ = History.LoadFromHistory.Subscribe([this](std::int32_t i) { History_LoadFromHistory(i); });
  compareSub_ = History.CompareWithHistory.Subscribe(
      [this](std::int32_t i, bool& different) { History_CompareWithHistory(i, different); });

  SetDefaultProperties();
  History.Initialize(HistoryUpperBound);
  PositionAll();
  // Stored as selected and then deselected, so that the grips take their unselected look.
  Selected_ = true;
  setSelected(false);
  setEditMode(true);
}

ctlRatioGrid::~ctlRatioGrid() = default;

void ctlRatioGrid::BuildControls() {
  tmrAction_.setEnabled(false);
  tmrAction_.setInterval(50);

  lblInfo_.setVisible(false);
  lblInfo_.setForeColor(0);
  lblInfo_.setBackColor(modAPI::RGB(255, 230, 0));
  for (platform::ImageBox* img : {&imgMouse_, &imgMouseLeftDown_}) {
    img->Move(0, 0, 34, 44);
    img->setVisible(false);
  }
  LoadMousePictures();
  for (platform::Line& l : lineAction_) {
    l.setTag(ArrowTag);
    l.setBorderWidth(3);
    l.setVisible(false);
  }
  for (platform::Line& l : lineHelper_) {
    l.setTag(HelperTag);
    l.setVisible(false);
  }
  shpCircle_.setTag(HelperTag);
  shpCircle_.setShape(platform::vbShapeCircle);
  shpCircle_.setBackStyle(platform::vbTransparent);
  shpCircle_.setBorderColor(Rgb(0, 192, 192));
  shpCircle_.setVisible(false);

  for (platform::Shape& g : shpRotateGrip_)
    MakeGrip(g, platform::vbShapeOval, GripSize, Rgb(192, 255, 255), Rgb(0, 192, 192));
  for (platform::Shape& g : shpSizeGrip_)
    MakeGrip(g, platform::vbShapeRectangle, GripSize, Rgb(255, 255, 128), Rgb(221, 221, 0));
  MakeGrip(shpSizeGrip_[1], platform::vbShapeRectangle, GripSize, Rgb(255, 192, 192),
           Rgb(255, 128, 128));
  for (platform::Shape& g : shpSizeCornerGrip_)
    MakeGrip(g, platform::vbShapeRectangle, GripSize, Rgb(192, 255, 192), Rgb(0, 225, 0));
  MakeGrip(shpMoveGrip_, platform::vbShapeRoundedRectangle, MoveGripSize, Rgb(255, 224, 192),
           Rgb(255, 128, 0));

  // The collection order every loop over the controls meets them in (ties of the grip hit
  // test depend on it).
  platform::WindowlessContainer& c = Children();
  c.Add(lblInfo_);
  c.Add(imgMouse_);
  c.Add(imgMouseLeftDown_);
  for (int i = 2; i >= 0; --i) c.Add(lineAction_[static_cast<std::size_t>(i)]);
  for (int i = 3; i >= 0; --i) c.Add(shpRotateGrip_[static_cast<std::size_t>(i)]);
  for (int i = 3; i >= 1; --i) c.Add(shpSizeGrip_[static_cast<std::size_t>(i)]);
  for (int i = 3; i >= 1; --i) c.Add(shpSizeCornerGrip_[static_cast<std::size_t>(i)]);
  c.Add(shpMoveGrip_);
  c.Add(shpSizeCornerGrip_[0]);
  c.Add(shpSizeGrip_[0]);
  for (int i = 2; i >= 0; --i) c.Add(lineHelper_[static_cast<std::size_t>(i)]);
  c.Add(shpCircle_);

  std::size_t n = 0;
  for (platform::WindowlessControl* control : c.Controls()) {
    if (!IsGrip(control)) continue;
    auto* grip = static_cast<platform::Shape*>(control);
    grips_.at(n) = grip;
    for (const GripKind kind : {GripKind::Move, GripKind::Rotate, GripKind::Side, GripKind::Corner})
      for (std::int32_t i = 0; i < (kind == GripKind::Move ? 1 : GripsPerKind); ++i)
        if (&Grip(kind, i) == grip) gripIds_.at(n) = StencilGrip{kind, i};
    ++n;
  }
}

StencilGrip ctlRatioGrid::GripOf(const platform::Shape* grip) const {
  for (std::size_t i = 0; i < grips_.size(); ++i)
    if (grips_[i] == grip) return gripIds_[i];
  return StencilGrip{};
}

std::optional<StencilGrip> ctlRatioGrid::CapturedGrip() const {
  if (!CapturedGrip_) return std::nullopt;
  return GripOf(CapturedGrip_);
}

platform::Shape& ctlRatioGrid::Grip(GripKind kind, std::int32_t index) {
  const auto i = static_cast<std::size_t>(index & 3);
  switch (kind) {
    case GripKind::Move:
      return shpMoveGrip_;
    case GripKind::Rotate:
      return shpRotateGrip_[i];
    case GripKind::Side:
      return shpSizeGrip_[i];
    case GripKind::Corner:
      return shpSizeCornerGrip_[i];
  }
  return shpMoveGrip_;
}

const platform::Shape& ctlRatioGrid::Grip(GripKind kind, std::int32_t index) const {
  return const_cast<ctlRatioGrid*>(this)->Grip(kind, index);
}

bool ctlRatioGrid::IsGrip(const platform::WindowlessControl* control) const {
  const auto* shape = dynamic_cast<const platform::Shape*>(control);
  return shape && shape->Tag().isEmpty();
}

// --- properties ---

void ctlRatioGrid::SetDefaultProperties() {
  RotationAngle_ = 0;
  Patterns_ = PatternSlots{};
  Patterns_[0].Pattern = modAPI::PatternIndexFromId(PatternTable::DefaultPatternId);
  Refresh();
}

void ctlRatioGrid::setColor(std::uint32_t NewColor) {
  Color_ = NewColor;
  Refresh();
}

void ctlRatioGrid::setLineWidth(std::int32_t NewLineWidth) {
  LineWidth_ = std::clamp(NewLineWidth, LineStyleDotted, MaxLineStyleIndex);
  Refresh();
}

bool ctlRatioGrid::setPatternList(const PatternSlots& NewPatterns) {
  for (const PatternSetting& s : NewPatterns)
    if (!IsUsableAngle(s.PreRotation)) return false;
  for (std::size_t i = 0; i < Patterns_.size(); ++i) {
    Patterns_[i].CopyFrom(NewPatterns[i]);
    if (Patterns_[i].Pattern < 0) Patterns_[i].Pattern = -1;
  }
  Refresh();
  return true;
}

bool ctlRatioGrid::setRotationAngle(double NewAngle) {
  if (!IsUsableAngle(NewAngle)) return false;
  RotationAngle_ = NewAngle;
  PositionAll();
  return true;
}

bool ctlRatioGrid::setRectBound(const DoubleRect& NewBound) {
  if (!IsUsableRect(NewBound)) return false;
  RectBound_ = NewBound;
  PositionAll();
  return true;
}

double ctlRatioGrid::PixelWidth() const {
  return modAPI::RectWidth(RectBound_) + 1;
}

double ctlRatioGrid::PixelHeight() const {
  return modAPI::RectHeight(RectBound_) + 1;
}

double ctlRatioGrid::PixelRatio(bool ReciprocalIfLargerThan1) const {
  DoubleRect pixels = RectBound_;
  pixels.Right += 1;
  pixels.Bottom += 1;
  return modAPI::RectRatio(pixels, ReciprocalIfLargerThan1);
}

double ctlRatioGrid::PixelRatioReciprocal() const {
  const double ratio = PixelRatio(false);
  return ratio == 0 ? modAPI::Infinite : 1 / ratio;
}

// --- placement ---

void ctlRatioGrid::PositionAll() {
  CalculateCorners();
  PositionGrips();
  // The patterns follow every change of place, size or angle, whatever the mode.
  Refresh();
}

void ctlRatioGrid::CalculateCorners() {
  Corner_ = ::CalculateCorners(RectBound_, RotationAngle_);
}

void ctlRatioGrid::ModifyAngle(bool Clockwise, AngleStep Mode) {
  double s = StepOf(Mode);
  if (Clockwise) s = -s;
  double a = RotationAngle_ + s;
  if (Mode == AngleStep::Snap9Degrees || Mode == AngleStep::Snap11_25Degrees)
    a = modAPI::RoundDecimals(a / s, 0) * s;
  if (a < 0) {
    a = a + TwoPi;
  } else if (a > TwoPi) {
    a = a - TwoPi;
  }
  if (modAPI::EqualSignificant(a, TwoPi, 4)) a = 0;
  RotationAngle_ = a;
  PositionAll();
}

void ctlRatioGrid::CenterToScreen(bool ConfineToGrid, double Offset, bool FullSize,
                                  bool DefaultSize) {
  const double w = ScaleWidth(), h = ScaleHeight();
  if (DefaultSize) {
    // A slot 0 without a pattern (a file naming an unknown one) sizes like the section
    // patterns instead of dividing by a missing entry's ratio.
    const modAPI::PatternDef* e = PatternTable::Entry(Patterns_[0].Pattern);
    double ratio = e ? e->Ratio : modAPI::SectionRatio;
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
    const double height = (1 - modAPI::SectionRatio) * h;
    RectBound_ = DoubleRect{0, 0, height / ratio - 1, height - 1};
  }
  if (FullSize) {
    RectBound_ = DoubleRect{0, 0, w - 1, h - 1};
  } else {
    if (!std::isfinite(Offset)) Offset = 0;
    DoublePoint c{vb::Int(w / 2) + Offset, vb::Int(h / 2) + Offset};
    if (ConfineToGrid) modAPI::SnapToGrid(c.X, c.Y);
    modAPI::CenterRect(RectBound_, c);
  }
  PositionAll();
}

// --- ToolControl ---

void ctlRatioGrid::setSelected(bool NewValue) {
  if (NewValue == Selected_) return;
  Selected_ = NewValue;
  UpdateGripColors();
  Change.Raise();
}

void ctlRatioGrid::setEditMode(bool NewValue) {
  EditMode_ = NewValue;
  for (platform::WindowlessControl* control : Children().Controls()) {
    if (IsGrip(control)) {
      control->setVisible(NewValue);
    } else if (dynamic_cast<platform::Shape*>(control) || dynamic_cast<platform::Line*>(control) ||
               dynamic_cast<ctlLabel*>(control)) {
      // Guide lines, the circle, the read-out and the demonstration arrow show only while
      // something is being edited; leaving Edit mode takes them away.
      if (!NewValue) control->setVisible(false);
    }
  }
  Change.Raise();
}

void ctlRatioGrid::LoseFocus() {
  UserControl_LostFocus();
}

void ctlRatioGrid::UpdateGripColors() {
  for (platform::WindowlessControl* control : Children().Controls()) {
    if (!IsGrip(control)) continue;
    auto* grip = static_cast<platform::Shape*>(control);
    grip->setBorderColor(HasFocus_    ? GripFocusBorder
                         : !Selected_ ? GripUnselectedBorder
                                      : grip->FillColor());
  }
}

// --- keys and focus ---

void ctlRatioGrid::UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  const bool ctrl = (Shift & platform::vbCtrlMask) != 0;
  switch (KeyCode) {
    case platform::vbKeyLeft:
    case platform::vbKeyUp:
    case platform::vbKeyRight:
    case platform::vbKeyDown: {
      const bool horizontal = KeyCode == platform::vbKeyLeft || KeyCode == platform::vbKeyRight;
      const std::int32_t grid = horizontal ? modAPI::GridSizeX : modAPI::GridSizeY;
      const double step = ctrl ? grid : 1.0;
      DoublePoint c = modAPI::RectCenter(RectBound_);
      if (KeyCode == platform::vbKeyLeft) c.X -= step;
      if (KeyCode == platform::vbKeyRight) c.X += step;
      if (KeyCode == platform::vbKeyUp) c.Y -= step;
      if (KeyCode == platform::vbKeyDown) c.Y += step;
      if (ctrl) modAPI::SnapToGrid(c.X, c.Y);
      modAPI::CenterRect(RectBound_, c);
      PositionAll();
      Change.Raise();
      break;
    }
    case platform::vbKeyHome:
      CenterToScreen(Shift >= 1, 0, false, false);
      Change.Raise();
      break;
    case platform::vbKeyPageUp:
    case platform::vbKeyPageDown: {
      // Ctrl before Shift before Alt when several are held.
      const AngleStep mode = ctrl                              ? AngleStep::Snap9Degrees
                             : (Shift & platform::vbShiftMask) ? AngleStep::Snap11_25Degrees
                             : (Shift & platform::vbAltMask)   ? AngleStep::TenthDegree
                                                               : AngleStep::Degree;
      ModifyAngle(KeyCode == platform::vbKeyPageDown, mode);
      Change.Raise();
      break;
    }
    case platform::vbKeyEnd:
    case platform::vbKeyDelete:
      // Back to the default place and removing the tool are the panel's business.
      KeyDownFiltered.Raise(KeyCode, Shift);
      break;
    default:
      break;
  }
}

void ctlRatioGrid::UserControl_GotFocus() {
  HasFocus_ = true;
  UpdateGripColors();
  if (host_) {
    if (host_->WorksheetWindow() == modAPI::LastForegroundWindow) {
      // The worksheet was already in front: the focus came from a click, select this tool.
      MouseDown.Raise(0, 0, 0, 0);
    } else {
      host_->SetFocusToSelectedControl();
      modAPI::LastForegroundWindow = host_->ForegroundWindow();
    }
  }
  SkipMouseMove_ = true;
  if (host_) host_->RemoveFocusFromOtherControls(*this);
}

void ctlRatioGrid::UserControl_LostFocus() {
  HasFocus_ = false;
  UpdateGripColors();
}

bool ctlRatioGrid::HitTest(float x, float y) const {
  for (const platform::WindowlessControl* control : Children().Controls()) {
    if (IsGrip(control) &&
        modAPI::HitTestShape(*static_cast<const platform::Shape*>(control), x, y))
      return true;
  }
  return false;
}

void ctlRatioGrid::Resized() {
  const double w = ScaleWidth(), h = ScaleHeight();
  DiagonalLength_ = std::sqrt(w * w + h * h);
}

// --- undo snapshots ---

void ctlRatioGrid::History_StoreToHistory(std::int32_t Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= HistoryState_.size()) return;
  RatioGridSnapshot& s = HistoryState_[static_cast<std::size_t>(Index)];
  s.RotationAngle = RotationAngle_;
  s.Bound = RectBound_;
  for (std::size_t i = 0; i < Patterns_.size(); ++i) s.Patterns[i].CopyFrom(Patterns_[i]);
  PositionAll();
}

void ctlRatioGrid::History_LoadFromHistory(std::int32_t Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= HistoryState_.size()) return;
  const RatioGridSnapshot& s = HistoryState_[static_cast<std::size_t>(Index)];
  RotationAngle_ = s.RotationAngle;
  RectBound_ = s.Bound;
  for (std::size_t i = 0; i < Patterns_.size(); ++i) Patterns_[i].CopyFrom(s.Patterns[i]);
  // Also when only slots came back: the layout redraws the patterns.
  PositionAll();
}

void ctlRatioGrid::History_CompareWithHistory(std::int32_t Index, bool& Different) {
  Different = true;
  if (Index < 0 || static_cast<std::size_t>(Index) >= HistoryState_.size()) return;
  const RatioGridSnapshot& s = HistoryState_[static_cast<std::size_t>(Index)];
  if (RotationAngle_ != s.RotationAngle || !modAPI::RectEquals(RectBound_, s.Bound)) return;
  for (std::size_t i = 0; i < Patterns_.size(); ++i)
    if (!Patterns_[i].Equals(s.Patterns[i])) return;
  Different = false;
}

// --- painting ---

StencilPicture ctlRatioGrid::Picture() const {
  StencilPicture p;
  p.RectBound = RectBound_;
  p.RotationAngle = RotationAngle_;
  p.Color = Color_;
  p.LineWidth = LineWidth_;
  p.Patterns = Patterns_;
  // The demonstration's arrow runs along the unturned diagonal, so the patterns lie unturned
  // under it while it is shown.
  p.Rotate = !PreviewMouseAction_ && !tmrAction_.Enabled();
  return p;
}

const StencilDrawList& ctlRatioGrid::DrawList() {
  BuildStencilDrawList(Picture(), drawList_);
  return drawList_;
}

void ctlRatioGrid::Paint(platform::DeviceContext& dc) {
  DrawList().Draw(dc);
}

platform::RECT ctlRatioGrid::PaintBounds() const {
  BuildStencilDrawList(Picture(), boundsList_);
  return boundsList_.Bounds();
}
