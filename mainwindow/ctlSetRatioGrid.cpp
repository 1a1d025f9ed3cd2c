#include "mainwindow/ctlSetRatioGrid.h"

#include <cmath>

#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "core/NumberFormat.h"
#include "core/clsGlobalEvents.h"
#include "core/modAPI_format.h"
#include "core/modAPI_hover.h"
#include "mainwindow/ButtonPictures.h"
#include "mainwindow/PanelCommon.h"
#include "mainwindow/PanelServices.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "worksheet/ToolControl.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

using PanelCommon::StyleButton;

constexpr std::int32_t kDescriptionX = 108;
constexpr std::int32_t kDescriptionY = 72;
constexpr std::int32_t kDescriptionWidth = 245;
constexpr std::int32_t kLabelHeight = 15;

// Where each step button sits (left, top), by index.
constexpr std::array<std::array<std::int32_t, 2>, ctlSetRatioGrid::MoveButtonCount> kMovePlaces{{
    {110, 97}, {130, 97}, {234, 97}, {254, 97},      // move
    {110, 145}, {130, 145}, {110, 169}, {130, 169},  // left and right edges
    {234, 145}, {254, 145}, {234, 169}, {254, 169},  // top and bottom edges
    {110, 121}, {130, 121}, {234, 121}, {254, 121},  // width and height
    {6, 121}, {26, 121},                             // size keeping the ratio
}};

constexpr std::array<ButtonPicture, ctlSetRatioGrid::MoveButtonCount> kMovePictures{
    ButtonPicture::StepLeft,  ButtonPicture::StepRight, ButtonPicture::StepUp,
    ButtonPicture::StepDown,  ButtonPicture::EdgeLeft,  ButtonPicture::EdgeRight,
    ButtonPicture::EdgeLeft,  ButtonPicture::EdgeRight, ButtonPicture::EdgeUp,
    ButtonPicture::EdgeDown,  ButtonPicture::EdgeUp,    ButtonPicture::EdgeDown,
    ButtonPicture::Narrower,  ButtonPicture::Wider,     ButtonPicture::Lower,
    ButtonPicture::Taller,    ButtonPicture::Smaller,   ButtonPicture::Larger,
};

QString WithBlank(const QString& text) { return text + QLatin1Char(' '); }

QString Text(std::int32_t id, const char* english) {
  return MlStringModule::MlString(id, QString::fromUtf8(english));
}

}  // namespace

ctlSetRatioGrid::ctlSetRatioGrid()
    : clock_([] { return platform::Application::SecondsSinceMidnight(); }),
      moveRepeat_([this] { MoveStep(moveIndex_); }, [this] { return moveShift_ > 0 ? 1 : 0; }),
      angleRepeat_([this] { RotateStep(angleIndex_); },
                   [this] { return (angleShift_ & 3) != 0 ? 2 : 0; }),
      mouseActionPreview_([this](bool on) {
        if (mine_) mine_->setPreviewMouseAction(on);
      }) {
  Move(0, 0, PanelWidth, PanelHeight);
  setSurfaceBackColor(PanelCommon::kInactiveBack);
  InitializeControls();
  InitializeStepButtons();
  SetRuntimeTexts();
  listening_ = PanelCommon::Listen(
      {scene_, paint_, tmrShowProps_, tmrButtonBig_},
      [this] {
        SetRuntimeTexts();
        ShowAllProps(false);
      },
      [this] { ShowAllProps(true); }, [this] { tmrButtonBig_Timer(); });
}

ctlSetRatioGrid::~ctlSetRatioGrid() {
  moveRepeat_.Release();
  angleRepeat_.Release();
  tool_.Release();
}

