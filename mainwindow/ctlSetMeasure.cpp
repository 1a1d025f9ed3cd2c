#include "mainwindow/ctlSetMeasure.h"

#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "core/clsGlobalEvents.h"
#include "core/modAPI_colors.h"
#include "core/modAPI_format.h"
#include "core/modAPI_hover.h"
#include "mainwindow/ButtonPictures.h"
#include "mainwindow/PanelCommon.h"
#include "mainwindow/PanelServices.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "worksheet/ToolControl.h"
#include "worksheet/ctlMeasure.h"

namespace {

constexpr std::int32_t kButtonTop = 20;
constexpr std::int32_t kButtonSize = 21;

QString WithBlank(const QString& text) { return text + QLatin1Char(' '); }

}  // namespace

ctlSetMeasure::ctlSetMeasure() : clock_([] { return platform::Application::SecondsSinceMidnight(); }) {
  Move(0, 0, PanelWidth, PanelHeight);
  setSurfaceBackColor(PanelCommon::kInactiveBack);
  InitializeControls();
  SetRuntimeTexts();
  listening_ = PanelCommon::Listen(
      {scene_, paint_, tmrShowProps_, tmrButtonBig_},
      [this] {
        SetRuntimeTexts();
        ShowAllProps(false);
        setNumber(Number());
      },
      [this] { ShowAllProps(true); }, [this] { tmrButtonBig_Timer(); });
}

// Release the tool's events before the controls go.
ctlSetMeasure::~ctlSetMeasure() { tool_.Release(); }

