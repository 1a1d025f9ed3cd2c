#pragma once
// The mouse hook chain of the program's own thread. A hook sees the wheel messages of every
// window of the program (one per notch, horizontal wheels excluded) before the window does; a
// hook message always reaches its window afterwards, whatever the hooks answer.

#include "platform/WinTypes.h"

namespace platform {

// The newest hook runs first; only WH_MOUSE is known (0 for anything else).
HookHandle SetWindowsHookEx(std::int32_t idHook, HookProc proc);
bool UnhookWindowsHookEx(HookHandle hook);
LRESULT CallNextHookEx(HookHandle hook, std::int32_t code, WPARAM wParam, LPARAM lParam);
// Runs the mouse hook chain as a wheel message does.
void DispatchMouseHook(WPARAM message, MOUSEHOOKSTRUCTEX& record);

}  // namespace platform
