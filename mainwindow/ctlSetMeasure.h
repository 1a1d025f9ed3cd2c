#pragma once
// The settings panel of one measurement tool: the tool's lengths, ratios and angles as
// read-outs, and buttons to hide it, undo and redo, centre it, connect or free its lines,
// switch its labels, choose units, colours and line style, and delete it.
//
// The panel is a windowed user control; its buttons and gradient bars are windowed controls
// on it, its title and plain read-out labels windowless controls of its own scene, painted
// into its surface.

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
#include "platform/Event.h"
#include "platform/Menu.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"
#include "platform/Windowless.h"

class ctlMeasure;
class ToolControl;

class ctlSetMeasure : public platform::UserControl, public SettingControl {
 public:
  static constexpr std::int32_t PanelWidth = 357;
  static constexpr std::int32_t PanelHeight = 157;
  // Read-outs are refreshed at most this often; a refresh asked for sooner follows later.
  static constexpr double ThrottleSeconds = 0.1;
  static constexpr std::int32_t DeferredRefreshMs = 110;

  ctlSetMeasure();
  ~ctlSetMeasure() override;

  // Binds the panel to its tool (the worksheet's control, which is a ctlMeasure) and
  // refreshes the read-outs.
  void setRefControl(platform::WindowlessControl* tool);
  ctlMeasure* RefControl() const { return mine_; }
  platform::WindowlessControl* RefControlControl() const { return mineControl_; }

  std::int32_t ColorA() const { return cmdColorA_.BackColor(); }
  void setColorA(std::int32_t colour);
  std::int32_t ColorB() const { return cmdColorB_.BackColor(); }
  void setColorB(std::int32_t colour);
  std::int32_t LineWidth() const;
  void setLineWidth(std::int32_t lineStyle);
  bool Pause() const { return isPaused_; }
  void setPause(bool NewPause);
  std::int32_t Number() const { return toolNumber_; }
  void setNumber(std::int32_t number);

  // Refreshes colours and read-outs; throttled unless DontStartTimer.
  void ShowAllProps(bool DontStartTimer);
  // The panel's repaint: a PanelPaint::Hold on it makes a burst of changes paint once.
  PanelPaint& Painting() { return paint_; }
  // A new or loaded tool is set up: its first undo snapshot.
  void InitializeFinished();
  void FollowPointer(bool near) override;
  bool ButtonHoldsMouse() override { return PanelCommon::HoldsMouse(Buttons()); }
  // The panel or one of its buttons received the keyboard focus.
  void PanelGotFocus();

  // SettingControl
  bool Selected() const override;
  void setSelected(bool NewValue) override;
  bool Hidden() const override { return isHidden_; }
  void setHidden(bool NewValue) override { isHidden_ = NewValue; }
  // The tool's section of a tool-set file (ctlSetMeasure_file.cpp).
  void LoadFromFile() override;
  void StoreToFile() override;
  bool EqualsFile() override;

  // The clock of the throttle, seconds since midnight; tests put in their own.
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

