#pragma once
// What the stencil panel and the measurement panel have in common: their colours, how their
// buttons are dressed and wired, the title band and the read-out rows, the events they follow,
// the throttle of their read-outs, the undo and redo buttons, the look of the selected tool's
// panel, the remove menu and the way a focus change selects the panel's tool.

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/MlStringModule.h"
#include "platform/Event.h"
#include "worksheet/ToolControl.h"

class GradShape;
class HistoryHelper;
class OrvaneButtonXP;
class PanelPaint;
class ctlLabel;
namespace platform {
class Label;
class PopupMenu;
class Timer;
class UserControl;
class WindowlessContainer;
class WindowlessControl;
}  // namespace platform

namespace PanelCommon {

inline constexpr std::int32_t kInactiveBack = 0x606060;
inline constexpr std::int32_t kActiveBack = 0x4A4A4A;
inline constexpr std::int32_t kLightText = 0xC0FFFF;
inline constexpr std::int32_t kAccentText = 0xE6FF;
inline constexpr std::int32_t kButtonFace = 0x707070;
inline constexpr std::int32_t kButtonOn = 0xA8BB;
inline constexpr std::int32_t kTitleDark = 0x1F1F1F;  // RGB(31, 31, 31)
// Buttons with this tag stay usable while the tool is hidden.
inline const QString kPauseTag = QStringLiteral("p");

// The grey face with the yellow hover and the darker yellow press.
void StyleButton(OrvaneButtonXP& button);
// A colour swatch: a flat face in the colour, white hover, grey press.
void StyleSwatch(OrvaneButtonXP& swatch);
// A command button's place on its panel: attached, placed and given the grey face.
struct ButtonPlace {
  OrvaneButtonXP& button;
  std::int32_t x, y, width, height;
};
void PlaceButtons(platform::UserControl& panel, std::span<const ButtonPlace> places);
// The remove button: the symbol font's cross, usable while the tool is hidden.
void StyleDeleteButton(OrvaneButtonXP& button);
// The line-style button: its picture (the line on white) drawn at its own size, the white
// left out.
void StyleLineStyleButton(OrvaneButtonXP& button);
// The swatch's colour, its letter in black or white, whichever reads on it.
void ShowSwatchColor(OrvaneButtonXP& swatch, std::int32_t colour);
// A check-style button's state and look.
void ShowChecked(OrvaneButtonXP& button, bool on);

// A runtime text of the string table as a control's tooltip or caption; a text the current
// language lacks leaves the control's present (English) text in place.
template <typename Control>
void SetToolTip(std::int32_t id, Control& control) {
  const QString text = MlStringModule::MlString(id, QString());
  if (!text.isEmpty()) control.setToolTipText(text);
}
template <typename Control>
void SetCaption(std::int32_t id, Control& control) {
  const QString text = MlStringModule::MlString(id, QString());
  if (!text.isEmpty()) control.setCaption(text);
}

// Whether the read-outs are refreshed now. Within `interval` seconds of the last refresh
// (`lastShowTime`, the clock's seconds) the refresh is put off: `deferred` is restarted, so
// a burst of changes ends with one refresh after its last one. `dontStartTimer` (the
// deferred refresh itself) always refreshes. A clock that went back (midnight) refreshes.
bool RefreshNow(double now, double interval, bool dontStartTimer, double& lastShowTime,
                platform::Timer& deferred);

// Turns a panel's hover timer on or off as the pointer comes within reach of the panel or
// leaves it; each change runs the timer's pass once, with the pointer the change was seen at.
void FollowPointer(platform::Timer& hoverTimer, bool near);
// Whether one of the buttons holds the mouse capture.
bool HoldsMouse(const std::vector<OrvaneButtonXP*>& buttons);

// The panel's look: the active colours while its tool is selected, the inactive ones
// otherwise. Returns true when the panel has just become active (the panel raises ShowMe
// then); an already active panel is not recoloured.
struct LookParts {
  platform::UserControl& panel;
  ctlLabel& title;
  GradShape& gradTitle;
  GradShape& gradBottom;
};
bool ApplyLook(const LookParts& parts, bool selected, bool& isActive);

// The title band (painted into the panel's surface, PanelPaint below), the title on it and the
// bottom band at `bottomTop`, in their design colours.
void SetUpBands(const LookParts& parts, platform::WindowlessContainer& scene,
                std::int32_t bottomTop);

// One row of read-outs: the heading on the left (none on a continuation row), the values for
// the first and the second column (a row may have only the first). All are plain transparent
// Tahoma labels of the panel's scene, the heading in the light text colour, the values in the
// accent colour with `valueAlignment`.
struct ReadoutRow {
  platform::Label* heading;
  platform::Label* a;
  platform::Label* b;
  std::int32_t y;
};
void PlaceReadouts(platform::WindowlessContainer& scene, std::span<const ReadoutRow> rows,
                   std::int32_t valueAlignment);

// What a panel follows besides its tool: the language (`languageChanged` sets its texts
// again), the font size (its read-outs take it), its scene's changes (a repaint), the deferred
// refresh (`refreshDeferred`, after the timer is switched off) and the button-enlarging clock
// (`enlarge`). The subscriptions end with the returned object.
struct PanelClocks {
  platform::WindowlessContainer& scene;
  PanelPaint& paint;
  platform::Timer& showProps;
  platform::Timer& buttonBig;
};
struct Listening {
  std::vector<platform::Event<>::Subscription> events;
  platform::Event<std::int32_t>::Subscription fontSize;
};
[[nodiscard]] Listening Listen(const PanelClocks& clocks, std::function<void()> languageChanged,
                               std::function<void()> refreshDeferred,
                               std::function<void()> enlarge);

// The panel's hold on its tool's events: every change refreshes the panel, a mouse-up may
// open its remove menu and the filtered keys act on it. Follow(nullptr, ...) lets go.
class ToolLink {
 public:
  template <typename Panel>
  void Follow(ToolEvents* tool, Panel& panel) {
    Release();
    if (!tool) return;
    change_ = tool->Change.Subscribe([&panel] { panel.Mine_Change(); });
    mouseUp_ = tool->MouseUp.Subscribe([&panel](std::int16_t b, std::int16_t s, float x, float y) {
      panel.Mine_MouseUp(b, s, x, y);
    });
    key_ = tool->KeyDownFiltered.Subscribe(
        [&panel](std::int16_t& key, std::int16_t& shift) { panel.Mine_KeyDownFiltered(key, shift); });
  }
  void Release();