void ctlSetRatioGrid::InitializeControls() {
  PanelCommon::SetUpBands({*this, lblTitle_, gradTitle_, gradBottom_}, scene_, 212);

  const PanelCommon::ButtonPlace places[] = {
      {cmdPause_, 4, 20, 21, 21},          {cmdUndo_, 28, 20, 21, 21},
      {cmdRedo_, 48, 20, 21, 21},          {cmdMoveCenter_, 72, 20, 21, 21},
      {cmdDefaultPos_, 92, 20, 21, 21},    {cmdFullSize_, 112, 20, 21, 21},
      {cmdSendMouseInput_, 136, 20, 21, 21}, {cmdColor_, 160, 20, 21, 21},
      {cmdLineStyle_, 180, 20, 21, 21},    {cmdSelectPattern_, 200, 20, 21, 21},
      {cmdDelete_, 332, 20, 21, 21},       {cmdEditRatio_, 84, 67, 21, 21},
      {cmdAngleZero_, 26, 193, 21, 13},
  };
  PanelCommon::PlaceButtons(*this, places);
  const std::pair<OrvaneButtonXP*, ButtonPicture> pictures[] = {
      {&cmdPause_, ButtonPicture::Hide},
      {&cmdUndo_, ButtonPicture::Undo},
      {&cmdRedo_, ButtonPicture::Redo},
      {&cmdMoveCenter_, ButtonPicture::Centre},
      {&cmdDefaultPos_, ButtonPicture::DefaultPosition},
      {&cmdFullSize_, ButtonPicture::FitToWorksheet},
      {&cmdSendMouseInput_, ButtonPicture::MouseAction},
      {&cmdSelectPattern_, ButtonPicture::Patterns},
      {&cmdEditRatio_, ButtonPicture::SpecialRatio},
  };
  for (const auto& [button, picture] : pictures) ButtonPictures::Apply(*button, picture);
  cmdPause_.setControlType(1);
  PanelCommon::StyleSwatch(cmdColor_);
  PanelCommon::StyleLineStyleButton(cmdLineStyle_);
  PanelCommon::StyleDeleteButton(cmdDelete_);
  cmdAngleZero_.setCaption(QStringLiteral("0\u00b0"));
  cmdPause_.setTag(PanelCommon::kPauseTag);

  lblTitle_.setCaption(QStringLiteral("Stencil Tool"));

  const PanelCommon::ReadoutRow rows[] = {
      {&lblRatio_, &lblRatioWH_, &lblRatioHW_, 48},
      {nullptr, &lblRatioDescription_, nullptr, kDescriptionY},
      {&lblCenter_, &lblCenterX_, &lblCenterY_, 96},
      {&lblSize_, &lblSizeWidth_, &lblSizeHeight_, 120},
      {&lblPosition_, &lblPositionLeft_, &lblPositionTop_, 144},
      {nullptr, &lblPositionRight_, &lblPositionBottom_, 168},
      {&lblAngle_, &lblAngle1_, &lblAngle2_, 192},
  };
  PanelCommon::PlaceReadouts(scene_, rows, platform::vbRightJustify);
  lblRatioDescription_.Move(kDescriptionX, kDescriptionY, kDescriptionWidth, kLabelHeight);
  lblRatioDescription_.setAlignment(platform::vbLeftJustify);
  scene_.Add(imgPattern_);
  imgPattern_.Move(224, 16, 45, 29);
  lblRatio_.setCaption(QStringLiteral("Ratio "));
  lblCenter_.setCaption(QStringLiteral("Center "));
  lblSize_.setCaption(QStringLiteral("Size "));
  lblPosition_.setCaption(QStringLiteral("Position "));
  lblAngle_.setCaption(QStringLiteral("Angle "));

  const auto click = [this](OrvaneButtonXP& b, auto handler) {
    subscriptions_.push_back(b.Click.Subscribe([this, handler] { (this->*handler)(); }));
  };
  subscriptions_.push_back(cmdPause_.Click.Subscribe([this] { setPause(!Pause()); }));
  subscriptions_.push_back(cmdDelete_.Click.Subscribe([this] { DeleteMe.Raise(); }));
  click(cmdUndo_, &ctlSetRatioGrid::cmdUndo_Click);
  click(cmdRedo_, &ctlSetRatioGrid::cmdRedo_Click);
  click(cmdMoveCenter_, &ctlSetRatioGrid::cmdMoveCenter_Click);
  click(cmdDefaultPos_, &ctlSetRatioGrid::cmdDefaultPos_Click);
  click(cmdFullSize_, &ctlSetRatioGrid::cmdFullSize_Click);
  click(cmdAngleZero_, &ctlSetRatioGrid::cmdAngleZero_Click);
  click(cmdEditRatio_, &ctlSetRatioGrid::cmdEditRatio_Click);
  click(cmdColor_, &ctlSetRatioGrid::cmdColor_Click);
  click(cmdSelectPattern_, &ctlSetRatioGrid::cmdSelectPattern_Click);
  click(cmdLineStyle_, &ctlSetRatioGrid::cmdLineStyle_Click);
  click(cmdSendMouseInput_, &ctlSetRatioGrid::ApplyMouseAction);
  hoverSubs_.push_back(cmdSendMouseInput_.MouseIn.Subscribe(
      [this](std::int16_t&) { mouseActionPreview_.MouseIn(); }));
  hoverSubs_.push_back(cmdSendMouseInput_.MouseOut.Subscribe(
      [this](std::int16_t&) { mouseActionPreview_.MouseOut(); }));
  mouseSubs_.push_back(cmdMoveCenter_.MouseDown.Subscribe(
      [this](std::int16_t&, std::int16_t& shift, float&, float&) { moveShift_ = shift; }));
  mouseSubs_.push_back(cmdAngleZero_.MouseDown.Subscribe(
      [this](std::int16_t&, std::int16_t& shift, float&, float&) { angleShift_ = shift; }));
}

