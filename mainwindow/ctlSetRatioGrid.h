#pragma once
// The settings panel of one stencil: its centre, size, edges, ratios, matching special ratio
// and angle as read-outs; buttons to hide it, undo and redo, centre it, give it its default
// or the worksheet's size, choose colour and line style, edit the ratio, set the angle and
// delete it; and the step buttons that move, size and turn it while held.
//
// Like the measurement panel, a windowed user control whose read-outs are windowless labels
// of its own scene.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/GradShape.h"
#include "controls/OrvaneButtonXP.h"
#include "controls/ctlLabel.h"
#include "mainwindow/PanelCommon.h"
#include "mainwindow/PanelPaint.h"
#include "mainwindow/SettingControl.h"
#include "mainwindow/StencilSteps.h"
#include "mainwindow/SyntheticDrag.h"
#include "platform/Menu.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"
#include "platform/Windowless.h"

class ctlRatioGrid;
class ToolControl;

class ctlSetRatioGrid : public platform::UserControl,
                        public SettingControl,
                        private SyntheticDragHost {
 public:
  static constexpr std::int32_t PanelWidth = 357;
  static constexpr std::int32_t PanelHeight = 229;
  static constexpr double ThrottleSeconds = 0.1;
  // While a step button repeats, every step is shown.
  static constexpr double RepeatThrottleSeconds = 0.04;
  static constexpr std::int32_t DeferredRefreshMs = 110;
  static constexpr std::size_t MoveButtonCount = 18;

  ctlSetRatioGrid();
  ~ctlSetRatioGrid() override;

  void setRefControl(platform::WindowlessControl* tool);
  ctlRatioGrid* RefControl() const { return mine_; }
  platform::WindowlessControl* RefControlControl() const { return mineControl_; }

  std::int32_t Color() const { return cmdColor_.BackColor(); }
  void setColor(std::int32_t colour);
  std::int32_t LineWidth() const;
  void setLineWidth(std::int32_t lineStyle);
  bool Pause() const { return isPaused_; }
  void setPause(bool NewPause);

  void ShowAllProps(bool DontStartTimer = false);
  // The panel's repaint: a PanelPaint::Hold on it makes a burst of changes paint once.
  PanelPaint& Painting() { return paint_; }
  // Draws the tool's patterns into imgPattern.
  void ShowPattern();
  std::int32_t PatternSlot() const { return patternSlot_; }
  void InitializeFinished();
  void FollowPointer(bool near) override;
  bool ButtonHoldsMouse() override { return PanelCommon::HoldsMouse(Buttons()); }
  void PanelGotFocus();

  // The main window's free-running fast clock, on which held step buttons repeat.
  void setRepeatClock(platform::Timer* clock);
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // Ends a held step as its release would (the main window calls it when the mode changes or
  // it loses the activation, since the button's own release may then never come).
  void ReleaseHeldStep();

  // SettingControl
  bool Selected() const override;
  void setSelected(bool NewValue) override;
  bool Hidden() const override { return isHidden_; }
  void setHidden(bool NewValue) override { isHidden_ = NewValue; }
  // The tool's section of a tool-set file (ctlSetRatioGrid_file.cpp).
  void LoadFromFile() override;
  void StoreToFile() override;
  bool EqualsFile() override;

  bool IsActive() const { return isActive_; }
  bool StepHeld() const { return moveRepeat_.Held() || angleRepeat_.Held(); }
  OrvaneButtonXP& cmdPause() { return cmdPause_; }
  OrvaneButtonXP& cmdUndo() { return cmdUndo_; }
  OrvaneButtonXP& cmdRedo() { return cmdRedo_; }
  OrvaneButtonXP& cmdMoveCenter() { return cmdMoveCenter_; }
  OrvaneButtonXP& cmdDefaultPos() { return cmdDefaultPos_; }
  OrvaneButtonXP& cmdFullSize() { return cmdFullSize_; }
  OrvaneButtonXP& cmdColor() { return cmdColor_; }
  OrvaneButtonXP& cmdLineStyle() { return cmdLineStyle_; }
  OrvaneButtonXP& cmdDelete() { return cmdDelete_; }
  OrvaneButtonXP& cmdEditRatio() { return cmdEditRatio_; }
  OrvaneButtonXP& cmdAngleZero() { return cmdAngleZero_; }
  OrvaneButtonXP& cmdSelectPattern() { return cmdSelectPattern_; }
  OrvaneButtonXP& cmdSendMouseInput() { return cmdSendMouseInput_; }
  platform::Timer& tmrDelayMousePreview() { return mouseActionPreview_.tmrDelayMousePreview(); }
  OrvaneButtonXP& cmdMove(std::size_t i) { return cmdMove_.at(i); }
  OrvaneButtonXP& cmdAngle(std::size_t i) { return cmdAngle_.at(i); }
  const platform::Label& lblSize() const { return lblSize_; }
  const platform::Label& lblAngle() const { return lblAngle_; }
  const platform::Label& lblCenterX() const { return lblCenterX_; }
  const platform::Label& lblCenterY() const { return lblCenterY_; }
  const platform::Label& lblSizeWidth() const { return lblSizeWidth_; }
  const platform::Label& lblSizeHeight() const { return lblSizeHeight_; }
  const platform::Label& lblPositionLeft() const { return lblPositionLeft_; }
  const platform::Label& lblPositionRight() const { return lblPositionRight_; }
  const platform::Label& lblPositionTop() const { return lblPositionTop_; }
  const platform::Label& lblPositionBottom() const { return lblPositionBottom_; }
  const platform::Label& lblRatioWH() const { return lblRatioWH_; }
  const platform::Label& lblRatioHW() const { return lblRatioHW_; }
  const platform::Label& lblRatioDescription() const { return lblRatioDescription_; }
  const platform::Label& lblAngle1() const { return lblAngle1_; }
  const platform::Label& lblAngle2() const { return lblAngle2_; }
  const ctlLabel& lblTitle() const { return lblTitle_; }
  platform::Timer& tmrShowProps() { return tmrShowProps_; }
  platform::Timer& tmrButtonBig() { return tmrButtonBig_; }
  std::int32_t BackColor() const { return static_cast<std::int32_t>(SurfaceBackColor()); }

  void Mine_Change() { ShowAllProps(false); }
  void Mine_KeyDownFiltered(std::int16_t KeyCode, std::int16_t Shift);
  void Mine_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);

 protected:
  void UserControl_EnterFocus() override { PanelGotFocus(); }

 private:
  void InitializeControls();
  void InitializeStepButtons();
  void SetRuntimeTexts();
  void ShowLineStyle();
  void Repaint();
  std::vector<OrvaneButtonXP*> Buttons();
  void MoveStep(std::int32_t Index);
  void RotateStep(std::int32_t Index);
  // A held button that can no longer be released by the user stops repeating.
  bool StillHeld(OrvaneButtonXP& button) const;

  void cmdDefaultPos_Click();
  void cmdFullSize_Click();
  void cmdMoveCenter_Click();
  void cmdAngleZero_Click();
  void cmdEditRatio_Click();
  void cmdColor_Click();
  void cmdSelectPattern_Click();
  void cmdLineStyle_Click();
  void cmdUndo_Click();
  void cmdRedo_Click();
  void tmrButtonBig_Timer();

  ctlRatioGrid* mine_ = nullptr;
  ToolControl* mineTool_ = nullptr;
  platform::WindowlessControl* mineControl_ = nullptr;
  bool isPaused_ = false;
  bool isHidden_ = false;
  bool isActive_ = false;
  PanelPaint paint_{[this] { Repaint(); }};
  std::int32_t patternSlot_ = 0;
  double lastShowTime_ = -1e9;
  std::function<double()> clock_;
  platform::Timer* repeatClock_ = nullptr;

  std::int32_t moveIndex_ = 0;
  std::int16_t moveShift_ = 0;
  std::int32_t angleIndex_ = 0;
  std::int16_t angleShift_ = 0;
  StepRepeat moveRepeat_;
  StepRepeat angleRepeat_;

  platform::WindowlessContainer scene_;
  GradShape gradTitle_, gradBottom_;
  ctlLabel lblTitle_;
  OrvaneButtonXP cmdPause_, cmdUndo_, cmdRedo_, cmdMoveCenter_, cmdDefaultPos_, cmdFullSize_,
      cmdSendMouseInput_, cmdColor_, cmdLineStyle_, cmdSelectPattern_, cmdDelete_,
      cmdEditRatio_, cmdAngleZero_;
  std::array<OrvaneButtonXP, MoveButtonCount> cmdMove_;
  std::array<OrvaneButtonXP, 2> cmdAngle_;
  platform::Label lblRatio_, lblRatioWH_, lblRatioHW_, lblRatioDescription_;
  platform::Label lblCenter_, lblCenterX_, lblCenterY_;
  platform::Label lblSize_, lblSizeWidth_, lblSizeHeight_;
  platform::Label lblPosition_, lblPositionLeft_, lblPositionTop_, lblPositionRight_,
      lblPositionBottom_;
  platform::Label lblAngle_, lblAngle1_, lblAngle2_;
  platform::ImageBox imgPattern_;
  platform::Timer tmrShowProps_{DeferredRefreshMs, false};
  platform::Timer tmrButtonBig_{46, false};
  platform::PopupMenu mnuPopup_;

  PanelCommon::UndoButtons undo_{cmdUndo_, cmdRedo_, isPaused_};
  std::vector<platform::Event<>::Subscription> subscriptions_;
  std::vector<platform::Event<std::int16_t&, std::int16_t&, float&, float&>::Subscription> mouseSubs_;
  std::vector<platform::Event<std::int16_t&, std::int16_t&>::Subscription> keySubs_;
  PanelCommon::Listening listening_;
  PanelCommon::ToolLink tool_;

  // The automatic mouse action across the stencil, and its preview while the pointer lingers
  // on its button.
  void ApplyMouseAction();
  modAPI::DoubleRect StencilRect() const override;
  platform::POINTAPI ControlPosition() const override;
  void ShowMouseAction() override;
  platform::POINTAPI WorksheetToScreen(platform::POINTAPI client) const override;
  void SetTemplateMode() override;
  bool LensVisible() const override;
  void setLensVisible(bool visible) override;
  bool FrameVisible() const override;
  void setFrameVisible(bool visible) override;
  bool MainWindowNormal() const override;
  std::int32_t MainWindowLeft() const override;
  void setMainWindowLeft(std::int32_t left) override;
  MouseActionPreview mouseActionPreview_;
  std::vector<platform::Event<std::int16_t&>::Subscription> hoverSubs_;
};