  bool IsActive() const { return isActive_; }
  // The controls, for the main window's layout and for tests.
  OrvaneButtonXP& cmdPause() { return cmdPause_; }
  OrvaneButtonXP& cmdUndo() { return cmdUndo_; }
  OrvaneButtonXP& cmdRedo() { return cmdRedo_; }
  OrvaneButtonXP& cmdDefaultPos() { return cmdDefaultPos_; }
  OrvaneButtonXP& optMode(std::size_t i) { return optMode_.at(i); }
  OrvaneButtonXP& chkShowLength() { return chkShowLength_; }
  OrvaneButtonXP& chkShowAngle() { return chkShowAngle_; }
  OrvaneButtonXP& cmdUnits() { return cmdUnits_; }
  OrvaneButtonXP& cmdColorA() { return cmdColorA_; }
  OrvaneButtonXP& cmdColorB() { return cmdColorB_; }
  OrvaneButtonXP& cmdLineStyle() { return cmdLineStyle_; }
  OrvaneButtonXP& cmdDelete() { return cmdDelete_; }
  const ctlLabel& lblTitle() const { return lblTitle_; }
  const platform::Label& lblLengthA() const { return lblLengthA_; }
  const platform::Label& lblLengthB() const { return lblLengthB_; }
  const platform::Label& lblRatioA() const { return lblRatioA_; }
  const platform::Label& lblRatioB() const { return lblRatioB_; }
  const platform::Label& lblAngleVertA() const { return lblAngleVertA_; }
  const platform::Label& lblAngleVertB() const { return lblAngleVertB_; }
  const platform::Label& lblAngleA() const { return lblAngleA_; }
  const platform::Label& lblAngleB() const { return lblAngleB_; }
  const GradShape& gradTitle() const { return gradTitle_; }
  const GradShape& gradBottom() const { return gradBottom_; }
  platform::Timer& tmrShowProps() { return tmrShowProps_; }
  platform::Timer& tmrButtonBig() { return tmrButtonBig_; }
  std::int32_t BackColor() const { return static_cast<std::int32_t>(SurfaceBackColor()); }

  // The tool's events, as the worksheet raises them (public for tests).
  void Mine_Change() { ShowAllProps(false); }
  void Mine_KeyDownFiltered(std::int16_t KeyCode, std::int16_t Shift);
  void Mine_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);

 protected:
  void UserControl_EnterFocus() override { PanelGotFocus(); }

 private:
  void InitializeControls();
  void SetRuntimeTexts();
  void ShowLineStyle();
  void Repaint();
  void SetCheck(OrvaneButtonXP& button, bool on);
  std::vector<OrvaneButtonXP*> Buttons();

  void cmdColorA_Click();
  void cmdColorB_Click();
  void cmdLineStyle_Click();
  void cmdUnits_Click();
  void cmdDefaultPos_Click();
  void cmdUndo_Click();
  void cmdRedo_Click();
  void optMode_Click(std::size_t Index);
  void chkShowAngle_Click();
  void chkShowLength_Click();
  void tmrButtonBig_Timer();

  ctlMeasure* mine_ = nullptr;
  ToolControl* mineTool_ = nullptr;
  platform::WindowlessControl* mineControl_ = nullptr;
  bool isPaused_ = false;
  std::int32_t toolNumber_ = 0;
  bool isHidden_ = false;
  bool isActive_ = false;
  double lastShowTime_ = -1e9;
  PanelPaint paint_{[this] { Repaint(); }};
  std::function<double()> clock_;

  platform::WindowlessContainer scene_;
  GradShape gradTitle_, gradBottom_;
  ctlLabel lblTitle_;
  OrvaneButtonXP cmdPause_, cmdUndo_, cmdRedo_, cmdDefaultPos_;
  std::array<OrvaneButtonXP, 2> optMode_;
  OrvaneButtonXP chkShowLength_, chkShowAngle_, cmdUnits_, cmdColorA_, cmdColorB_,
      cmdLineStyle_, cmdDelete_;
  platform::Label lblLength_, lblLengthA_, lblLengthB_;
  platform::Label lblRatio_, lblRatioA_, lblRatioB_;
  platform::Label lblAngleVert_, lblAngleVertA_, lblAngleVertB_;
  platform::Label lblAngle_, lblAngleA_, lblAngleB_;
  platform::Timer tmrShowProps_{DeferredRefreshMs, false};
  platform::Timer tmrButtonBig_{45, false};
  platform::PopupMenu mnuPopup_;

  PanelCommon::UndoButtons undo_{cmdUndo_, cmdRedo_, isPaused_};
  std::vector<platform::Event<>::Subscription> subscriptions_;
  PanelCommon::Listening listening_;
  PanelCommon::ToolLink tool_;
};
