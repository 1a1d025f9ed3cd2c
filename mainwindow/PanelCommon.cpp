#include "mainwindow/PanelCommon.h"

#include <algorithm>

#include "controls/GradShape.h"
#include "controls/OrvaneButtonXP.h"
#include "controls/ctlLabel.h"
#include "core/HistoryHelper.h"
#include "core/LanguageSupport.h"
#include "core/clsGlobalEvents.h"
#include "core/modAPI_colors.h"
#include "core/modAPI_hover.h"
#include "mainwindow/PanelPaint.h"
#include "mainwindow/PanelServices.h"
#include "platform/Input.h"
#include "platform/Menu.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"
#include "platform/Windowless.h"

namespace {

constexpr std::int32_t kButtonHover = 0xE6FF;
constexpr std::int32_t kButtonPressed = 0x849B;
constexpr std::int32_t kMenuDelete = 1;
// Below this luminance a swatch's letter is drawn white.
constexpr float kDarkSwatch = 0.2f;
constexpr std::int32_t kBandHeight = 17;
constexpr std::int32_t kBandMiddle = 0x505050;
constexpr std::int32_t kBottomLight = 0x808080;
// The read-out columns: headings, then the first and the second value.
constexpr std::int32_t kHeadingX = 4;
constexpr std::int32_t kHeadingWidth = 101;
constexpr std::int32_t kValueAX = 108;
constexpr std::int32_t kValueBX = 232;
constexpr std::int32_t kValueWidth = 121;
constexpr std::int32_t kLabelHeight = 15;

}  // namespace

namespace PanelCommon {

void StyleButton(OrvaneButtonXP& button) {
  button.setBackColor(kButtonFace);
  button.setXPColor_Hover(kButtonHover);
  button.setXPColor_Pressed(kButtonPressed);
}

void PlaceButtons(platform::UserControl& panel, std::span<const ButtonPlace> places) {
  for (const ButtonPlace& p : places) {
    p.button.AttachTo(panel);
    p.button.Move(p.x, p.y, p.width, p.height);
    StyleButton(p.button);
  }
}

void StyleSwatch(OrvaneButtonXP& swatch) {
  swatch.setPlaneFace(true);
  swatch.setXPColor_Hover(0xFFFFFF);
  swatch.setXPColor_Pressed(0x808080);
}

void StyleDeleteButton(OrvaneButtonXP& button) {
  button.setCaption(QStringLiteral("r"));
  platform::Font marlett;
  marlett.Name = QStringLiteral("Marlett");
  button.setFont(marlett);
  button.setTag(kPauseTag);
}

void StyleLineStyleButton(OrvaneButtonXP& button) {
  button.setMaskColor(0xFFFFFF);
  button.setPictureSize(2);
}

void ShowSwatchColor(OrvaneButtonXP& swatch, std::int32_t colour) {
  swatch.setBackColor(colour);
  swatch.setForeColor(modAPI::Luminance(colour) >= kDarkSwatch ? 0 : 0xFFFFFF);
}

void ShowChecked(OrvaneButtonXP& button, bool on) {
  button.setBackColor(on ? kButtonOn : kButtonFace);
  button.setValue(on);
}

void FollowPointer(platform::Timer& hoverTimer, bool near) {
  if (hoverTimer.Enabled() == near) return;
  hoverTimer.Fire();
  hoverTimer.setEnabled(near);
}

bool HoldsMouse(const std::vector<OrvaneButtonXP*>& buttons) {
  const platform::WindowHandle capture = platform::GetCapture();
  return capture && std::any_of(buttons.begin(), buttons.end(),
                                [&](const OrvaneButtonXP* b) { return b->hWnd() == capture; });
}

bool RefreshNow(double now, double interval, bool dontStartTimer, double& lastShowTime,
                platform::Timer& deferred) {
  if (!dontStartTimer && now - lastShowTime < interval && now >= lastShowTime) {
    deferred.setEnabled(false);
    deferred.setEnabled(true);
    return false;
  }
  deferred.setEnabled(false);
  lastShowTime = now;
  return true;
}

bool ApplyLook(const LookParts& parts, bool selected, bool& isActive) {
  if (!selected) {
    isActive = false;
    parts.panel.setSurfaceBackColor(kInactiveBack);
    parts.title.setForeColor(kLightText);
    parts.gradTitle.setColorBottomRight(kInactiveBack);
    parts.gradTitle.setColorTopLeft(kTitleDark);
    parts.gradBottom.setColorTopLeft(kInactiveBack);
    return false;
  }
  if (isActive) return false;
  isActive = true;
  parts.panel.setSurfaceBackColor(kActiveBack);
  parts.title.setForeColor(kAccentText);
  parts.gradTitle.setColorBottomRight(kActiveBack);
  parts.gradTitle.setColorTopLeft(0);
  parts.gradBottom.setColorTopLeft(kActiveBack);
  return true;
}

void SetUpBands(const LookParts& parts, platform::WindowlessContainer& scene,
                std::int32_t bottomTop) {
  const std::int32_t width = static_cast<std::int32_t>(parts.panel.ScaleWidth());
  parts.gradTitle.Move(0, 0, width, kBandHeight);
  parts.gradTitle.setColorTopLeft(kTitleDark);
  parts.gradTitle.setColorBottomRight(kBandMiddle);
  parts.gradBottom.AttachTo(parts.panel);
  parts.gradBottom.Move(0, bottomTop, width, kBandHeight);
  parts.gradBottom.setColorTopLeft(kBandMiddle);
  parts.gradBottom.setColorBottomRight(kBottomLight);

  scene.Add(parts.title);
  parts.title.Move(4, 0, width - 8, kBandHeight);
  parts.title.setAlignment(2);
  parts.title.setForeColor(kLightText);
  parts.title.setBackColor(0);
}

void PlaceReadouts(platform::WindowlessContainer& scene, std::span<const ReadoutRow> rows,
                   std::int32_t valueAlignment) {
  platform::Font tahoma;
  tahoma.Name = QStringLiteral("Tahoma");
  const auto plain = [&](platform::Label& label, std::int32_t x, std::int32_t y,
                         std::int32_t width, std::int32_t colour) {
    scene.Add(label);
    label.Move(x, y, width, kLabelHeight);
    label.setForeColor(colour);
    label.setBackStyle(platform::vbTransparent);
    label.setFont(tahoma);
  };
  for (const ReadoutRow& row : rows) {
    if (row.heading) {
      plain(*row.heading, kHeadingX, row.y, kHeadingWidth, kLightText);
    }
    for (platform::Label* value : {row.a, row.b}) {
      if (!value) continue;
      plain(*value, value == row.a ? kValueAX : kValueBX, row.y, kValueWidth, kAccentText);
      value->setAlignment(valueAlignment);
    }
  }
}

Listening Listen(const PanelClocks& clocks, std::function<void()> languageChanged,
                 std::function<void()> refreshDeferred, std::function<void()> enlarge) {
  Listening l;
  // Every caption, the read-outs and the title change at once: the panel paints once.
  l.events.push_back(MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [clocks, languageChanged = std::move(languageChanged)] {
        const PanelPaint::Hold hold(clocks.paint);
        languageChanged();
      }));
  l.fontSize = modAPI::GetGlobalEvents().ChangeFontSizeEvent.Subscribe([clocks](std::int32_t size) {
    std::vector<platform::WindowlessControl*> labels(clocks.scene.Controls().begin(),
                                                     clocks.scene.Controls().end());
    const PanelPaint::Hold hold(clocks.paint);
    modAPI::SetControlsFontSize(labels, size);
    clocks.paint.Request();
  });
  l.events.push_back(clocks.scene.Invalidated.Subscribe([clocks] { clocks.paint.Request(); }));
  l.events.push_back(clocks.showProps.Tick.Subscribe([clocks, refreshDeferred] {
    clocks.showProps.setEnabled(false);
    refreshDeferred();
  }));
  l.events.push_back(clocks.buttonBig.Tick.Subscribe(std::move(enlarge)));
  return l;
}

