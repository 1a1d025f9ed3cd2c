#pragma once
// The stencil tool: a rectangle, turned by an angle about its centre, inside which up to five
// proportion patterns of the catalogue are drawn. It is a windowless, transparent control
// that covers the whole worksheet and takes the mouse only on its grips; its panel in the
// main window sets its properties, steps it, reads its values and drives its undo ring.
//
// RectBound is the rectangle as it lies at angle 0 (inclusive edges: its pixel width is
// Right - Left + 1); RotationAngle turns it about its centre, counter-clockwise on the screen.
//
// Topics: ctlRatioGrid.cpp (properties, placement, keys, focus, undo snapshots, painting),
// ctlRatioGrid_mouse.cpp (grips, hover, press, move, release, guide lines and tooltips),
// ctlRatioGrid_drag.cpp (the four drags and the size read-out), ctlRatioGrid_action.cpp (the
// mouse demonstration).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "controls/ctlLabel.h"
#include "core/HistoryHelper.h"
#include "core/modAPI_geometry.h"
#include "platform/Timer.h"
#include "platform/Windowless.h"
#include "worksheet/PatternSetting.h"
#include "worksheet/StencilDrawList.h"
#include "worksheet/StencilGeometry.h"
#include "worksheet/ToolControl.h"
#include "worksheet/ToolDrag.h"
#include "worksheet/ToolUserControl.h"

class WorksheetToolHost;

// What one undo step restores. Colour and line style are not part of it.
struct RatioGridSnapshot {
  PatternSlots Patterns;
  modAPI::DoubleRect Bound;
  double RotationAngle = 0;
};

// The turning steps of ModifyAngle. The two fixed steps land on whole multiples of the step.
enum class AngleStep : std::int32_t {
  Degree = 0,
  TenthDegree = 1,
  Snap9Degrees = 2,
  Snap11_25Degrees = 3,
};

class ctlRatioGrid : public ToolUserControl, public ToolControl, public ToolEvents {
 public:
  // The tool's events keep their names over the scene's mouse calls (see ToolUserControl).
  using ToolEvents::MouseDown;
  using ToolEvents::MouseMove;
  using ToolEvents::MouseUp;

  static constexpr std::int32_t HistoryUpperBound = 999;

  ctlRatioGrid();
  ~ctlRatioGrid() override;

  // The worksheet that hosts the tool; null until it is placed on one.
  void setHost(WorksheetToolHost* host) { host_ = host; }

  HistoryHelper History;

  // Angle 0 and five new slots, slot 0 showing "Section double" once the catalogue exists.
  // Rectangle, colour and line style stay.
  void SetDefaultProperties();

  std::uint32_t Color() const { return Color_; }
  void setColor(std::uint32_t NewColor);
  // The line style index, held to 0 to 4 (the styles the line style dialog offers).
  std::int32_t LineWidth() const { return LineWidth_; }
  void setLineWidth(std::int32_t NewLineWidth);

  // The tool's own slots: a change made through the reference is the tool's change at once
  // (without a redraw; call Refresh or set the list).
  PatternSlots& PatternList() { return Patterns_; }
  const PatternSlots& PatternList() const { return Patterns_; }
  // Copies the slots in and redraws. A slot below -1 counts as -1; the whole list is refused
  // (false, nothing changes) when a pre-rotation is not finite or absurdly large.
  bool setPatternList(const PatternSlots& NewPatterns);

  // Corners, grips and a redraw after any change of place, size, angle or slots.
  void PositionAll();

  // Turns one step (clockwise: the negative direction) and keeps the angle in [0, 2Pi).
  // An unknown step changes nothing but lays out.
  void ModifyAngle(bool Clockwise, AngleStep Mode);
  // DefaultSize: (1 - r) of the worksheet high, as wide as slot 0's pattern asks. FullSize
  // (which wins): the whole worksheet, not centred. Otherwise centred on the worksheet's
  // middle plus Offset on both axes, snapped to the grid when ConfineToGrid.
  void CenterToScreen(bool ConfineToGrid, double Offset, bool FullSize, bool DefaultSize);

  double RotationAngle() const { return RotationAngle_; }
  // Stores the angle as given and lays out; false (nothing changes) when it is not finite or
  // beyond MaxStencilAngle.
  bool setRotationAngle(double NewAngle);
  modAPI::DoubleRect RectBound() const { return RectBound_; }
  // Stores the rectangle and lays out; false (nothing changes) when an edge is not finite or
  // beyond MaxStencilCoordinate.
  bool setRectBound(const modAPI::DoubleRect& NewBound);

  // Sizes in pixels counting both edge pixels.
  double PixelWidth() const;
  double PixelHeight() const;
  // Pixel width : pixel height; a ratio above 1 inverted when asked.
  double PixelRatio(bool ReciprocalIfLargerThan1) const;
  double PixelRatioReciprocal() const;

  // The mouse demonstration: the preview shows the arrow of the drag the panel is about to
  // play, ShowMouseAction animates a mouse pressing, gliding along it and letting go. While
  // either runs the patterns are drawn unturned, so the arrow lies on the drawn diagonal.
  bool PreviewMouseAction() const { return PreviewMouseAction_; }
  void setPreviewMouseAction(bool NewValue);
  void ShowMouseAction();
  std::int32_t ActionStep() const { return ActionStep_; }
  bool HasFocus() const { return HasFocus_; }

