#include "worksheet/ResizerFrame.h"

#include <algorithm>

namespace {

bool Inside(const platform::RECT& r, std::int32_t x, std::int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace

platform::RECT ResizerClientArea(std::int32_t width, std::int32_t height) {
  const std::int32_t top = kResizerBorder + kResizerTitleHeight;
  return platform::RECT{kResizerBorder, top, std::max(kResizerBorder, width - kResizerBorder),
                        std::max(top, height - kResizerBorder)};
}

platform::RECT ResizerCaptionRect(std::int32_t width) {
  return platform::RECT{kResizerBorder, kResizerBorder, width - kResizerBorder,
                        kResizerBorder + kResizerTitleHeight};
}

platform::RECT ResizerCloseBoxRect(std::int32_t width) {
  const std::int32_t top = kResizerBorder + (kResizerTitleHeight - kResizerBoxSize) / 2;
  const std::int32_t right = width - kResizerBorder - 2;
  return platform::RECT{right - kResizerBoxSize, top, right, top + kResizerBoxSize};
}

platform::RECT ResizerMaximizeBoxRect(std::int32_t width) {
  platform::RECT r = ResizerCloseBoxRect(width);
  const std::int32_t shift = kResizerBoxSize + 2;
  return platform::RECT{r.Left - shift, r.Top, r.Right - shift, r.Bottom};
}

FrameHit HitTestFrame(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  if (Inside(ResizerClientArea(width, height), x, y)) return FrameHit::Client;
  if (Inside(ResizerCloseBoxRect(width), x, y)) return FrameHit::CloseBox;
  if (Inside(ResizerMaximizeBoxRect(width), x, y)) return FrameHit::MaximizeBox;
  if (Inside(ResizerCaptionRect(width), x, y)) return FrameHit::Caption;
  // The border: a corner near the ends of each edge.
  const bool left = x < kResizerBorder, right = x >= width - kResizerBorder;
  const bool top = y < kResizerBorder, bottom = y >= height - kResizerBorder;
  const bool nearLeft = x < kResizerCornerGrab, nearRight = x >= width - kResizerCornerGrab;
  const bool nearTop = y < kResizerCornerGrab, nearBottom = y >= height - kResizerCornerGrab;
  if ((top && nearLeft) || (left && nearTop)) return FrameHit::TopLeft;
  if ((top && nearRight) || (right && nearTop)) return FrameHit::TopRight;
  if ((bottom && nearLeft) || (left && nearBottom)) return FrameHit::BottomLeft;
  if ((bottom && nearRight) || (right && nearBottom)) return FrameHit::BottomRight;
  if (left) return FrameHit::Left;
  if (right) return FrameHit::Right;
  if (top) return FrameHit::Top;
  if (bottom) return FrameHit::Bottom;
  return FrameHit::Caption;  // between the boxes and the border
}

platform::RECT DraggedFrame(FrameHit part, const platform::RECT& start, std::int32_t dx,
                            std::int32_t dy, std::int32_t minWidth, std::int32_t minHeight) {
  platform::RECT r = start;
  if (part == FrameHit::Caption) {
    return platform::RECT{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
  }
  const bool moveLeft = part == FrameHit::Left || part == FrameHit::TopLeft || part == FrameHit::BottomLeft;
  const bool moveRight = part == FrameHit::Right || part == FrameHit::TopRight || part == FrameHit::BottomRight;
  const bool moveTop = part == FrameHit::Top || part == FrameHit::TopLeft || part == FrameHit::TopRight;
  const bool moveBottom = part == FrameHit::Bottom || part == FrameHit::BottomLeft || part == FrameHit::BottomRight;
  if (moveLeft) r.Left = std::min(start.Left + dx, start.Right - minWidth);
  if (moveRight) r.Right = std::max(start.Right + dx, start.Left + minWidth);
  if (moveTop) r.Top = std::min(start.Top + dy, start.Bottom - minHeight);
  if (moveBottom) r.Bottom = std::max(start.Bottom + dy, start.Top + minHeight);
  return r;
}
