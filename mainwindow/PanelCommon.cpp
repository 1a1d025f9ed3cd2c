#include "mainwindow/PanelCommon.h"

#include "controls/GradShape.h"
#include "controls/OrvaneButtonXP.h"
#include "controls/ctlLabel.h"
#include "core/modAPI_colors.h"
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

}  // namespace

namespace PanelCommon {

void StyleButton(OrvaneButtonXP& button) {
  button.setBackColor(kButtonFace);
  button.setXPColor_Hover(kButtonHover);
  button.setXPColor_Pressed(kButtonPressed);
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