 private:
  platform::Event<>::Subscription change_;
  platform::Event<std::int16_t, std::int16_t, float, float>::Subscription mouseUp_;
  platform::Event<std::int16_t&, std::int16_t&>::Subscription key_;
};

// The undo and redo buttons over the bound tool's history. While the tool is hidden both stay
// greyed with the other buttons until it is shown again.
class UndoButtons {
 public:
  UndoButtons(OrvaneButtonXP& undo, OrvaneButtonXP& redo, const bool& paused)
      : undo_(undo), redo_(redo), paused_(paused) {}
  void setHistory(HistoryHelper* history) { history_ = history; }
  // Enables undo and redo exactly as the history allows.
  void Refresh();
  // A snapshot of the tool when it differs from the current one.
  void Add();
  // The first snapshot of a new or loaded tool: nothing to undo or redo yet.
  void First();
  void Undo();
  void Redo();

 private:
  OrvaneButtonXP& undo_;
  OrvaneButtonXP& redo_;
  const bool& paused_;
  HistoryHelper* history_ = nullptr;
};

// Hides or shows the tool: the hide button's state, the tool's control, and every button
// without the pause tag greyed while hidden.
void ShowPaused(OrvaneButtonXP& pauseButton, std::span<OrvaneButtonXP* const> buttons,
                platform::WindowlessControl* tool, bool paused);

// The colour and line-style dialogs: the chosen value, or `current` when cancelled.
std::int32_t PickColor(std::int32_t current);
std::int32_t PickLineStyle(std::int32_t current);
// The line-style button shows the line of `lineStyle`.
void ShowLineStyle(OrvaneButtonXP& button, std::int32_t lineStyle);

// Redraws the panel's surface: the title band, then the panel's scene (the title and the
// read-outs) over it. The band is no window of its own, so that the title can lie on it.
void PaintPanel(platform::UserControl& panel, const GradShape& titleBand,
                platform::WindowlessContainer& scene);

// The remove menu of a right click on the tool, at the pointer; true when its item was chosen.
bool RemoveChosen(platform::PopupMenu& menu, const QString& caption);

// A focus change inside the main window selects the panel's tool; the first focus that
// comes from another window only gives the focus back to the selected tool's panel.
void PanelGotFocus(const platform::WindowlessControl* tool);

}  // namespace PanelCommon
