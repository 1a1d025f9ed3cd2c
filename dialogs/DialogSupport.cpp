#include "dialogs/DialogSupport.h"

#include "platform/Dialog.h"

namespace DialogLook {

void SetUpDialogForm(platform::Form& dialog, ctlFrame& frame, std::int32_t width,
                     std::int32_t height) {
  platform::SetFixedClientSize(dialog, width, height);
  dialog.setBackColor(Background);
  frame.setFrameStyle(3);
  frame.Move(0, 0, static_cast<float>(width), static_cast<float>(height));
  dialog.Scene().Add(frame);
}

void HandleEscapeAndEnter(std::int16_t& keyCode, const std::function<void()>& cancel,
                          const std::function<void()>& accept) {
  if (keyCode == platform::vbKeyEscape) {
    keyCode = 0;
    cancel();
  } else if (keyCode == platform::vbKeyReturn) {
    keyCode = 0;
    accept();
  }
}

void SetUpPushButton(OrvaneButtonXP& button, platform::ControlHost& host, const QString& caption,
                     std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t height, const platform::Font& font) {
  button.AttachTo(host);
  button.InitProperties();
  button.setXPDefaultColors(false);
  button.setBackColor(static_cast<std::int32_t>(ButtonFace));
  button.setForeColor(0);
  button.setXPColor_Hover(static_cast<std::int32_t>(ButtonHover));
  button.setXPColor_Pressed(static_cast<std::int32_t>(ButtonPressed));
  button.setFont(font);
  button.setCaption(caption);
  button.Move(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
              static_cast<float>(height));
}

void SetUpTabButton(OrvaneButtonXP& button, platform::ControlHost& host, const QString& caption,
                    std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                    const platform::Font& font, std::uint32_t face) {
  SetUpPushButton(button, host, caption, left, top, width, height, font);
  button.setControlType(2);
  button.setBackColor(static_cast<std::int32_t>(face));
  button.setForeColor(static_cast<std::int32_t>(AccentText));
}

void SetUpCover(platform::PictureBox& cover, platform::ControlHost& host, std::int32_t left,
                std::int32_t top, std::int32_t width, std::int32_t height) {
  cover.AttachTo(host);
  cover.Move(left, top, width, height);
  cover.setBackColor(Background);
  cover.setEnabled(false);
}

void SetUpOptionLookButton(OrvaneButtonXP& button, platform::ControlHost& host,
                           std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height) {
  SetUpPushButton(button, host, QString(), left, top, width, height, Tahoma());
  button.setControlType(2);
}

}  // namespace DialogLook

FocusTimer::FocusTimer(platform::Form& dialog, std::function<void()> giveFocus)
    : dialog_(dialog), giveFocus_(std::move(giveFocus)) {
  tick_ = timer_.Tick.Subscribe([this] { Tick(); });
}

void FocusTimer::Tick() {
  timer_.setEnabled(false);
  if (!dialog_.IsLoaded() || !dialog_.Visible()) return;
  if (giveFocus_) giveFocus_();
}
