#pragma once
// The measurement tool: two segments a and b, joined at their second points (the junction)
// or free, whose lengths, length ratio and angles it shows beside them on the worksheet.
//
// Each segment runs from its free end (X1, Y1) to its junction side (X2, Y2). The tool is a
// transparent windowless control that covers the whole worksheet and takes the mouse only on
// its grips; its lines, grips, angle mark and labels are windowless controls of its own,
// placed by PositionGrips. Grips take part in hit testing, hovering, colouring and Edit-mode
// visibility by their Tag: "grip" takes part, "hidden" was switched off by the connection
// state, "x" marks the angle mark.
//
// Topics: ctlMeasure_model.cpp (values, properties, keys, focus, undo snapshots),
// ctlMeasure_drag.cpp (grips, mouse, drags and snapping), ctlMeasure_layout.cpp (placement of
// lines, grips, angle mark and labels).

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/ctlLabel.h"
#include "core/HistoryHelper.h"
#include "core/modAPI_geometry.h"
#include "platform/Font.h"
#include "platform/Windowless.h"
#include "worksheet/ToolControl.h"
#include "worksheet/ToolDrag.h"
#include "worksheet/ToolUserControl.h"

class MeasureHost;

// What an undo snapshot of the tool holds.
struct MeasureSnapshot {
  bool Connected = true;
  modAPI::DoubleLine LineA;
  modAPI::DoubleLine LineB;
  friend bool operator==(const MeasureSnapshot&, const MeasureSnapshot&) = default;
};

// The grips, in the tool's control order (loops and ties meet them in this order).
enum class MeasureGrip : std::int8_t {
  CenterA,
  CenterB,
  EndA1,
  EndA2,
  EndB1,
  EndB2,
  Intersect,
  None,
};
inline constexpr std::size_t MeasureGripCount = 7;

// The values the tool shows, as plain functions of its two segments.
namespace MeasureValues {
// Both end pixels count: a segment of two equal points measures 1.
double PixelLength(const modAPI::DoubleLine& line);
// Counter-clockwise turn from a's direction to b's, in [0, 2Pi).
double AngleAToB(const modAPI::DoubleLine& a, const modAPI::DoubleLine& b);
// The angle between the segment and the vertical, 0 to Pi/2.
double AngleToVertical(const modAPI::DoubleLine& line);
// Where a length label goes beside its segment's midpoint: the quadrant the segment does not
// pass through, on the side away from the other segment's midpoint (an anchor code).
std::int32_t LabelAnchorForLine(const modAPI::DoublePoint& centre, double slope,
                                const modAPI::DoublePoint& other);
// The anchor that makes a label placed in direction + Pi from the junction reach away from it.
std::int32_t LabelAnchorForAngle(double direction);
// Whether the segment passes through the box (right and bottom edges exclusive).
bool SegmentCrossesBox(const modAPI::DoubleLine& segment, const modAPI::DoubleRect& box);
}  // namespace MeasureValues

class ctlMeasure : public ToolUserControl, public ToolControl, public ToolEvents {
 public:
  // The tool's events, not the container's mouse deliveries.
  using ToolEvents::MouseDown;
  using ToolEvents::MouseMove;
  using ToolEvents::MouseUp;

  // Snapshot slots 0 to HistoryUpperBound.
  static constexpr std::int32_t HistoryUpperBound = 999;
  // The line styles the line-style dialog offers: 0 dotted, 1 dashed, 2 to 4 solid 1 to 3 px.
  static constexpr std::int32_t MaxLineWidth = 4;
  // End points of another tool attract an end or the junction closer than this.
  static constexpr double SnapDistance = 8;
  // A segment is never dragged shorter than this by its own end grip.
  static constexpr float MinEndDistance = 2;

  ctlMeasure();
  ~ctlMeasure() override;

  void setHost(MeasureHost* host) { host_ = host; }

