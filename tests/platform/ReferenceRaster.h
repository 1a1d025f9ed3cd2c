#pragma once
// The device context's drawing written the slow and obvious way: every pixel goes through
// one plot call that checks the target and the clip and applies the raster operation. The
// fast spans of platform/DeviceContext must give exactly these pixels.

#include <cstdint>
#include <span>
#include <vector>

#include <optional>

#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "platform/Picture.h"
#include "platform/PictureDraw.h"

namespace reference {

// A Bézier chain's whole-pixel points, each evaluated and rounded on its own.
std::vector<platform::POINTAPI> FlattenPlainly(std::span<const platform::PointF> points);

class ReferenceDc {
 public:
  ReferenceDc(platform::Image& target, const platform::DrawState& state)
      : target_(&target), state_(state) {}

  platform::DrawState& State() { return state_; }
  void MoveTo(std::int32_t x, std::int32_t y);
  void LineTo(std::int32_t x, std::int32_t y);
  void Polyline(std::span<const platform::POINTAPI> points);
  void PolyBezier(std::span<const platform::POINTAPI> points);
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void FillPolygons(std::span<const platform::Polygon> polygons, std::uint32_t colour);
  void FillRect(const platform::RECT& r, std::uint32_t colour);
  void FrameRect(const platform::RECT& r, std::uint32_t colour);
  void DrawFocusRect(const platform::RECT& r);
  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
  void BitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
              const platform::Image& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop);
  void StretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  const platform::Image& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                  std::int32_t sh, std::uint32_t rop, bool halftone);

 private:
  void Stroke(std::span<const platform::POINTAPI> points, bool continuePattern);
  void Plot(std::int32_t x, std::int32_t y, std::uint32_t colour, std::int32_t rop);
  bool Visible(std::int32_t x, std::int32_t y) const;

  platform::Image* target_;
  platform::DrawState state_;
  std::int32_t styleCounter_ = 0;
};

// The picture primitives of owner-drawn controls, pixel by pixel.
void DrawIconEx(platform::Image& target, std::int32_t x, std::int32_t y,
                const platform::Picture& icon, std::int32_t width, std::int32_t height,
                std::uint32_t flags);
platform::Image StretchAnd(const platform::Image& source, std::int32_t width, std::int32_t height);
void TransparentBlt(ReferenceDc& dest, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, const platform::Image& source, std::int32_t xSrc,
                    std::int32_t ySrc, std::uint32_t key);
void GreyBlt(platform::Image& surface, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height, const platform::Image& source, std::optional<std::uint32_t> key,
             platform::GreyLook look);
void DrawInk(platform::Image& surface, const platform::Image& image, std::int32_t x, std::int32_t y,
             std::uint32_t colour);

}  // namespace reference
