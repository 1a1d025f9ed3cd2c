#pragma once
// What modal dialogs need of the window system beyond a form:
//   - where a dialog opens: centred over its owner's window, or without an owner over the
//     work area of the monitor under the pointer, kept inside that work area;
//   - a modal show that blocks the owner chain (every window when there is no owner), gives
//     the dialog the keyboard at once and returns when the dialog is hidden or unloaded;
//   - the order of the Tab key.
// The key preview that lets Esc and Enter act as a dialog's cancel and default buttons,
// wherever the focus lies, is platform/KeyPreview.h.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/KeyPreview.h"
#include "platform/WinTypes.h"

namespace platform {

class Form;
class StandardControl;
class UserControl;

// A control that the Tab key visits: a windowed user control or a standard control.
struct TabStop {
  TabStop(UserControl& control) : user(&control) {}
  TabStop(StandardControl& control) : standard(&control) {}
  UserControl* user = nullptr;
  StandardControl* standard = nullptr;
};

// The Tab key visits the controls in this order (controls without a window yet are passed
// over).
void SetTabOrder(std::initializer_list<TabStop> order);
void SetTabOrder(const std::vector<TabStop>& order);

// What a modal dialog's entry function returns.
enum class DialogResult : std::int32_t { Accepted = 1, Cancelled = 2 };

// The top-left corner of a window of outer size `size` centred over `over`, moved into
// `workArea` as far as it fits (a window larger than the work area keeps its top-left corner
// inside it).
POINTAPI CentredPosition(POINTAPI size, const RECT& over, const RECT& workArea);

// Moves the dialog to where it opens: centred over the owner, or over the monitor under the
// pointer when there is none.
void PlaceDialog(Form& dialog, const Form* owner);

// Gives the form a client area of exactly this size that the user cannot change: its window
// procedure answers the size-limit query with it (before any procedure the form installs
// later, which sees the query first). The window manager is told it is a fixed dialog.
void SetFixedClientSize(Form& dialog, std::int32_t width, std::int32_t height);

// Places the dialog, shows it modally (owned by `owner` when given) and returns when it is
// hidden or unloaded. `giveFocus`, when set, runs as soon as the dialog's window is shown and
// active, to put the keyboard focus on its first control.
void ShowModalDialog(Form& dialog, Form* owner, std::function<void()> giveFocus = {});

}  // namespace platform
