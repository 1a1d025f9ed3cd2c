#pragma once
// For platform code only: hints for the window manager that the toolkit has no call for.

#include <initializer_list>

class QWidget;

namespace platform {

// Asks the window manager to leave the window out of taskbars and pagers. Set on a window
// before it is mapped; the toolkit keeps state atoms it does not manage itself.
void MarkSkipTaskbar(QWidget* window);

// Replaces the window's list of window types (atom names such as "_NET_WM_WINDOW_TYPE_DIALOG",
// the preferred one first). The toolkit writes the list from the window's flags whenever they
// change, so this is set again after every change of them, before the window is mapped.
void SetWindowTypes(QWidget* window, std::initializer_list<const char*> types);

// The Motif hints: which functions (move, resize, ...) and decorations (border, title, ...)
// the window manager gives the window, as the MWM_FUNC_ and MWM_DECOR_ bits below.
inline constexpr unsigned kMwmFuncResize = 2, kMwmFuncMove = 4;
inline constexpr unsigned kMwmDecorBorder = 2, kMwmDecorResizeHandle = 4, kMwmDecorTitle = 8;
void SetMotifHints(QWidget* window, unsigned functions, unsigned decorations);

// Gives the window an empty title: the toolkit itself names a window without a title after
// the application.
void SetEmptyTitle(QWidget* window);

}  // namespace platform