void ctlSetRatioGrid::InitializeStepButtons() {
  for (std::size_t i = 0; i < MoveButtonCount; ++i) {
    OrvaneButtonXP& b = cmdMove_[i];
    b.AttachTo(*this);
    b.Move(kMovePlaces[i][0], kMovePlaces[i][1], 21, 13);
    StyleButton(b);
    ButtonPictures::Apply(b, kMovePictures[i]);
    const auto index = static_cast<std::int32_t>(i);
    mouseSubs_.push_back(b.MouseDown.Subscribe(
        [this, index](std::int16_t& button, std::int16_t& shift, float&, float&) {
          if (button != 1) return;
          moveShift_ = shift;
          moveIndex_ = index;
          moveRepeat_.Press();
        }));
    mouseSubs_.push_back(b.MouseUp.Subscribe([this](std::int16_t&, std::int16_t&, float&, float&) {
      moveRepeat_.Release();
      undo_.Add();
    }));
    keySubs_.push_back(b.KeyDown.Subscribe([this, index](std::int16_t& key, std::int16_t& shift) {
      moveShift_ = shift;
      if (key == platform::vbKeySpace) MoveStep(index);
    }));
    keySubs_.push_back(b.KeyUp.Subscribe([this](std::int16_t&, std::int16_t& shift) {
      moveShift_ = shift;
      undo_.Add();
    }));
  }
  for (std::size_t i = 0; i < cmdAngle_.size(); ++i) {
    OrvaneButtonXP& b = cmdAngle_[i];
    b.AttachTo(*this);
    b.Move(i == 0 ? 6 : 46, 193, 21, 13);
    StyleButton(b);
    ButtonPictures::Apply(b, i == 0 ? ButtonPicture::TurnCounterClockwise : ButtonPicture::TurnClockwise);
    const auto index = static_cast<std::int32_t>(i);
    mouseSubs_.push_back(b.MouseDown.Subscribe(
        [this, index](std::int16_t& button, std::int16_t& shift, float&, float&) {
          if (button != 1) return;
          angleShift_ = shift;
          angleIndex_ = index;
          angleRepeat_.Press();
        }));
    mouseSubs_.push_back(b.MouseUp.Subscribe([this](std::int16_t&, std::int16_t&, float&, float&) {
      angleRepeat_.Release();
      undo_.Add();
    }));
    keySubs_.push_back(b.KeyDown.Subscribe([this, index](std::int16_t& key, std::int16_t& shift) {
      angleShift_ = shift;
      if (key == platform::vbKeySpace) RotateStep(index);
    }));
    keySubs_.push_back(b.KeyUp.Subscribe([this](std::int16_t&, std::int16_t& shift) {
      angleShift_ = shift;
      undo_.Add();
    }));
  }
}