void ToolLink::Release() {
  change_ = {};
  mouseUp_ = {};
  key_ = {};
}

void UndoButtons::Refresh() {
  if (!history_ || paused_) return;
  undo_.setEnabled(history_->UndoPossible());
  redo_.setEnabled(history_->RedoPossible());
}

void UndoButtons::Add() {
  if (history_) history_->Add(false);
  Refresh();
}

void UndoButtons::First() {
  if (history_) history_->Add(true);
  Refresh();
}

void UndoButtons::Undo() {
  if (!history_) return;
  history_->Undo();
  Refresh();
}

void UndoButtons::Redo() {
  if (!history_) return;
  history_->Redo();
  Refresh();
}

void ShowPaused(OrvaneButtonXP& pauseButton, std::span<OrvaneButtonXP* const> buttons,
                platform::WindowlessControl* tool, bool paused) {
  ShowChecked(pauseButton, paused);
  if (tool) tool->setVisible(!paused);
  for (OrvaneButtonXP* button : buttons)
    if (button->Tag().isEmpty()) button->setEnabled(!paused);
}

std::int32_t PickColor(std::int32_t current) {
  GetPanelServices().GetColor(current);
  return current;
}

std::int32_t PickLineStyle(std::int32_t current) {
  GetPanelServices().GetLineStyle(current);
  return current;
}

void ShowLineStyle(OrvaneButtonXP& button, std::int32_t lineStyle) {
  button.setPicture(GetPanelServices().GetLinePicture(lineStyle));
}

void PaintPanel(platform::UserControl& panel, const GradShape& titleBand,
                platform::WindowlessContainer& scene) {
  panel.Cls();
  panel.Dc().BitBlt(titleBand.Left(), titleBand.Top(), titleBand.Width(), titleBand.Height(),
                    titleBand.Image(), 0, 0, platform::SRCCOPY);
  scene.Paint(panel.Dc());
  panel.ShowSurface();
}

bool RemoveChosen(platform::PopupMenu& menu, const QString& caption) {
  menu = platform::PopupMenu{};
  menu.AppendItem(kMenuDelete, caption);
  return menu.Track(platform::GetCursorPos()) == kMenuDelete;
}

void PanelGotFocus(const platform::WindowlessControl* tool) {
  PanelServices& services = GetPanelServices();
  if (services.MainWindowWasForeground()) {
    services.SelectTool(tool);
  } else {
    services.SetFocusToSelectedControl();
    services.RememberForegroundWindow();
  }
}

}  // namespace PanelCommon
