#pragma once
// The worksheet: the borderless, topmost, layered window over the screen on which every tool
// lives. In Edit mode (Clickable) it takes the mouse and shows with one uniform opacity; in
// Template and Pause mode it lets every click through and keys out its background colour.
// It draws the background grid, runs the circle compass, routes the pointer among its tools,
// holds the keyboard focus among them, and moves the two cross-hair lines.
//
// Tools live in two control arrays (stencils, measurement tools) whose element 0 exists from
// the start. Each element is held with its ToolControl interface, its events and its key and
// focus handlers; the program's own two tools are made by default, and a test may set a
// factory of its own per kind.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Form.h"
#include "platform/Timer.h"
#include "platform/Windowless.h"
#include "worksheet/CircleCompass.h"
#include "worksheet/ToolArray.h"
#include "worksheet/ToolControl.h"
#include "worksheet/WorksheetGrid.h"
#include "worksheet/frmCrossHair.h"

inline constexpr std::int32_t kStencilTool = 0;  // the tool kinds, as tool-set files store them
inline constexpr std::int32_t kMeasureTool = 1;

// One element of a tool array.
struct HostedTool {
  std::unique_ptr<platform::WindowlessControl> control;
  ToolControl* tool = nullptr;
  ToolEvents* events = nullptr;
  // The tool's own key and focus handlers, run by the worksheet, which holds the focus.
  std::function<void(std::int16_t& keyCode, std::int16_t& shift)> keyDown;
  std::function<void()> gotFocus;
  std::function<void()> lostFocus;

  // The worksheet's subscriptions to the tool's events.
  platform::Event<std::int16_t, std::int16_t, float, float, ToolEventSource>::Subscription onMove;
  platform::Event<std::int16_t, std::int16_t, float, float>::Subscription onDown;
  platform::Event<std::int16_t, std::int16_t, float, float>::Subscription onUp;
};

// Wraps a tool object (a windowless control that implements ToolControl and raises
// ToolEvents) for a factory.
template <typename Tool>
HostedTool HostTool(std::unique_ptr<Tool> tool) {
  HostedTool host;
  host.tool = tool.get();
  host.events = tool.get();
  host.control = std::move(tool);
  return host;
}

using ToolFactory = std::function<HostedTool()>;

class frmWorksheet : public platform::SingleForm<frmWorksheet> {
 public:
  frmWorksheet();
  ~frmWorksheet() override;

  // The factory of a tool kind; set before the worksheet loads (it loads element 0 of each).
  static void SetToolFactory(std::int32_t controlType, ToolFactory factory);