void ctlSetRatioGrid::SetRuntimeTexts() {
  const auto tip = [](std::int32_t id, auto& control) { PanelCommon::SetToolTip(id, control); };
  const auto caption = [](std::int32_t id, auto& control) { PanelCommon::SetCaption(id, control); };
  tip(184, cmdAngle_[0]);
  tip(185, cmdAngle_[1]);
  tip(187, cmdAngleZero_);
  tip(6, cmdColor_);
  tip(178, cmdDefaultPos_);
  tip(177, cmdDelete_);
  tip(192, cmdEditRatio_);
  tip(190, cmdFullSize_);
  tip(191, cmdLineStyle_);
  constexpr std::array<std::int32_t, MoveButtonCount> moveTips{
      182, 180, 179, 181, 194, 193, 196, 195, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206};
  for (std::size_t i = 0; i < MoveButtonCount; ++i) tip(moveTips[i], cmdMove_[i]);
  tip(183, cmdMoveCenter_);
  tip(189, cmdPause_);
  tip(208, cmdRedo_);
  tip(175, cmdSelectPattern_);
  tip(188, cmdSendMouseInput_);
  tip(207, cmdUndo_);
  tip(11, imgPattern_);
  caption(35, lblAngle_);
  tip(34, lblAngle1_);
  tip(32, lblAngle2_);
  caption(40, lblCenter_);
  tip(39, lblCenterX_);
  tip(37, lblCenterY_);
  caption(20, lblPosition_);
  tip(24, lblPositionBottom_);
  caption(18, lblRatio_);
  tip(19, lblRatio_);
  tip(15, lblRatioDescription_);
  tip(13, lblRatioHW_);
  tip(17, lblRatioWH_);
  caption(30, lblSize_);
  tip(27, lblSizeHeight_);
  tip(29, lblSizeWidth_);
  caption(209, lblTitle_);
}

void ctlSetRatioGrid::setRefControl(platform::WindowlessControl* tool) {
  mine_ = dynamic_cast<ctlRatioGrid*>(tool);
  mineTool_ = mine_;
  mineControl_ = tool;
  undo_.setHistory(mine_ ? &mine_->History : nullptr);
  tool_.Follow(mine_, *this);
  ShowAllProps(false);
}

void ctlSetRatioGrid::setRepeatClock(platform::Timer* clock) {
  moveRepeat_.Release();
  angleRepeat_.Release();
  repeatClock_ = clock;
  moveRepeat_.setClock(clock);
  angleRepeat_.setClock(clock);
}

void ctlSetRatioGrid::setColor(std::int32_t colour) {
  cmdColor_.setBackColor(colour);
  if (mine_) mine_->setColor(static_cast<std::uint32_t>(colour));
}

std::int32_t ctlSetRatioGrid::LineWidth() const { return mine_ ? mine_->LineWidth() : 0; }

void ctlSetRatioGrid::setLineWidth(std::int32_t lineStyle) {
  if (mine_) mine_->setLineWidth(lineStyle);
  ShowLineStyle();
}

void ctlSetRatioGrid::ShowLineStyle() { PanelCommon::ShowLineStyle(cmdLineStyle_, LineWidth()); }

void ctlSetRatioGrid::setPause(bool NewPause) {
  isPaused_ = NewPause;
  PanelCommon::ShowPaused(cmdPause_, Buttons(), mineControl_, NewPause);
  if (NewPause) {
    // A disabled step button can no longer be released by the user.
    moveRepeat_.Release();
    angleRepeat_.Release();
  } else {
    undo_.Refresh();
  }
}

bool ctlSetRatioGrid::Selected() const { return mineTool_ && mineTool_->Selected(); }

