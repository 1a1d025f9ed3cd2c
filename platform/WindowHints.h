#pragma once
// For platform code only: hints for the window manager that the toolkit has no call for.

class QWidget;

namespace platform {

// Asks the window manager to leave the window out of taskbars and pagers. Set on a window
// before it is mapped; the toolkit keeps state atoms it does not manage itself.
void MarkSkipTaskbar(QWidget* window);

}  // namespace platform
