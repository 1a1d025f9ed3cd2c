// The measurement tool's values, properties, keys, focus and undo snapshots.

#include <algorithm>
#include <cmath>

#include "core/Rounding.h"
#include "core/modAPI_state.h"
#include "worksheet/MeasureHost.h"
#include "worksheet/ToolDrag.h"
#include "worksheet/ctlMeasure.h"

namespace {

constexpr std::int16_t kKeyHome = 36;
constexpr std::int16_t kKeyDelete = 46;
constexpr std::uint32_t kGreyOutline = 0xBFBFBF;  // (191, 191, 191)

const QString kGripTag = QStringLiteral("grip");
const QString kHiddenTag = QStringLiteral("hidden");

// The segments of a new tool, relative to the junction.
constexpr modAPI::DoubleLine kDefaultA{-31, -199, 0, 0};
constexpr modAPI::DoubleLine kDefaultBConnected{97, 78, 0, 0};
constexpr modAPI::DoubleLine kDefaultBFree{97, 78, 10, 0};

bool IsFinite(const modAPI::DoubleLine& l) {
  return std::isfinite(l.X1) && std::isfinite(l.Y1) && std::isfinite(l.X2) && std::isfinite(l.Y2);
}

}  // namespace

// --- values ---

namespace MeasureValues {

double PixelLength(const modAPI::DoubleLine& line) { return modAPI::LineLength(line) + 1; }

double AngleAToB(const modAPI::DoubleLine& a, const modAPI::DoubleLine& b) {
  const double angA = modAPI::LineAngle(a), angB = modAPI::LineAngle(b);
  return angB >= angA ? angB - angA : modAPI::TwoPi - (angA - angB);
}

double AngleToVertical(const modAPI::DoubleLine& line) {
  modAPI::DoubleLine turned = line;
  modAPI::RotateLine(turned, modAPI::HalfPi);
  return modAPI::LineAcuteAngle(turned);
}

}  // namespace MeasureValues

double ctlMeasure::PixelLengthA() const { return MeasureValues::PixelLength(a_); }
double ctlMeasure::PixelLengthB() const { return MeasureValues::PixelLength(b_); }
double ctlMeasure::RatioAToB() const { return modAPI::SafeDivide(PixelLengthA(), PixelLengthB()); }
double ctlMeasure::RatioBToA() const { return modAPI::SafeDivide(PixelLengthB(), PixelLengthA()); }
double ctlMeasure::AngleAToB() const { return MeasureValues::AngleAToB(a_, b_); }
double ctlMeasure::AngleBToA() const { return modAPI::TwoPi - AngleAToB(); }
double ctlMeasure::AngleVertA() const { return MeasureValues::AngleToVertical(a_); }
double ctlMeasure::AngleVertB() const { return MeasureValues::AngleToVertical(b_); }

// --- properties ---

void ctlMeasure::SetDefaultProperties() {
  setLabelsLengthVisible(true);
  setLabelsAngleVisible(true);
  setConnected(true);
}

void ctlMeasure::setLineWidth(std::int32_t NewLineWidth) {
  // A tool-set file may hold any number; only the offered styles are drawn.
  lineWidth_ = std::clamp<std::int32_t>(NewLineWidth, 0, MaxLineWidth);
  const std::int16_t width = static_cast<std::int16_t>(lineWidth_ >= 2 ? lineWidth_ - 1 : 1);
  const std::int16_t style = lineWidth_ == 0   ? platform::vbBSDot
                             : lineWidth_ == 1 ? platform::vbBSDash
                                               : platform::vbBSSolid;
  for (platform::Line* l : {&lineA_[0], &lineA_[1], &lineB_[0], &lineB_[1]}) {
    l->setBorderWidth(width);
    l->setBorderStyle(style);
  }
}

void ctlMeasure::setColorA(std::int32_t NewColor) {
  colorA_ = NewColor;
  for (platform::Line& l : lineA_) l.setBorderColor(static_cast<std::uint32_t>(NewColor));
}

void ctlMeasure::setColorB(std::int32_t NewColor) {
  colorB_ = NewColor;
  for (platform::Line& l : lineB_) l.setBorderColor(static_cast<std::uint32_t>(NewColor));
}

void ctlMeasure::setConnected(bool NewConnected) {
  connected_ = NewConnected;
  const bool free = !NewConnected;
  // Grips show only in Edit mode, whatever the connection does to them.
  for (MeasureGrip g : {MeasureGrip::CenterA, MeasureGrip::CenterB, MeasureGrip::EndA2,
                        MeasureGrip::EndB2}) {
    GripShape(g).setVisible(free && editMode_);
    GripShape(g).setTag(free ? kGripTag : kHiddenTag);
  }
  shpIntersectGrip_.setVisible(NewConnected && editMode_);
  shpIntersectGrip_.setTag(NewConnected ? kGripTag : kHiddenTag);
  if (labelsAngleVisible_ && editMode_) shpCircle_.setVisible(NewConnected);
  if (free) {
    lblAngle2_.setVisible(false);
  } else {
    b_.X2 = a_.X2;
    b_.Y2 = a_.Y2;
    lblAngle2_.setVisible(editMode_ && labelsAngleVisible_);
  }
  // Grips that take part again must not keep the colours of the time they were switched off.
  UpdateGripColors();
  PositionGrips();
}

