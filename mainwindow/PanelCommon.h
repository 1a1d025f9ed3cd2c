#pragma once
// What the stencil panel and the measurement panel have in common: their colours, how their
// buttons are dressed, the throttle of their read-outs, the look of the selected tool's panel,
// the remove menu and the way a focus change selects the panel's tool.

#include <QString>
#include <cstdint>

class GradShape;
class OrvaneButtonXP;
class ctlLabel;
namespace platform {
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
// The remove button: the symbol font's cross, usable while the tool is hidden.
void StyleDeleteButton(OrvaneButtonXP& button);
// The line-style button: its picture (the line on white) drawn at its own size, the white
// left out.
void StyleLineStyleButton(OrvaneButtonXP& button);
// The swatch's colour, its letter in black or white, whichever reads on it.
void ShowSwatchColor(OrvaneButtonXP& swatch, std::int32_t colour);
// A check-style button's state and look.
void ShowChecked(OrvaneButtonXP& button, bool on);

// Whether the read-outs are refreshed now. Within `interval` seconds of the last refresh
// (`lastShowTime`, the clock's seconds) the refresh is put off: `deferred` is restarted, so
// a burst of changes ends with one refresh after its last one. `dontStartTimer` (the
// deferred refresh itself) always refreshes. A clock that went back (midnight) refreshes.
bool RefreshNow(double now, double interval, bool dontStartTimer, double& lastShowTime,
                platform::Timer& deferred);

// Turns a panel's hover timer on or off as the pointer comes within reach of the panel or
// leaves it; each change runs the timer's pass once, with the pointer the change was seen at.
void FollowPointer(platform::Timer& hoverTimer, bool near);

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