  // --- modes and opacities ---
  bool Clickable() const { return clickable_; }
  void setClickable(bool New_Clickable);
  std::int32_t Alpha() const { return alpha_; }
  void setAlpha(std::int32_t New_Value);
  std::int32_t ClickAlpha() const { return clickAlpha_; }
  void setClickAlpha(std::int32_t New_Value);
  // The shortcut keys; the frame window passes its keys here too. A key used here comes back
  // with KeyCode 0.
  void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);

  // --- tools ---
  // A new element above the kind's upper bound, over the whole sheet, visible, in the present
  // mode; null for an unknown kind, a kind without a factory or a full array.
  platform::WindowlessControl* AddNewControl(std::int32_t ControlType);
  // Element 0 is only hidden, to be used again; any other element is unloaded.
  void RemoveControl(platform::WindowlessControl* DelCon);
  platform::WindowlessControl* GetFirstControl(std::int32_t ControlType) const;
  const ToolArray<HostedTool>& RatioGrid() const { return arrays_[kStencilTool]; }
  const ToolArray<HostedTool>& Measure() const { return arrays_[kMeasureTool]; }
  // The control's position in whole pixels, (0, 0) when it is not on the worksheet.
  void GetControlPosition(const platform::WindowlessControl* ctl, platform::POINTAPI& pos) const;

  // --- selection and focus ---
  void SelectControl(const platform::WindowlessControl* SelCon);
  void SetFocusToSelectedControl();
  void RemoveFocusFromOtherControls(const ToolControl* FocusCon);
  // The tool holding the keyboard focus; null for none.
  platform::WindowlessControl* FocusedControl() const { return focused_; }
  // Gives a tool the keyboard focus (its focus handlers run); null takes it away.
  void SetFocusTo(platform::WindowlessControl* control);
  // What the worksheet passes as Source for movements over its background or outside it.
  ToolEventSource Source() const { return this; }

  // --- grid ---
  void RefreshGrid();
  std::int32_t GridLineWidth() const { return grid_.lineWidth; }
  void setGridLineWidth(std::int32_t v) { grid_.lineWidth = v; }
  std::int32_t GridStyle() const { return grid_.style; }
  void setGridStyle(std::int32_t v) { grid_.style = v; }
  bool GridEnabled() const { return grid_.enabled; }
  void setGridEnabled(bool v) { grid_.enabled = v; }
  std::uint32_t GridColor() const { return grid_.color; }
  void setGridColor(std::uint32_t v) { grid_.color = v; }
  // The grid as it will be drawn: the fields and the module's sizes and offsets.
  GridSettings CurrentGrid() const;

  // --- placement ---
  bool MaxSized() const { return maxSized_; }
  void setMaxSized(bool NewMaxSized);

  // --- cross-hair ---
  bool CrossHairEnabled() const { return crossHairEnabled_; }
  void setCrossHairEnabled(bool v);
  frmCrossHair* HorizontalCrossHair() const { return horizontal_.get(); }
  frmCrossHair* VerticalCrossHair() const { return vertical_.get(); }
  platform::Timer& tmrCrosshair() { return tmrCrosshair_; }
  // A tick of the program's pointer (the main window's hover timer): while the cross-hair's
  // own timer is off, it passes the pointer outside the worksheet on to the tools.
  void FollowPointer();
  // Seconds since midnight in single precision; tests hand in a clock of their own.
  void setClock(std::function<float()> clock) { clock_ = std::move(clock); }

  // --- compass ---
  const CircleCompass& Compass() const { return compass_; }
  const platform::Shape& shpCircle(int index) const { return shpCircle_[static_cast<std::size_t>(index)]; }
  const platform::Shape& shpCircleCenter() const { return shpCircleCenter_; }

  // How often the tools that are not being dragged were drawn into their cached layer.
  std::int32_t StaticLayerRedraws() const { return staticLayerRedraws_; }

  // The form's handlers, public so that tests can drive them.
  void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void Form_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
  void Form_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
  void PaintClient(platform::Image& frame, const platform::RECT& dirty) override;
  // The whole client area composed.
  void PaintClient(platform::Image& frame) { PaintClient(frame, ClientRect()); }

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) override;
  void Form_Unload(std::int16_t& cancel) override;

 private:
  static platform::LRESULT WindowProc(platform::Form* window, std::uint32_t message,
                                      platform::WPARAM wParam, platform::LPARAM lParam);
  void ApplyWindowStyle();
  void ShowContextMenu();
  void ShowCircleCompass(bool visible);
  void ApplyCompass(bool wasVisible);
  void BroadcastGlobalMouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y,
                                ToolEventSource Source);
  void BringLensToFront();
  void UpdateCrossHairVisibility();
  void UpdateCrossHair();
  void tmrCrosshair_Timer();
  void UpdateCrossHairTimer();
  void BroadcastOutside();
  float Now() const;

  HostedTool* LoadTool(std::int32_t kind);
  void Sink(HostedTool& host);
  void UnloadTool(std::int32_t kind, std::int32_t index);
  HostedTool* Find(const platform::WindowlessControl* control);
  template <typename Fn>
  void ForEachTool(Fn&& fn);

  platform::WindowlessControl* DraggedTool() const;
  void InvalidateStaticLayer() { staticLayerValid_ = false; }

  static std::array<ToolFactory, 2>& Factories();
  // The two tools' own hosts, answered by this worksheet.
  class ToolHosts;
  HostedTool MakeDefaultTool(std::int32_t kind);
  std::unique_ptr<ToolHosts> toolHosts_;

  std::int32_t alpha_ = 0;
  std::int32_t clickAlpha_ = 0;
  bool clickable_ = false;
  bool maxSized_ = false;
  GridSettings grid_;
  bool crossHairEnabled_ = false;
  std::unique_ptr<frmCrossHair> horizontal_;
  std::unique_ptr<frmCrossHair> vertical_;
  float lastCrossHairMove_ = 0;
  float lastGlobalBroadcast_ = 0;
  std::function<float()> clock_;
  platform::Timer tmrCrosshair_{20, false};
  platform::Event<>::Subscription timerSink_;

  std::array<ToolArray<HostedTool>, 2> arrays_;
  platform::WindowlessControl* focused_ = nullptr;

  CircleCompass compass_;
  std::array<platform::Shape, 2> shpCircle_;
  platform::Shape shpCircleCenter_;

  GridLayer gridLayer_;
  // The grid with every tool but the dragged one drawn over it.
  platform::Image staticLayer_;
  const platform::WindowlessControl* staticLayerExcludes_ = nullptr;
  bool staticLayerValid_ = false;
  std::int32_t staticLayerRedraws_ = 0;
  platform::Event<platform::WindowlessControl&>::Subscription sceneChanged_;
  platform::WindowProc oldWndProc_ = nullptr;
};
