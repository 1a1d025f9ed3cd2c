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

using PanelCommon::kAccentText;
using PanelCommon::kInactiveBack;
using PanelCommon::kLightText;
using PanelCommon::kTitleDark;

constexpr std::int32_t kButtonTop = 20;
constexpr std::int32_t kButtonSize = 21;
constexpr std::int32_t kCaptionX = 4;
constexpr std::int32_t kCaptionWidth = 101;
constexpr std::int32_t kValueAX = 108;
constexpr std::int32_t kValueBX = 232;
constexpr std::int32_t kValueWidth = 121;
constexpr std::int32_t kLabelHeight = 15;

QString WithBlank(const QString& text) { return text + QLatin1Char(' '); }

}  // namespace

ctlSetMeasure::ctlSetMeasure() : clock_([] { return platform::Application::SecondsSinceMidnight(); }) {
  Move(0, 0, PanelWidth, PanelHeight);
  setSurfaceBackColor(kInactiveBack);
  InitializeControls();
  SetRuntimeTexts();
  subscriptions_.push_back(MlStringModule::GetLanguageSupport().LanguageChange.Subscribe([this] {
    const PanelPaint::Hold hold(paint_);  // every caption, the read-outs and the title at once
    SetRuntimeTexts();
    ShowAllProps(false);
    setNumber(Number());
  }));
  fontSize_ = modAPI::GetGlobalEvents().ChangeFontSizeEvent.Subscribe([this](std::int32_t size) {
    std::vector<platform::WindowlessControl*> labels(scene_.Controls().begin(),
                                                     scene_.Controls().end());
    const PanelPaint::Hold hold(paint_);
    modAPI::SetControlsFontSize(labels, size);
    paint_.Request();
  });
  subscriptions_.push_back(scene_.Invalidated.Subscribe([this] { paint_.Request(); }));
  subscriptions_.push_back(tmrShowProps_.Tick.Subscribe([this] {
    tmrShowProps_.setEnabled(false);
    ShowAllProps(true);
  }));
  subscriptions_.push_back(tmrButtonBig_.Tick.Subscribe([this] { tmrButtonBig_Timer(); }));
}

ctlSetMeasure::~ctlSetMeasure() {
  // Release the tool's events before the controls go.
  mineChange_ = {};
  mineMouseUp_ = {};
  mineKey_ = {};
}