void ctlSetRatioGrid::setSelected(bool NewValue) {
  if (mineTool_) mineTool_->setSelected(NewValue);
}

void ctlSetRatioGrid::ShowAllProps(bool DontStartTimer) {
  const double interval = StepHeld() ? RepeatThrottleSeconds : ThrottleSeconds;
  if (!PanelCommon::RefreshNow(clock_(), interval, DontStartTimer, lastShowTime_, tmrShowProps_)) return;
  if (!mine_) return;

  const PanelPaint::Hold hold(paint_);  // one repaint at the end, not one per read-out
  if (PanelCommon::ApplyLook({*this, lblTitle_, gradTitle_, gradBottom_}, Selected(), isActive_))
    ShowMe.Raise();

  const modAPI::DoubleRect R = mine_->RectBound();
  const double l = modAPI::RoundDecimals(R.Left, 0);
  const double t = modAPI::RoundDecimals(R.Top, 0);
  const double r = modAPI::RoundDecimals(R.Right, 0);
  const double b = modAPI::RoundDecimals(R.Bottom, 0);
  const double angle = mine_->RotationAngle();
  const auto whole = [](double v) { return vb::Format(v, u"0"); };
  lblAngle1_.setCaption(WithBlank(vb::Format(angle * 180 / modAPI::Pi, u"0.0") + QChar(0xB0)));
  lblAngle2_.setCaption(WithBlank(vb::Format(angle, u"0.000") + QStringLiteral(" rad")));
  lblCenterX_.setCaption(WithBlank(QStringLiteral("X = ") + vb::Format((r - l + 1) / 2 + l - 1, u"#0.0")));
  lblCenterY_.setCaption(WithBlank(QStringLiteral("Y = ") + vb::Format((b - t + 1) / 2 + t - 1, u"#0.0")));
  lblSizeWidth_.setCaption(WithBlank(Text(329, "W = ") + whole(r - l + 1)));
  lblSizeHeight_.setCaption(WithBlank(Text(330, "H = ") + whole(b - t + 1)));
  lblPositionLeft_.setCaption(WithBlank(Text(331, "left = ") + whole(l)));
  lblPositionRight_.setCaption(WithBlank(Text(332, "right = ") + whole(r)));
  lblPositionTop_.setCaption(WithBlank(Text(333, "top = ") + whole(t)));
  lblPositionBottom_.setCaption(WithBlank(Text(334, "bottom = ") + whole(b)));
  lblRatioWH_.setCaption(WithBlank(Text(335, "W:H = ") + modAPI::FormatRatio(mine_->PixelRatio(false))));
  lblRatioHW_.setCaption(WithBlank(Text(336, "H:W = ") + modAPI::FormatRatio(mine_->PixelRatioReciprocal())));

  bool inverted = false;
  const std::int32_t i = modAPI::FindSpecialRatio(mine_->PixelRatio(false), inverted);
  QString description;
  if (i >= 0 && static_cast<std::size_t>(i) < modAPI::SpecialRatioValues.size() &&
      modAPI::EqualSignificant(mine_->PixelRatio(true), modAPI::SpecialRatioValues[static_cast<std::size_t>(i)], 3))
    description = WithBlank(modAPI::SpecialRatioName(i, inverted, QStringLiteral("  "), true));
  lblRatioDescription_.setCaption(description);

  undo_.Refresh();
  paint_.Request();
}

void ctlSetRatioGrid::InitializeFinished() {
  undo_.First();
  // The first tick of the main window's hover lets it run once, which brings the buttons to
  // their size at rest, and stops it while the pointer is not near.
  tmrButtonBig_.setEnabled(true);
}

void ctlSetRatioGrid::Repaint() { PanelCommon::PaintPanel(*this, gradTitle_, scene_); }