void ctlSetMeasure::InitializeControls() {
  PanelCommon::SetUpBands({*this, lblTitle_, gradTitle_, gradBottom_}, scene_, 140);

  const auto at = [](OrvaneButtonXP& button, std::int32_t x) {
    return PanelCommon::ButtonPlace{button, x, kButtonTop, kButtonSize, kButtonSize};
  };
  const PanelCommon::ButtonPlace places[] = {
      at(cmdPause_, 4),        at(cmdUndo_, 28),        at(cmdRedo_, 48),
      at(cmdDefaultPos_, 72),  at(optMode_[0], 96),     at(optMode_[1], 116),
      at(chkShowLength_, 160), at(chkShowAngle_, 180),  at(cmdUnits_, 204),
      at(cmdColorA_, 228),     at(cmdColorB_, 248),     at(cmdLineStyle_, 268),
      at(cmdDelete_, 332),
  };
  PanelCommon::PlaceButtons(*this, places);
  for (OrvaneButtonXP* check : {&cmdPause_, &optMode_[0], &optMode_[1], &chkShowLength_, &chkShowAngle_})
    check->setControlType(1);
  PanelCommon::StyleSwatch(cmdColorA_);
  PanelCommon::StyleSwatch(cmdColorB_);
  const std::pair<OrvaneButtonXP*, ButtonPicture> pictures[] = {
      {&cmdPause_, ButtonPicture::Hide},
      {&cmdUndo_, ButtonPicture::Undo},
      {&cmdRedo_, ButtonPicture::Redo},
      {&cmdDefaultPos_, ButtonPicture::DefaultPosition},
      {&optMode_[0], ButtonPicture::Connected},
      {&optMode_[1], ButtonPicture::Free},
      {&chkShowLength_, ButtonPicture::LengthLabels},
      {&chkShowAngle_, ButtonPicture::AngleLabels},
      {&cmdUnits_, ButtonPicture::Units},
  };
  for (const auto& [button, picture] : pictures) ButtonPictures::Apply(*button, picture);
  cmdColorA_.setCaption(QStringLiteral("a"));
  cmdColorB_.setCaption(QStringLiteral("b"));
  PanelCommon::StyleLineStyleButton(cmdLineStyle_);
  PanelCommon::StyleDeleteButton(cmdDelete_);
  cmdPause_.setTag(PanelCommon::kPauseTag);

  const PanelCommon::ReadoutRow rows[] = {{&lblLength_, &lblLengthA_, &lblLengthB_, 48},
                                          {&lblRatio_, &lblRatioA_, &lblRatioB_, 72},
                                          {&lblAngleVert_, &lblAngleVertA_, &lblAngleVertB_, 96},
                                          {&lblAngle_, &lblAngleA_, &lblAngleB_, 120}};
  PanelCommon::PlaceReadouts(scene_, rows, platform::vbLeftJustify);

  // The design-time texts.
  lblLength_.setCaption(QStringLiteral("Length "));
  lblRatio_.setCaption(QStringLiteral("Ratio "));
  lblAngleVert_.setCaption(QStringLiteral("Vertical angle "));
  lblAngle_.setCaption(QStringLiteral("Angle "));
  lblTitle_.setCaption(QStringLiteral("Measurement Tool "));

  subscriptions_.push_back(cmdPause_.Click.Subscribe([this] { setPause(!Pause()); }));
  subscriptions_.push_back(cmdUndo_.Click.Subscribe([this] { cmdUndo_Click(); }));
  subscriptions_.push_back(cmdRedo_.Click.Subscribe([this] { cmdRedo_Click(); }));
  subscriptions_.push_back(cmdDefaultPos_.Click.Subscribe([this] { cmdDefaultPos_Click(); }));
  subscriptions_.push_back(optMode_[0].Click.Subscribe([this] { optMode_Click(0); }));
  subscriptions_.push_back(optMode_[1].Click.Subscribe([this] { optMode_Click(1); }));
  subscriptions_.push_back(chkShowLength_.Click.Subscribe([this] { chkShowLength_Click(); }));
  subscriptions_.push_back(chkShowAngle_.Click.Subscribe([this] { chkShowAngle_Click(); }));
  subscriptions_.push_back(cmdUnits_.Click.Subscribe([this] { cmdUnits_Click(); }));
  subscriptions_.push_back(cmdColorA_.Click.Subscribe([this] { cmdColorA_Click(); }));
  subscriptions_.push_back(cmdColorB_.Click.Subscribe([this] { cmdColorB_Click(); }));
  subscriptions_.push_back(cmdLineStyle_.Click.Subscribe([this] { cmdLineStyle_Click(); }));
  subscriptions_.push_back(cmdDelete_.Click.Subscribe([this] { DeleteMe.Raise(); }));
}

void ctlSetMeasure::SetRuntimeTexts() {
  using PanelCommon::SetCaption;
  using PanelCommon::SetToolTip;
  SetToolTip(219, chkShowAngle_);
  SetToolTip(218, chkShowLength_);
  SetToolTip(212, cmdColorA_);
  SetToolTip(214, cmdColorB_);
  SetToolTip(216, cmdDefaultPos_);
  SetToolTip(215, cmdDelete_);
  SetToolTip(191, cmdLineStyle_);
  SetToolTip(189, cmdPause_);
  SetToolTip(208, cmdRedo_);
  SetToolTip(207, cmdUndo_);
  SetToolTip(221, cmdUnits_);
  SetCaption(35, lblAngle_);
  SetToolTip(53, lblAngle_);
  SetCaption(51, lblAngleVert_);
  SetToolTip(52, lblAngleVert_);
  SetCaption(47, lblLength_);
  SetToolTip(48, lblLength_);
  SetCaption(18, lblRatio_);
  SetToolTip(46, lblRatio_);
  SetToolTip(217, optMode_[0]);
  SetToolTip(220, optMode_[1]);
}

void ctlSetMeasure::setRefControl(platform::WindowlessControl* tool) {
  mine_ = dynamic_cast<ctlMeasure*>(tool);
  mineTool_ = mine_;
  mineControl_ = tool;
  undo_.setHistory(mine_ ? &mine_->History : nullptr);
  tool_.Follow(mine_, *this);
  ShowAllProps(false);
}

