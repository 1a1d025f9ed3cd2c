#pragma once
// The frame window's own non-client area: it has no window-manager frame, so it draws a border,
// a title bar with maximise and close boxes, and answers which part a point is on. Its
// "client area" is what lies inside that: the part whose inside is keyed out and on which the
// worksheet lies. Outer pixels of the window throughout.

#include <array>
#include <cstdint>

#include "platform/WinTypes.h"

inline constexpr std::int32_t kResizerBorder = 4;
inline constexpr std::int32_t kResizerTitleHeight = 20;
inline constexpr std::int32_t kResizerBoxSize = 16;
// How far from a corner along an edge a press still takes the corner.
inline constexpr std::int32_t kResizerCornerGrab = 16;

enum class FrameHit {
  Client,  // the keyed-out inside
  Caption,
  MaximizeBox,
  CloseBox,
  Left,
  Top,
  Right,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// The client area of a frame window of this outer size.
platform::RECT ResizerClientArea(std::int32_t width, std::int32_t height);
platform::RECT ResizerCaptionRect(std::int32_t width);
platform::RECT ResizerCloseBoxRect(std::int32_t width);
platform::RECT ResizerMaximizeBoxRect(std::int32_t width);

FrameHit HitTestFrame(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

// What the frame window shows and takes the mouse on: everything but the hole the worksheet
// lies in (the client area less the worksheet's inset), as four rectangles.
std::array<platform::RECT, 4> ResizerRing(std::int32_t width, std::int32_t height);