void ctlSetMeasure::InitializeControls() {
  // Painted into the panel's surface under the title (PanelCommon::PaintPanel).
  gradTitle_.Move(0, 0, PanelWidth, 17);
  gradTitle_.setColorTopLeft(kTitleDark);
  gradTitle_.setColorBottomRight(0x505050);
  gradBottom_.AttachTo(*this);
  gradBottom_.Move(0, 140, PanelWidth, 17);
  gradBottom_.setColorTopLeft(0x505050);
  gradBottom_.setColorBottomRight(0x808080);

  struct Place {
    OrvaneButtonXP& button;
    std::int32_t x;
    bool check;
  };
  const Place places[] = {
      {cmdPause_, 4, true},       {cmdUndo_, 28, false},      {cmdRedo_, 48, false},
      {cmdDefaultPos_, 72, false}, {optMode_[0], 96, true},   {optMode_[1], 116, true},
      {chkShowLength_, 160, true}, {chkShowAngle_, 180, true}, {cmdUnits_, 204, false},
      {cmdColorA_, 228, false},   {cmdColorB_, 248, false},   {cmdLineStyle_, 268, false},
      {cmdDelete_, 332, false},
  };
  for (const Place& p : places) {
    p.button.AttachTo(*this);
    p.button.Move(p.x, kButtonTop, kButtonSize, kButtonSize);
    if (p.check) p.button.setControlType(1);
    PanelCommon::StyleButton(p.button);
  }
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

  scene_.Add(lblTitle_);
  lblTitle_.Move(4, 0, 349, 17);
  lblTitle_.setAlignment(2);
  lblTitle_.setForeColor(kLightText);
  lblTitle_.setBackColor(0);

  const struct {
    ctlLabel &caption, &a, &b;
    std::int32_t y;
  } rows[] = {{lblLength_, lblLengthA_, lblLengthB_, 48},
              {lblRatio_, lblRatioA_, lblRatioB_, 72},
              {lblAngleVert_, lblAngleVertA_, lblAngleVertB_, 96},
              {lblAngle_, lblAngleA_, lblAngleB_, 120}};
  for (const auto& row : rows) {
    scene_.Add(row.caption);
    row.caption.Move(kCaptionX, row.y, kCaptionWidth, kLabelHeight);
    row.caption.setForeColor(kLightText);
    for (ctlLabel* value : {&row.a, &row.b}) {
      scene_.Add(*value);
      value->Move(value == &row.a ? kValueAX : kValueBX, row.y, kValueWidth, kLabelHeight);
      value->setForeColor(kAccentText);
    }
  }
  for (platform::WindowlessControl* control : scene_.Controls()) {
    if (auto* label = dynamic_cast<ctlLabel*>(control); label && label != &lblTitle_) {
      label->setBackColor(0);
      label->setFontSize(8);
    }
  }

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
  const auto text = [](std::int32_t id, auto&& apply) {
    const QString s = MlStringModule::MlString(id, QString());
    if (!s.isEmpty()) apply(s);
  };
  text(219, [this](const QString& s) { chkShowAngle_.setToolTipText(s); });
  text(218, [this](const QString& s) { chkShowLength_.setToolTipText(s); });
  text(212, [this](const QString& s) { cmdColorA_.setToolTipText(s); });
  text(214, [this](const QString& s) { cmdColorB_.setToolTipText(s); });
  text(216, [this](const QString& s) { cmdDefaultPos_.setToolTipText(s); });
  text(215, [this](const QString& s) { cmdDelete_.setToolTipText(s); });
  text(191, [this](const QString& s) { cmdLineStyle_.setToolTipText(s); });
  text(189, [this](const QString& s) { cmdPause_.setToolTipText(s); });
  text(208, [this](const QString& s) { cmdRedo_.setToolTipText(s); });
  text(207, [this](const QString& s) { cmdUndo_.setToolTipText(s); });
  text(221, [this](const QString& s) { cmdUnits_.setToolTipText(s); });
  text(35, [this](const QString& s) { lblAngle_.setCaption(s); });
  text(53, [this](const QString& s) { lblAngle_.setToolTipText(s); });
  text(51, [this](const QString& s) { lblAngleVert_.setCaption(s); });
  text(52, [this](const QString& s) { lblAngleVert_.setToolTipText(s); });
  text(47, [this](const QString& s) { lblLength_.setCaption(s); });
  text(48, [this](const QString& s) { lblLength_.setToolTipText(s); });
  text(18, [this](const QString& s) { lblRatio_.setCaption(s); });
  text(46, [this](const QString& s) { lblRatio_.setToolTipText(s); });
  text(217, [this](const QString& s) { optMode_[0].setToolTipText(s); });
  text(220, [this](const QString& s) { optMode_[1].setToolTipText(s); });
}

