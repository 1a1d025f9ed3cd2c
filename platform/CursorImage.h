#pragma once
// The mouse pointer's current picture and hot spot, as the X server's fixes extension hands
// it out (whatever window the pointer is over), and drawing it enlarged into an image.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Image.h"

namespace platform {

struct CursorImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t HotX = 0;  // the pointer's pixel within the picture
  std::int32_t HotY = 0;
  // Premultiplied alpha over image words: the colour channels in the Image's own order
  // (platform/PixelFormat.h), alpha in the top byte. Row by row, Width * Height entries.
  std::vector<std::uint32_t> Pixels;
  // A hidden pointer has no picture, or one without a single visible pixel.
  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
  friend bool operator==(const CursorImage&, const CursorImage&) = default;
};

// The current pointer; empty when it is hidden or there is no X server.
CursorImage GetCursorImage();
// For tests: a pointer of their own (nullopt gives the real one back).
void SetCursorImageOverride(std::optional<CursorImage> cursor);

// Draws the pointer over target, every pointer pixel as a factor by factor block, its
// top-left block at (x, y); blended by its alpha, clipped to the target. Pixels are blended
// in place row by row: no call per pixel.
void DrawCursorMagnified(Image& target, const CursorImage& cursor, std::int32_t x,
                         std::int32_t y, std::int32_t factor);

// A pointer picture from non-premultiplied &HBBGGRR colours and alpha values (0 to 255),
// for tests and for pictures made by the program.
CursorImage MakeCursorImage(std::int32_t width, std::int32_t height, std::int32_t hotX,
                            std::int32_t hotY, const std::vector<std::uint32_t>& colours,
                            const std::vector<std::uint8_t>& alpha);

}  // namespace platform
