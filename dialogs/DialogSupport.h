#pragma once
// What the small modal dialogs share: their colours, their framed form, the look of their
// buttons and labels, the texts they take from the string table, and the one-shot timer that
// hands the keyboard to a dialog's picker shortly after the dialog opens.

#include <QString>
#include <cstdint>
#include <functional>

#include "controls/OrvaneButtonXP.h"
#include "controls/ctlFrame.h"
#include "core/LanguageSupport.h"
#include "core/MlStringModule.h"
#include "platform/Font.h"
#include "platform/Form.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"

namespace DialogLook {

inline constexpr std::uint32_t Background = 0x606060;
inline constexpr std::uint32_t AccentText = 0xE6FF;
inline constexpr std::uint32_t LightText = 0xC0FFFF;
inline constexpr std::uint32_t ButtonFace = 0x707070;
inline constexpr std::uint32_t ButtonHover = 0xE6FF;
inline constexpr std::uint32_t ButtonPressed = 0x849B;
inline constexpr std::uint32_t ChosenFace = 0xA8BB;

inline platform::Font Tahoma(float size = 8.25f, bool bold = false) {
  platform::Font f;
  f.Name = QStringLiteral("Tahoma");
  f.Size = size;
  f.Bold = bold;
  return f;
}

// A dialog's form: a fixed client area of `width` x `height` pixels on the dialogs' background,
// with `frame` as the raised border around all of it, first in the form's scene so that
// everything else lies on it.
void SetUpDialogForm(platform::Form& dialog, ctlFrame& frame, std::int32_t width,
                     std::int32_t height);

// A push button of the dialogs: grey face, black caption, the program's hover and press colours.
void SetUpPushButton(OrvaneButtonXP& button, platform::ControlHost& host, const QString& caption,
                     std::int32_t left, std::int32_t top, std::int32_t width = 89,
                     std::int32_t height = 33, const platform::Font& font = Tahoma(9, true));
// A tab of a tabbed dialog: an option-look button on `face` with the accent caption (drawn
// pressed while its Value is True).
void SetUpTabButton(OrvaneButtonXP& button, platform::ControlHost& host, const QString& caption,
                    std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                    const platform::Font& font, std::uint32_t face);
// A strip on the dialogs' background that hides a line of the tab frames; it takes no clicks.
void SetUpCover(platform::PictureBox& cover, platform::ControlHost& host, std::int32_t left,
                std::int32_t top, std::int32_t width, std::int32_t height);
// A button with the option look (ControlType 2).
void SetUpOptionLookButton(OrvaneButtonXP& button, platform::ControlHost& host,
                           std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height);

// The dialogs' key preview: Esc runs `cancel` and Enter `accept`, wherever the focus lies (an
// `accept` may ask where it lies); both keys are used up, every other key passes on.
void HandleEscapeAndEnter(std::int16_t& keyCode, const std::function<void()>& cancel,
                          const std::function<void()>& accept);

// The text of a string-table row in the current language, "" when it has none: callers keep
// the text they show then.
inline QString RuntimeText(std::int32_t id) { return MlStringModule::MlString(id, QString()); }
// Applies the row's text through `set` only when there is one.
inline void ApplyText(std::int32_t id, const std::function<void(const QString&)>& set) {
  const QString t = RuntimeText(id);
  if (!t.isEmpty()) set(t);
}

}  // namespace DialogLook

// The dialogs' tmrFocus: started when the dialog opens, it fires once after 300 ms and hands
// the keyboard to the dialog's picker. Hiding the dialog stops it, and a tick that still
// arrives while the dialog is hidden (closed with Esc or a quick double click) does nothing.
class FocusTimer {
 public:
  static constexpr std::int32_t DelayMs = 300;
  FocusTimer(platform::Form& dialog, std::function<void()> giveFocus);

  void Start() { timer_.setEnabled(true); }
  void Stop() { timer_.setEnabled(false); }
  bool Running() const { return timer_.Enabled(); }
  // The tick (tmrFocus_Timer).
  void Tick();
  platform::Timer& Timer() { return timer_; }

 private:
  platform::Form& dialog_;
  std::function<void()> giveFocus_;
  platform::Timer timer_{DelayMs, false};
  platform::Event<>::Subscription tick_;
};
