#include "controls/GradShapeModel.h"

#include <algorithm>
#include <cmath>

#include "core/Rounding.h"
#include "platform/Colors.h"

namespace {
const QString kTopLeft = QStringLiteral("ColorTopLeft");
const QString kBottomRight = QStringLiteral("ColorBottomRight");
const QString kOrientation = QStringLiteral("Orientation");
const QString kReduce = QStringLiteral("Reduce");
}  // namespace

GradShapeModel::ColorParts GradShapeModel::SplitColor(std::int32_t c) {
  std::uint32_t v = static_cast<std::uint32_t>(c);
  if (c < 0) v = platform::GetSysColor(static_cast<std::int32_t>(v & 255u));
  ColorParts parts;
  parts.Red = static_cast<std::int32_t>(v & 0xFFu);
  parts.Green = static_cast<std::int32_t>((v >> 8) & 0xFFu);
  parts.Blue = static_cast<std::int32_t>(v >> 16);
  return parts;
}

std::uint32_t GradShapeModel::GradientColor(std::int32_t p, std::int32_t n, std::int32_t c1,
                                            std::int32_t c2, std::int32_t r) {
  const double f = r == 0 ? 1000000.0 : 100.0 / r;
  const std::int32_t m = n == 1 ? 1 : n - 1;
  if (p > m) p = m;
  const ColorParts a = SplitColor(c1), b = SplitColor(c2);
  // m is never 0: a surface of no height (n = 0) gives m = -1 and p = -1, so t = 1.
  const float t = static_cast<float>(static_cast<double>(p) / m);
  auto channel = [&](std::int32_t x, std::int32_t y) -> std::uint32_t {
    const std::int32_t from = vb::CLng(x * f), to = vb::CLng(y / f);
    const std::int32_t v = vb::CLng(from + static_cast<double>(t) * (static_cast<double>(to) - from));
    return static_cast<std::uint32_t>(std::clamp(v, 0, 255));
  };
  return channel(a.Red, b.Red) | channel(a.Green, b.Green) << 8 | channel(a.Blue, b.Blue) << 16;
}

void GradShapeModel::DrawGradient(platform::DeviceContext& dc, float scaleWidth,
                                  float scaleHeight) const {
  platform::StateSaver keep(dc);
  dc.SetRop2(platform::R2_COPYPEN);
  const bool rows = Orientation == 1;
  const std::int32_t n = vb::CLng(rows ? scaleHeight : scaleWidth);
  const std::int32_t across = vb::CLng(rows ? scaleWidth : scaleHeight);
  for (std::int32_t i = 0; i <= n; ++i) {
    dc.SetPen(platform::PS_SOLID, 1, GradientColor(i, n, ColorTopLeft, ColorBottomRight, Reduce));
    if (rows) {
      dc.MoveTo(0, i);
      dc.LineTo(across, i);
    } else {
      dc.MoveTo(i, 0);
      dc.LineTo(i, across);
    }
  }
}

void GradShapeModel::ReadProperties(const platform::PropertyBag& bag) {
  ColorTopLeft = bag.ReadLong(kTopLeft, kDefaultTopLeft);
  ColorBottomRight = bag.ReadLong(kBottomRight, kDefaultBottomRight);
  Orientation = bag.ReadLong(kOrientation, 1);
  Reduce = bag.ReadLong(kReduce, 100);
}

void GradShapeModel::WriteProperties(platform::PropertyBag& bag) const {
  bag.WriteLong(kTopLeft, ColorTopLeft, kDefaultTopLeft);
  bag.WriteLong(kBottomRight, ColorBottomRight, kDefaultBottomRight);
  bag.WriteLong(kOrientation, Orientation, 1);
  bag.WriteLong(kReduce, Reduce, 100);
}