void ctlMeasure::setNumber(std::int32_t NewNumber) {
  number_ = NewNumber;
  PositionGrips();
}

void ctlMeasure::setLabelsLengthVisible(bool NewVal) {
  labelsLengthVisible_ = NewVal;
  PositionGrips();
}

void ctlMeasure::setLabelsAngleVisible(bool NewVal) {
  labelsAngleVisible_ = NewVal;
  PositionGrips();
}

void ctlMeasure::setLineA(const modAPI::DoubleLine& line) {
  if (!IsFinite(line)) return;
  a_ = line;
  PositionGrips();
}

void ctlMeasure::setLineB(const modAPI::DoubleLine& line) {
  if (!IsFinite(line)) return;
  b_ = line;
  PositionGrips();
}

void ctlMeasure::CenterToScreen(bool ConfineToGrid, double Offset, bool DefaultSize) {
  if (!std::isfinite(Offset)) return;
  if (DefaultSize) {
    a_ = kDefaultA;
    b_ = connected_ ? kDefaultBConnected : kDefaultBFree;
  }
  modAPI::DoublePoint t{vb::Int(ScaleWidth() / 2) + Offset, vb::Int(ScaleHeight() / 2) + Offset};
  if (ConfineToGrid) t = ToolDrag::SnapPointToGrid(t);
  const modAPI::DoublePoint j = JunctionPoint();
  modAPI::OffsetLine(a_, t.X - j.X, t.Y - j.Y);
  modAPI::OffsetLine(b_, t.X - j.X, t.Y - j.Y);
  PositionGrips();
}

// --- ToolControl ---

void ctlMeasure::setSelected(bool NewValue) {
  if (NewValue == selected_) return;
  selected_ = NewValue;
  UpdateGripColors();
  Change.Raise();
}

void ctlMeasure::setEditMode(bool NewValue) {
  editMode_ = NewValue;
  for (platform::Shape* g : grips_)
    if (g->Tag() == kGripTag) g->setVisible(NewValue);
  PositionGrips();
  Change.Raise();
}

void ctlMeasure::LoseFocus() { UserControl_LostFocus(); }

// --- colours, keys and focus ---

void ctlMeasure::UpdateGripColors() {
  for (platform::Shape* g : grips_) {
    const QString tag = g->Tag();
    if (tag != kGripTag && !tag.isEmpty()) continue;
    g->setBorderColor(hasFocus_ ? g->FillColor() : selected_ ? g->BackColor() : kGreyOutline);
  }
}

void ctlMeasure::UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
  if (KeyCode == kKeyHome) {
    CenterToScreen(Shift >= 1, 0, false);
    Change.Raise();
  } else if (KeyCode == kKeyDelete) {
    KeyDownFiltered.Raise(KeyCode, Shift);
  }
}

void ctlMeasure::UserControl_GotFocus() {
  hasFocus_ = true;
  UpdateGripColors();
  if (!host_) return;
  if (host_->WorksheetWindow() == modAPI::LastForegroundWindow) {
    MouseDown.Raise(0, 0, 0, 0);
  } else {
    host_->SetFocusToSelectedControl();
    modAPI::LastForegroundWindow = host_->ForegroundWindow();
  }
  host_->RemoveFocusFromOtherControls(*this);
}

void ctlMeasure::UserControl_LostFocus() {
  hasFocus_ = false;
  UpdateGripColors();
}

// --- undo snapshots ---

void ctlMeasure::History_StoreToHistory(std::int32_t Index) {
  if (Index < 0 || Index > HistoryUpperBound) return;
  historyState_[static_cast<std::size_t>(Index)] = MeasureSnapshot{connected_, a_, b_};
  PositionGrips();
}

void ctlMeasure::History_LoadFromHistory(std::int32_t Index) {
  if (Index < 0 || Index > HistoryUpperBound) return;
  const MeasureSnapshot s = historyState_[static_cast<std::size_t>(Index)];
  setConnected(s.Connected);
  a_ = s.LineA;
  b_ = s.LineB;
  PositionGrips();
}

void ctlMeasure::History_CompareWithHistory(std::int32_t Index, bool& Different) {
  Different = true;
  if (Index < 0 || Index > HistoryUpperBound) return;
  const MeasureSnapshot& s = historyState_[static_cast<std::size_t>(Index)];
  if (connected_ == s.Connected && modAPI::LineEquals(a_, s.LineA) &&
      modAPI::LineEquals(b_, s.LineB))
    Different = false;
}