  // ToolControl
  void GlobalMouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y,
                       ToolEventSource Source) override;
  bool Selected() const override { return Selected_; }
  void setSelected(bool NewValue) override;
  bool EditMode() const override { return EditMode_; }
  void setEditMode(bool NewValue) override;
  void LoseFocus() override;

  // Keys while the tool has the focus: arrows move (Ctrl: by the grid, snapped), Home
  // centres (any modifier: on the grid), Page Up / Page Down turn; End and Delete go to the
  // panel through KeyDownFiltered.
  void UserControl_KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
  void UserControl_GotFocus() override;
  void UserControl_LostFocus() override;
  // Mouse over a grip, in tool pixels: a left press captures the nearest grip, moves with a
  // button held drag it, the release (or a move without a button) ends the drag and stores an
  // undo step when something changed.
  void UserControl_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void UserControl_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  void UserControl_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y) override;
  // True on any grip, shown or not; elsewhere the mouse passes through the stencil.
  bool HitTest(float x, float y) const override;

  // What the tool paints now, rebuilt on each call.
  StencilPicture Picture() const;
  const StencilDrawList& DrawList();

  // The constituent controls.
  platform::Shape& Grip(GripKind kind, std::int32_t index);
  const platform::Shape& Grip(GripKind kind, std::int32_t index) const;
  const StencilCorners& Corner() const { return Corner_; }
  std::optional<StencilGrip> CapturedGrip() const;
  // The scale origin; the tool never changes it.
  float ScaleLeft() const { return 0; }
  float ScaleTop() const { return 0; }
  double DiagonalLength() const { return DiagonalLength_; }
  platform::Timer& tmrAction() { return tmrAction_; }
  ctlLabel& lblInfo() { return lblInfo_; }
  platform::Shape& shpCircle() { return shpCircle_; }
  platform::Line& lineHelper(std::size_t i) { return lineHelper_.at(i); }
  platform::Line& lineAction(std::size_t i) { return lineAction_.at(i); }
  platform::ImageBox& imgMouse() { return imgMouse_; }
  platform::ImageBox& imgMouseLeftDown() { return imgMouseLeftDown_; }
  bool SkipMouseMove() const { return SkipMouseMove_; }

 protected:
  void Paint(platform::DeviceContext& dc) override;
  platform::RECT PaintBounds() const override;
  void Resized() override;

 private:
  void BuildControls();
  void CalculateCorners();
  void PositionGrips();
  void UpdateGripColors();
  void History_StoreToHistory(std::int32_t Index);
  void History_LoadFromHistory(std::int32_t Index);
  void History_CompareWithHistory(std::int32_t Index, bool& Different);
  bool IsGrip(const platform::WindowlessControl* control) const;
  StencilGrip GripOf(const platform::Shape* grip) const;

  // mouse (ctlRatioGrid_mouse.cpp)
  void HitTestGrips(float X, float Y, ToolDrag::GripHitMode Mode, ToolEventSource Source,
                    platform::Shape*& Grip);
  void PlaceGrip(platform::Shape& Grip, const modAPI::DoublePoint& Point,
                 modAPI::DoublePoint& CapturedPoint);
  void PositionGuideLines(const modAPI::DoublePoint& c, const modAPI::DoublePoint& P);
  void SetInfoCaption(const QString& caption);

  // drags (ctlRatioGrid_drag.cpp)
  modAPI::DoublePoint PointerGripPoint(float X, float Y) const;
  void DoMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void DoRotate(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void DoResize(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void DoResizeCorner(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void ShowSizeInfo();
  void KeepIfUsable(const modAPI::DoubleRect& bound);

  // demonstration (ctlRatioGrid_action.cpp)
  void LoadMousePictures();
  void ShowActionArrow(bool Visible);
  void tmrAction_Timer();

  PatternSlots Patterns_;
  modAPI::DoubleRect RectBound_;
  double RotationAngle_ = 0;
  std::uint32_t Color_ = 0;
  std::int32_t LineWidth_ = 0;
  bool EditMode_ = false;
  bool Selected_ = false;
  bool HasFocus_ = false;
  bool PreviewMouseAction_ = false;
  bool SkipMouseMove_ = false;
  platform::Shape* CapturedGrip_ = nullptr;
  double MouseDownX_ = 0, MouseDownY_ = 0;
  double GripOffsetX_ = 0, GripOffsetY_ = 0;
  std::int32_t ActionStep_ = 0;
  std::vector<RatioGridSnapshot> HistoryState_;
  StencilCorners Corner_{};
  double DiagonalLength_ = 0;
  WorksheetToolHost* host_ = nullptr;

  // In the order of the tool's control collection (built in BuildControls).
  platform::Timer tmrAction_;
  ctlLabel lblInfo_;
  platform::ImageBox imgMouse_;
  platform::ImageBox imgMouseLeftDown_;
  std::array<platform::Line, 3> lineAction_;
  std::array<platform::Shape, GripsPerKind> shpRotateGrip_;
  std::array<platform::Shape, GripsPerKind> shpSizeGrip_;
  std::array<platform::Shape, GripsPerKind> shpSizeCornerGrip_;
  platform::Shape shpMoveGrip_;
  std::array<platform::Line, 3> lineHelper_;
  platform::Shape shpCircle_;
  // The grips in collection order (the hit test's tie order), with what each one is.
  std::array<platform::Shape*, GripCount> grips_{};
  std::array<StencilGrip, GripCount> gripIds_{};

  StencilDrawList drawList_;
  mutable StencilDrawList boundsList_;  // built to measure, so that measuring is const
  platform::Event<std::int32_t>::Subscription storeSub_;
  platform::Event<std::int32_t>::Subscription loadSub_;
  platform::Event<std::int32_t, bool&>::Subscription compareSub_;
  platform::Event<>::Subscription actionTick_;
};