std::vector<OrvaneButtonXP*> ctlSetRatioGrid::Buttons() {
  std::vector<OrvaneButtonXP*> all{&cmdPause_,      &cmdUndo_,         &cmdRedo_,
                                   &cmdMoveCenter_, &cmdDefaultPos_,   &cmdFullSize_,
                                   &cmdSendMouseInput_, &cmdColor_,    &cmdLineStyle_,
                                   &cmdSelectPattern_, &cmdDelete_,    &cmdEditRatio_,
                                   &cmdAngleZero_};
  for (OrvaneButtonXP& b : cmdMove_) all.push_back(&b);
  for (OrvaneButtonXP& b : cmdAngle_) all.push_back(&b);
  return all;
}

void ctlSetRatioGrid::ReleaseHeldStep() {
  if (!StepHeld()) return;
  moveRepeat_.Release();
  angleRepeat_.Release();
  undo_.Add();
}

bool ctlSetRatioGrid::StillHeld(OrvaneButtonXP& button) const {
  return Visible() && button.Visible() && button.TakesInput() && (button.ButtonsDown() & 1) != 0;
}

void ctlSetRatioGrid::MoveStep(std::int32_t Index) {
  if (!mine_) return;
  if (moveRepeat_.Held() && !StillHeld(cmdMove_.at(static_cast<std::size_t>(Index)))) {
    moveRepeat_.Release();
    undo_.Add();
    return;
  }
  mine_->setRectBound(StencilSteps::MoveStep(mine_->RectBound(), mine_->RotationAngle(), Index, moveShift_));
  ShowAllProps(false);
}

void ctlSetRatioGrid::RotateStep(std::int32_t Index) {
  if (!mine_) return;
  if (angleRepeat_.Held() && !StillHeld(cmdAngle_.at(static_cast<std::size_t>(Index)))) {
    angleRepeat_.Release();
    undo_.Add();
    return;
  }
  mine_->ModifyAngle(Index == 1, static_cast<AngleStep>(StencilSteps::RotateMode(angleShift_)));
  ShowAllProps(false);
}

void ctlSetRatioGrid::cmdMoveCenter_Click() {
  if (!mine_) return;
  mine_->CenterToScreen(moveShift_ > 0, 0, false, false);
  undo_.Add();
  ShowAllProps(false);
}

void ctlSetRatioGrid::cmdDefaultPos_Click() {
  if (!mine_) return;
  mine_->setRotationAngle(0);
  mine_->CenterToScreen(false, 0, false, true);
  undo_.Add();
  ShowAllProps(false);
}

void ctlSetRatioGrid::cmdFullSize_Click() {
  if (!mine_) return;
  mine_->setRotationAngle(0);
  mine_->CenterToScreen(false, 0, true, false);
  undo_.Add();
  ShowAllProps(false);
}

void ctlSetRatioGrid::cmdAngleZero_Click() {
  if (!mine_) return;
  mine_->setRotationAngle(StencilSteps::ZeroAngleFor(angleShift_));
  undo_.Add();
  ShowAllProps(false);
}

void ctlSetRatioGrid::cmdEditRatio_Click() {
  if (!mine_) return;
  const double current = mine_->PixelRatio(false);
  double wanted = current;
  if (!GetPanelServices().EditRatio(current, wanted)) return;
  // A ratio that cannot give a width is refused, as the dialog never offers one.
  if (!std::isfinite(wanted) || wanted <= 0 || mine_->PixelRatio(false) == wanted) return;
  modAPI::DoubleRect R = mine_->RectBound();
  const double span = mine_->PixelHeight() * wanted - 1;
  const double d = (span - (R.Right - R.Left)) / 2;
  R.Left -= d;
  R.Right += d;
  mine_->setRectBound(R);
  undo_.Add();
  ShowAllProps(false);
}

void ctlSetRatioGrid::cmdColor_Click() {
  setColor(PanelCommon::PickColor(Color()));
  undo_.Add();
}

void ctlSetRatioGrid::cmdSelectPattern_Click() {
  if (!mine_) return;
  PatternSlots patterns = mine_->PatternList();
  // A cancelled dialog leaves the copy as it was, and putting it back changes nothing.
  GetPanelServices().SelectPattern(patterns, patternSlot_);
  mine_->setPatternList(patterns);
  undo_.Add();
  ShowPattern();
}