void ctlSetMeasure::setColorA(std::int32_t colour) {
  PanelCommon::ShowSwatchColor(cmdColorA_, colour);
  if (mine_) mine_->setColorA(colour);
}

void ctlSetMeasure::setColorB(std::int32_t colour) {
  PanelCommon::ShowSwatchColor(cmdColorB_, colour);
  if (mine_) mine_->setColorB(colour);
}

std::int32_t ctlSetMeasure::LineWidth() const { return mine_ ? mine_->LineWidth() : 0; }

void ctlSetMeasure::setLineWidth(std::int32_t lineStyle) {
  if (mine_) mine_->setLineWidth(lineStyle);
  ShowLineStyle();
}

void ctlSetMeasure::ShowLineStyle() { PanelCommon::ShowLineStyle(cmdLineStyle_, LineWidth()); }

void ctlSetMeasure::setNumber(std::int32_t number) {
  toolNumber_ = number;
  const PanelPaint::Hold hold(paint_);  // the title's ten copies change together
  lblTitle_.setCaption(MlStringModule::MlString(325, QStringLiteral("Measurement Tool ")) +
                       QString::number(number));
  if (mine_) mine_->setNumber(number);
}

void ctlSetMeasure::setPause(bool NewPause) {
  isPaused_ = NewPause;
  PanelCommon::ShowPaused(cmdPause_, Buttons(), mineControl_, NewPause);
  if (!NewPause) undo_.Refresh();
}

bool ctlSetMeasure::Selected() const { return mineTool_ && mineTool_->Selected(); }

void ctlSetMeasure::setSelected(bool NewValue) {
  if (mineTool_) mineTool_->setSelected(NewValue);
}

void ctlSetMeasure::ShowAllProps(bool DontStartTimer) {
  if (!PanelCommon::RefreshNow(clock_(), ThrottleSeconds, DontStartTimer, lastShowTime_, tmrShowProps_))
    return;
  if (!mine_) return;

  const PanelPaint::Hold hold(paint_);  // one repaint at the end, not one per read-out
  if (PanelCommon::ApplyLook({*this, lblTitle_, gradTitle_, gradBottom_}, Selected(), isActive_))
    ShowMe.Raise();

  const ctlMeasure& t = *mine_;
  const std::int32_t angleMode = t.AngleMode();
  lblAngleA_.setCaption(WithBlank(QStringLiteral("ab = ") + modAPI::FormatAngle(t.AngleAToB(), angleMode)));
  lblAngleB_.setCaption(WithBlank(QStringLiteral("ba = ") + modAPI::FormatAngle(t.AngleBToA(), angleMode)));
  lblAngleVertA_.setCaption(WithBlank(modAPI::FormatAngle(t.AngleVertA(), angleMode)));
  lblAngleVertB_.setCaption(WithBlank(modAPI::FormatAngle(t.AngleVertB(), angleMode)));
  lblRatioA_.setCaption(WithBlank(QStringLiteral("a:b = ") + modAPI::FormatRatio(t.RatioAToB())));
  lblRatioB_.setCaption(WithBlank(QStringLiteral("b:a = ") + modAPI::FormatRatio(t.RatioBToA())));
  const double reference = t.PixelLengthA();
  lblLengthA_.setCaption(WithBlank(
      QStringLiteral("a = ") +
      modAPI::FormatLength(t.PixelLengthA(), t.LengthMode, t.LengthFactor, t.LengthUnit, reference)));
  lblLengthB_.setCaption(WithBlank(
      QStringLiteral("b = ") +
      modAPI::FormatLength(t.PixelLengthB(), t.LengthMode, t.LengthFactor, t.LengthUnit, reference)));

  SetCheck(optMode_[0], t.Connected());
  SetCheck(optMode_[1], !t.Connected());
  SetCheck(chkShowAngle_, t.LabelsAngleVisible());
  SetCheck(chkShowLength_, t.LabelsLengthVisible());
  undo_.Refresh();
  paint_.Request();
}