  // Read and written directly by the panel, the units dialog and the tool-set files; a
  // change shows at the next layout.
  std::int32_t LengthMode = 0;  // 0 pixels, 1 pixels x factor, 2 relative to segment a
  double LengthFactor = 1.0;
  QString LengthUnit = QStringLiteral("m");
  HistoryHelper History;

  // Both label kinds shown and the segments joined, each through its setter.
  void SetDefaultProperties();
  // Places lines, grips, angle mark and labels from the present state.
  void PositionGrips();

  std::int32_t LineWidth() const { return lineWidth_; }
  void setLineWidth(std::int32_t NewLineWidth);
  std::int32_t ColorA() const { return colorA_; }
  void setColorA(std::int32_t NewColor);
  std::int32_t ColorB() const { return colorB_; }
  void setColorB(std::int32_t NewColor);
  bool Connected() const { return connected_; }
  void setConnected(bool NewConnected);
  std::int32_t Number() const { return number_; }
  void setNumber(std::int32_t NewNumber);
  // Puts the junction on the worksheet's centre (plus Offset on both axes, snapped to the
  // grid when asked), keeping lengths and directions; DefaultSize first resets the segments.
  void CenterToScreen(bool ConfineToGrid, double Offset, bool DefaultSize);
  std::int32_t AngleMode() const { return angleMode_; }  // 0 degrees, 1 radians
  void setAngleMode(std::int32_t NewVal) { angleMode_ = NewVal; }

  double AngleAToB() const;
  double AngleBToA() const;
  double AngleVertA() const;
  double AngleVertB() const;
  double PixelLengthA() const;
  double PixelLengthB() const;
  double RatioAToB() const;
  double RatioBToA() const;

  bool LabelsLengthVisible() const { return labelsLengthVisible_; }
  void setLabelsLengthVisible(bool NewVal);
  bool LabelsAngleVisible() const { return labelsAngleVisible_; }
  void setLabelsAngleVisible(bool NewVal);
  bool HasFocus() const { return hasFocus_; }

  // Copies of the segments. Setting one lays out and leaves Connected alone; a segment with a
  // coordinate that is not a finite number is refused and the old one kept.
  modAPI::DoubleLine LineA() const { return a_; }
  void setLineA(const modAPI::DoubleLine& line);
  modAPI::DoubleLine LineB() const { return b_; }
  void setLineB(const modAPI::DoubleLine& line);
  // a's second point, where the segments meet while connected.
  modAPI::DoublePoint JunctionPoint() const { return {a_.X2, a_.Y2}; }