void ctlSetRatioGrid::ShowPattern() {
  if (!mine_) return;
  const platform::PictureRef picture =
      GetPanelServices().GetPatternPicture(mine_->PatternList(), imgPattern_.Width(), imgPattern_.Height());
  imgPattern_.setPicture(platform::HasImage(picture) ? picture->Bits() : platform::Image());
}

void ctlSetRatioGrid::cmdLineStyle_Click() {
  setLineWidth(PanelCommon::PickLineStyle(LineWidth()));
  undo_.Add();
}

void ctlSetRatioGrid::cmdUndo_Click() {
  if (!mine_) return;
  undo_.Undo();
  ShowPattern();
  ShowAllProps(false);
}

void ctlSetRatioGrid::cmdRedo_Click() {
  if (!mine_) return;
  undo_.Redo();
  ShowPattern();
  ShowAllProps(false);
}

void ctlSetRatioGrid::Mine_KeyDownFiltered(std::int16_t KeyCode, std::int16_t Shift) {
  if (Shift != 0) return;
  if (KeyCode == platform::vbKeyEnd) cmdDefaultPos_Click();
  else if (KeyCode == platform::vbKeyDelete) DeleteMe.Raise();
}

void ctlSetRatioGrid::Mine_MouseUp(std::int16_t Button, std::int16_t, float, float) {
  if (Button != 2) return;
  if (PanelCommon::RemoveChosen(mnuPopup_,
                               MlStringModule::MlString(328, QStringLiteral("Remove stencil tool "))))
    DeleteMe.Raise();
}

void ctlSetRatioGrid::FollowPointer(bool near) { PanelCommon::FollowPointer(tmrButtonBig_, near); }

void ctlSetRatioGrid::tmrButtonBig_Timer() {
  // A panel out of the list's sight is left alone.
  if (!Visible()) return;
  modAPI::EnlargeButtonUnderCursor(Buttons(), GetPanelServices().MainWindowDisabled());
}

void ctlSetRatioGrid::PanelGotFocus() { PanelCommon::PanelGotFocus(mineControl_); }

void ctlSetRatioGrid::ApplyMouseAction() {
  if (mine_) SyntheticDrag::ApplyMouseAction(*this);
}

modAPI::DoubleRect ctlSetRatioGrid::StencilRect() const { return mine_->RectBound(); }

platform::POINTAPI ctlSetRatioGrid::ControlPosition() const {
  return GetPanelServices().ControlPosition(mineControl_);
}

void ctlSetRatioGrid::ShowMouseAction() { mine_->ShowMouseAction(); }

platform::POINTAPI ctlSetRatioGrid::WorksheetToScreen(platform::POINTAPI client) const {
  return GetPanelServices().DragWindows().WorksheetToScreen(client);
}

void ctlSetRatioGrid::SetTemplateMode() { GetPanelServices().DragWindows().SetTemplateMode(); }

bool ctlSetRatioGrid::LensVisible() const { return GetPanelServices().DragWindows().LensVisible(); }

void ctlSetRatioGrid::setLensVisible(bool visible) {
  GetPanelServices().DragWindows().setLensVisible(visible);
}

bool ctlSetRatioGrid::FrameVisible() const {
  return GetPanelServices().DragWindows().FrameVisible();
}

void ctlSetRatioGrid::setFrameVisible(bool visible) {
  GetPanelServices().DragWindows().setFrameVisible(visible);
}

bool ctlSetRatioGrid::MainWindowNormal() const {
  return GetPanelServices().DragWindows().MainWindowNormal();
}

std::int32_t ctlSetRatioGrid::MainWindowLeft() const {
  return GetPanelServices().DragWindows().MainWindowLeft();
}

void ctlSetRatioGrid::setMainWindowLeft(std::int32_t left) {
  GetPanelServices().DragWindows().setMainWindowLeft(left);
}