void ctlSetMeasure::SetCheck(OrvaneButtonXP& button, bool on) { PanelCommon::ShowChecked(button, on); }

void ctlSetMeasure::InitializeFinished() {
  undo_.First();
  // The first tick of the main window's hover lets it run once, which brings the buttons to
  // their size at rest, and stops it while the pointer is not near.
  tmrButtonBig_.setEnabled(true);
}

void ctlSetMeasure::Repaint() { PanelCommon::PaintPanel(*this, gradTitle_, scene_); }

std::vector<OrvaneButtonXP*> ctlSetMeasure::Buttons() {
  return {&cmdPause_,  &cmdUndo_,      &cmdRedo_,      &cmdDefaultPos_, &optMode_[0],
          &optMode_[1], &chkShowLength_, &chkShowAngle_, &cmdUnits_,      &cmdColorA_,
          &cmdColorB_, &cmdLineStyle_, &cmdDelete_};
}

void ctlSetMeasure::cmdColorA_Click() {
  setColorA(PanelCommon::PickColor(ColorA()));
  undo_.Add();
}

void ctlSetMeasure::cmdColorB_Click() {
  setColorB(PanelCommon::PickColor(ColorB()));
  undo_.Add();
}

void ctlSetMeasure::cmdLineStyle_Click() {
  setLineWidth(PanelCommon::PickLineStyle(LineWidth()));
  undo_.Add();
}

void ctlSetMeasure::cmdUnits_Click() {
  if (!mine_ || !GetPanelServices().SelectUnits(*mine_)) return;
  mine_->PositionGrips();
  ShowAllProps(false);
}

void ctlSetMeasure::cmdDefaultPos_Click() {
  if (!mine_) return;
  mine_->CenterToScreen(false, 0, false);
  undo_.Add();
  ShowAllProps(false);
}

void ctlSetMeasure::cmdUndo_Click() {
  if (!mine_) return;
  undo_.Undo();
  ShowAllProps(false);
}

void ctlSetMeasure::cmdRedo_Click() {
  if (!mine_) return;
  undo_.Redo();
  ShowAllProps(false);
}

void ctlSetMeasure::optMode_Click(std::size_t Index) {
  if (!mine_) return;
  mine_->setConnected(Index == 0);
  undo_.Add();
  ShowAllProps(false);
}

void ctlSetMeasure::chkShowAngle_Click() {
  if (!mine_) return;
  mine_->setLabelsAngleVisible(!chkShowAngle_.Value());
  ShowAllProps(false);
}

void ctlSetMeasure::chkShowLength_Click() {
  if (!mine_) return;
  mine_->setLabelsLengthVisible(!chkShowLength_.Value());
  ShowAllProps(false);
}

void ctlSetMeasure::Mine_KeyDownFiltered(std::int16_t KeyCode, std::int16_t Shift) {
  if (KeyCode == platform::vbKeyDelete && Shift == 0) DeleteMe.Raise();
}

void ctlSetMeasure::Mine_MouseUp(std::int16_t Button, std::int16_t, float, float) {
  if (Button != 2) return;
  if (PanelCommon::RemoveChosen(
          mnuPopup_, MlStringModule::FormatMlString(
                         MlStringModule::MlString(326, QStringLiteral("Remove measurement tool %0")),
                         toolNumber_)))
    DeleteMe.Raise();
}

void ctlSetMeasure::FollowPointer(bool near) { PanelCommon::FollowPointer(tmrButtonBig_, near); }

void ctlSetMeasure::tmrButtonBig_Timer() {
  modAPI::EnlargeButtonUnderCursor(Buttons(), GetPanelServices().MainWindowDisabled());
}

void ctlSetMeasure::PanelGotFocus() { PanelCommon::PanelGotFocus(mineControl_); }
