#pragma once
// The picture primitives of owner-drawn controls: icons drawn through their mask, blocks
// copied without a transparent colour, blended or greyed copies, the one-colour ink of a
// disabled picture and the shrinking stretch that keeps dark pixels. Each resolves its
// colours once and works on rows of image words.

#include <cstdint>
#include <optional>

#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/Picture.h"

namespace platform {

// The window system's icon drawing, stretched to width x height (nearest pixel) at (x, y) of
// the image: DI_MASK the mask alone (white where transparent), DI_IMAGE the image alone,
// DI_NORMAL both (mask ANDed, image XORed). Pixels outside the image are left out.
void DrawIconEx(Image& target, std::int32_t x, std::int32_t y, const Picture& icon,
                std::int32_t width, std::int32_t height, std::uint32_t flags);

// A stretch to width x height as a new device context does it by default: when shrinking,
// the source pixels that fall together are combined with AND (dark pixels win); when
// growing, pixels repeat.
Image StretchAnd(const Image& source, std::int32_t width, std::int32_t height);

// Copies the block at (xSrc, ySrc) of `source` to (x, y) of the context (its origin and clip
// apply), leaving out source pixels of colour `key` (a resolved &HBBGGRR colour).
void TransparentBlt(DeviceContext& dest, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, const Image& source, std::int32_t xSrc, std::int32_t ySrc,
                    std::uint32_t key);

enum class GreyLook {
  Blend,  // two thirds picture, one third what lies below
  Grey,   // the picture's brightness (0.3 red, 0.59 green, 0.11 blue) in grey
};
// Draws the source's pixels from (0, 0) at (x, y) of the image in the given look. Left out
// are pixels of colour `key`, or without a key the pixels that already equal the image's.
void GreyBlt(Image& target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
             const Image& source, std::optional<std::uint32_t> key, GreyLook look);

// Paints `colour` at (x, y) + (i, j) for every pixel (i, j) of `image` that is not white.
void DrawInk(Image& target, const Image& image, std::int32_t x, std::int32_t y,
             std::uint32_t colour);

}  // namespace platform
