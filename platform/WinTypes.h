#pragma once
// The window-system vocabulary the program is written in: message numbers, records and
// style bits with the values the program stores and compares. Only their meaning matters
// here; the layer maps each onto Qt/X11.

#include <cstdint>

namespace platform {

class Form;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct POINTAPI {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const POINTAPI&, const POINTAPI&) = default;
};

// Right and bottom are exclusive, as in the window system's own rectangles.
struct RECT {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

inline bool IsEmptyRect(const RECT& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
// The smallest rectangle holding both; an empty one adds nothing.
inline RECT UnionRects(const RECT& a, const RECT& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return RECT{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
              a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}
// What both cover; empty (all zero) when they do not meet.
inline RECT IntersectRects(const RECT& a, const RECT& b) {
  const RECT r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
               a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
  return IsEmptyRect(r) ? RECT{} : r;
}

struct MINMAXINFO {
  POINTAPI ptReserved;
  POINTAPI ptMaxSize;
  POINTAPI ptMaxPosition;
  POINTAPI ptMinTrackSize;
  POINTAPI ptMaxTrackSize;
};

struct WINDOWPLACEMENT {
  std::int32_t showCmd = 1;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
  RECT rcNormalPosition;     // outer frame of the normal (restored) window, pixels
};

// The record a mouse hook receives. mouseData's high word is the wheel delta.
struct MOUSEHOOKSTRUCTEX {
  POINTAPI pt;
  Form* hwnd = nullptr;
  std::uint32_t wHitTestCode = 0;
  std::uintptr_t dwExtraInfo = 0;
  std::uint32_t mouseData = 0;
};

// A replaced window procedure: the program's message filter for one window.
using WindowProc = LRESULT (*)(Form* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
using HookProc = LRESULT (*)(std::int32_t code, WPARAM wParam, LPARAM lParam);
using HookHandle = std::intptr_t;

inline constexpr std::uint32_t WM_MOVE = 0x0003;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_GETMINMAXINFO = 0x0024;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr std::uint32_t WM_MOUSEHWHEEL = 0x020E;

inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

inline constexpr WPARAM SC_SIZE = 0xF000;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

inline constexpr std::int32_t GWL_EXSTYLE = -20;
inline constexpr std::int32_t WS_EX_TRANSPARENT = 0x20;
inline constexpr std::int32_t WS_EX_TOOLWINDOW = 0x80;
inline constexpr std::int32_t WS_EX_LAYERED = 0x80000;

inline constexpr std::uint32_t LWA_COLORKEY = 1;
inline constexpr std::uint32_t LWA_ALPHA = 2;

inline constexpr std::int32_t SW_HIDE = 0;
inline constexpr std::int32_t SW_SHOWNORMAL = 1;
inline constexpr std::int32_t SW_SHOWMINIMIZED = 2;
inline constexpr std::int32_t SW_SHOWMAXIMIZED = 3;

inline constexpr std::int32_t WH_MOUSE = 7;
inline constexpr std::int32_t HC_ACTION = 0;

inline constexpr std::uint32_t MF_STRING = 0x0;
inline constexpr std::uint32_t MF_GRAYED = 0x1;
inline constexpr std::uint32_t MF_DISABLED = 0x2;
inline constexpr std::uint32_t MF_SEPARATOR = 0x800;
inline constexpr std::uint32_t MF_BYCOMMAND = 0x0;

// Window states of a form.
inline constexpr std::int32_t vbNormal = 0;
inline constexpr std::int32_t vbMinimized = 1;
inline constexpr std::int32_t vbMaximized = 2;

inline constexpr std::int32_t vbModeless = 0;
inline constexpr std::int32_t vbModal = 1;

// Why a form is asked to unload.
inline constexpr std::int32_t vbFormControlMenu = 0;
inline constexpr std::int32_t vbFormCode = 1;
inline constexpr std::int32_t vbAppWindows = 2;
inline constexpr std::int32_t vbAppTaskManager = 3;

// Forms measure their own size in twips: 15 twips per pixel at 96 dpi.
inline constexpr std::int32_t TwipsPerPixel = 15;
inline constexpr double PixelsToTwips(double pixels) { return pixels * TwipsPerPixel; }
inline constexpr double TwipsToPixels(double twips) { return twips / TwipsPerPixel; }

inline constexpr std::int32_t LoWord(LPARAM v) { return static_cast<std::int16_t>(v & 0xFFFF); }
inline constexpr std::int32_t HiWord(LPARAM v) {
  return static_cast<std::int16_t>((static_cast<std::uint32_t>(v) >> 16) & 0xFFFF);
}
inline constexpr LPARAM MakeLParam(std::int32_t lo, std::int32_t hi) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(hi & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(lo & 0xFFFF));
}

}  // namespace platform