  // ToolControl
  void GlobalMouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y,
                       ToolEventSource Source) override;
  bool Selected() const override { return selected_; }
  void setSelected(bool NewValue) override;
  bool EditMode() const override { return editMode_; }
  void setEditMode(bool NewValue) override;
  void LoseFocus() override;

  // The user control's events as its host delivers them (tool pixels).
  bool HitTest(float x, float y) const override;
  void UserControl_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void UserControl_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void UserControl_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void UserControl_GotFocus() override;
  void UserControl_LostFocus() override;

  // The scale origin; the tool never changes it.
  float ScaleLeft() const { return 0; }
  float ScaleTop() const { return 0; }

  MeasureGrip CapturedGrip() const { return capturedGrip_; }
  const MeasureSnapshot& HistoryState(std::int32_t index) const;

  // The constituent controls, for the worksheet's drawing and for tests.
  const platform::Shape& Grip(MeasureGrip grip) const;
  const platform::Shape& shpCircle() const { return shpCircle_; }
  const platform::Line& lineA(std::size_t i) const { return lineA_.at(i); }
  const platform::Line& lineB(std::size_t i) const { return lineB_.at(i); }
  const platform::Line& lineHelper() const { return lineHelper_; }
  const ctlLabel& lblLengthA() const { return lblLengthA_; }
  const ctlLabel& lblLengthB() const { return lblLengthB_; }
  const ctlLabel& lblAngle1() const { return lblAngle1_; }
  const ctlLabel& lblAngle2() const { return lblAngle2_; }
  const ctlLabel& lblInfo() const { return lblInfo_; }

  // How a label's caption is measured (its TextWidth and TextHeight); tests put in fixed
  // metrics so that placements do not depend on the installed fonts. An empty function
  // restores the label's own measurement.
  using TextMeasure = std::function<platform::TextSize(const ctlLabel&)>;
  void setTextMeasure(TextMeasure measure);

 protected:
  // It paints nothing of its own: its lines, grips and labels are all constituents.
  platform::RECT PaintBounds() const override { return platform::RECT{}; }

 private:
  // model
  void UpdateGripColors();
  void InitializeControls();
  platform::Shape& GripShape(MeasureGrip grip) { return *grips_[static_cast<std::size_t>(grip)]; }
  void History_StoreToHistory(std::int32_t Index);
  void History_LoadFromHistory(std::int32_t Index);
  void History_CompareWithHistory(std::int32_t Index, bool& Different);

  // drag
  void HitTestGrips(float X, float Y, ToolDrag::GripHitMode Mode, ToolEventSource Source,
                    MeasureGrip& Grip);
  void BringGripToFront(MeasureGrip grip);
  void SnapToNearestPoint(modAPI::DoublePoint& Pt) const;
  void DragEndGrip(std::int16_t Shift, float X, float Y);
  void DragCenterGrip(std::int16_t Shift, float X, float Y);
  void DragIntersectGrip(std::int16_t Shift, float X, float Y);
  modAPI::DoublePoint DraggedPoint(float X, float Y, const modAPI::DoublePoint& p0) const;
  void ShowDragPosition(const modAPI::DoublePoint& p);
  void Release(std::int16_t Button, std::int16_t Shift, float X, float Y);

  // layout
  platform::TextSize MeasureCaption(const ctlLabel& label) const;
  void SetLabelCaption(ctlLabel& label, const QString& caption);
  void SizeLabelToCaption(ctlLabel& label);
  void PlaceAngleLabel(ctlLabel& label, double direction);
  void PositionAngleLabels(const modAPI::DoublePoint& ca, const modAPI::DoublePoint& cb);
  void PositionLengthLabels(const modAPI::DoublePoint& ca, const modAPI::DoublePoint& cb);
  void PositionHelpers(const modAPI::DoublePoint& ca, const modAPI::DoublePoint& cb);

  MeasureHost* host_ = nullptr;
  TextMeasure textMeasure_;

  modAPI::DoubleLine a_;
  modAPI::DoubleLine b_;
  bool connected_ = true;
  std::int32_t lineWidth_ = 0;
  std::int32_t colorA_ = 0;
  std::int32_t colorB_ = 0;
  std::int32_t angleMode_ = 0;
  bool labelsLengthVisible_ = true;
  bool labelsAngleVisible_ = true;
  std::int32_t number_ = 0;
  bool editMode_ = false;
  bool selected_ = false;
  bool hasFocus_ = false;

  MeasureGrip capturedGrip_ = MeasureGrip::None;
  double mouseDownX_ = 0;
  double mouseDownY_ = 0;
  modAPI::DoubleLine backupA_;
  modAPI::DoubleLine backupB_;
  std::vector<MeasureSnapshot> historyState_;

  // Constituent controls. Declaration order is drawing order, back to front, until a grip
  // is brought forward.
  platform::Shape shpCircle_;
  platform::Line lineHelper_;
  platform::Shape shpCenterGripA_, shpCenterGripB_;
  platform::Shape shpEndGripA1_, shpEndGripA2_, shpEndGripB1_, shpEndGripB2_;
  platform::Shape shpIntersectGrip_;
  std::array<platform::Line, 2> lineA_;
  std::array<platform::Line, 2> lineB_;
  ctlLabel lblLengthA_, lblLengthB_, lblAngle1_, lblAngle2_, lblInfo_;
  std::array<platform::Shape*, MeasureGripCount> grips_{};

  platform::Event<std::int32_t>::Subscription storeSub_, loadSub_;
  platform::Event<std::int32_t, bool&>::Subscription compareSub_;
};
