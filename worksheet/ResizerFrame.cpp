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

std::array<platform::RECT, 4> ResizerRing(std::int32_t width, std::int32_t height) {
  // The inset matches the worksheet's on its frame (WorksheetRectOnFrame).
  constexpr std::int32_t kInset = 5;
  const platform::RECT c = ResizerClientArea(width, height);
  const platform::RECT hole{c.Left + kInset, c.Top + kInset, std::max(c.Left + kInset, c.Right - kInset),
                            std::max(c.Top + kInset, c.Bottom - kInset)};
  return {platform::RECT{0, 0, width, hole.Top}, platform::RECT{0, hole.Bottom, width, height},
          platform::RECT{0, hole.Top, hole.Left, hole.Bottom},
          platform::RECT{hole.Right, hole.Top, width, hole.Bottom}};
}