void ctlSetMeasure::setRefControl(platform::WindowlessControl* tool) {
  mine_ = dynamic_cast<ctlMeasure*>(tool);
  mineTool_ = mine_;
  mineControl_ = tool;
  mineChange_ = {};
  mineMouseUp_ = {};
  mineKey_ = {};
  if (mine_) {
    mineChange_ = mine_->Change.Subscribe([this] { Mine_Change(); });
    mineMouseUp_ = mine_->ToolEvents::MouseUp.Subscribe(
        [this](std::int16_t b, std::int16_t s, float x, float y) { Mine_MouseUp(b, s, x, y); });
    mineKey_ = mine_->KeyDownFiltered.Subscribe(
        [this](std::int16_t& key, std::int16_t& shift) { Mine_KeyDownFiltered(key, shift); });
  }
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

void ctlSetMeasure::ShowLineStyle() {
  cmdLineStyle_.setPicture(GetPanelServices().GetLinePicture(LineWidth()));
}

void ctlSetMeasure::setNumber(std::int32_t number) {
  toolNumber_ = number;
  const PanelPaint::Hold hold(paint_);  // the title's ten copies change together
  lblTitle_.setCaption(MlStringModule::MlString(325, QStringLiteral("Measurement Tool ")) +
                       QString::number(number));
  if (mine_) mine_->setNumber(number);
}

void ctlSetMeasure::setPause(bool NewPause) {
  isPaused_ = NewPause;
  SetCheck(cmdPause_, NewPause);
  if (mineControl_) mineControl_->setVisible(!NewPause);
  for (platform::UserControl* control : Buttons()) {
    auto* button = static_cast<OrvaneButtonXP*>(control);
    if (button->Tag().isEmpty()) button->setEnabled(!NewPause);
  }
  if (!NewPause) RefreshUndoRedo();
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
  RefreshUndoRedo();
  paint_.Request();
}

void ctlSetMeasure::SetCheck(OrvaneButtonXP& button, bool on) { PanelCommon::ShowChecked(button, on); }

void ctlSetMeasure::InitializeFinished() {
  if (mine_) mine_->History.Add(true);
  RefreshUndoRedo();
  tmrButtonBig_.setEnabled(true);
}

void ctlSetMeasure::RefreshUndoRedo() {
  if (!mine_) return;
  // A hidden tool keeps its undo and redo greyed until it is shown again.
  if (isPaused_) return;
  cmdUndo_.setEnabled(mine_->History.UndoPossible());
  cmdRedo_.setEnabled(mine_->History.RedoPossible());
}

void ctlSetMeasure::AddToHistory() {
  if (mine_) mine_->History.Add(false);
  RefreshUndoRedo();
}

void ctlSetMeasure::Repaint() { PanelCommon::PaintPanel(*this, gradTitle_, scene_); }

std::vector<platform::UserControl*> ctlSetMeasure::Buttons() {
  return {&cmdPause_,  &cmdUndo_,      &cmdRedo_,      &cmdDefaultPos_, &optMode_[0],
          &optMode_[1], &chkShowLength_, &chkShowAngle_, &cmdUnits_,      &cmdColorA_,
          &cmdColorB_, &cmdLineStyle_, &cmdDelete_};
}

void ctlSetMeasure::cmdColorA_Click() {
  std::int32_t c = ColorA();
  GetPanelServices().GetColor(c);
  setColorA(c);
  AddToHistory();
}

void ctlSetMeasure::cmdColorB_Click() {
  std::int32_t c = ColorB();
  GetPanelServices().GetColor(c);
  setColorB(c);
  AddToHistory();
}

void ctlSetMeasure::cmdLineStyle_Click() {
  std::int32_t w = LineWidth();
  GetPanelServices().GetLineStyle(w);
  setLineWidth(w);
  AddToHistory();
}

void ctlSetMeasure::cmdUnits_Click() {
  if (!mine_ || !GetPanelServices().SelectUnits(*mine_)) return;
  mine_->PositionGrips();
  ShowAllProps(false);
}

void ctlSetMeasure::cmdDefaultPos_Click() {
  if (!mine_) return;
  mine_->CenterToScreen(false, 0, false);
  AddToHistory();
  ShowAllProps(false);
}

void ctlSetMeasure::cmdUndo_Click() {
  if (!mine_) return;
  mine_->History.Undo();
  RefreshUndoRedo();
  ShowAllProps(false);
}

void ctlSetMeasure::cmdRedo_Click() {
  if (!mine_) return;
  mine_->History.Redo();
  RefreshUndoRedo();
  ShowAllProps(false);
}

void ctlSetMeasure::optMode_Click(std::size_t Index) {
  if (!mine_) return;
  mine_->setConnected(Index == 0);
  AddToHistory();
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

void ctlSetMeasure::tmrButtonBig_Timer() {
  modAPI::EnlargeButtonUnderCursor(Buttons(), GetPanelServices().MainWindowDisabled());
}

void ctlSetMeasure::PanelGotFocus() { PanelCommon::PanelGotFocus(mineControl_); }
