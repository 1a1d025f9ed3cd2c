#include "dialogs/PatternPicture.h"

#include <algorithm>

#include "core/Rounding.h"
#include "core/modAPI_ellipse.h"
#include "core/modAPI_geometry.h"
#include "platform/DeviceContext.h"
#include "worksheet/PatternCatalogue.h"

namespace PatternPicture {

namespace {

const modAPI::PatternDef* DrawnEntry(const PatternSetting* slot) {
  if (!slot || slot->Pattern < 0) return nullptr;
  return PatternTable::Entry(slot->Pattern);
}

modAPI::DoublePoint Turn(double x, double y, double angle) {
  return modAPI::RotatePoint(0.5, 0.5, x, y, angle);
}

struct Box {
  double minX = 9, minY = 9, maxX = -9, maxY = -9;
  void Take(const modAPI::DoublePoint& p) {
    if (p.X < minX) minX = p.X;
    if (p.X > maxX) maxX = p.X;
    if (p.Y < minY) minY = p.Y;
    if (p.Y > maxY) maxY = p.Y;
  }
};

}  // namespace

Fit FitSlots(const Slots& patterns, std::int32_t canvasWidth, std::int32_t canvasHeight) {
  Box box;
  bool turned = false;
  for (const PatternSetting* slot : patterns) {
    const modAPI::PatternDef* e = DrawnEntry(slot);
    if (!e) continue;
    const double a = slot->PreRotation;
    for (std::size_t i = 1; i < e->Lines.size(); ++i) {
      if (a != 0) turned = true;
      const modAPI::PatternItem& l = e->Lines[i];
      box.Take(Turn(l.X1, l.Y1, a));
      box.Take(Turn(l.X2, l.Y2, a));
    }
    for (std::size_t i = 1; i < e->Ellipses.size(); ++i) {
      if (a != 0) turned = true;
      const modAPI::PatternItem& el = e->Ellipses[i];
      // 31 samples: the step is added up as the program always has, so the last one lies
      // just below a full turn.
      for (double t = 0; t <= 6.28318530717958; t += 3.14159265358979 / 15)
        box.Take(Turn(el.X1 + std::cos(t) * el.X2, el.Y1 + std::sin(t) * el.Y2, a));
    }
  }
  double w = box.maxX - box.minX;
  double h = box.maxY - box.minY;
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  if (!turned) {
    w = 1;
    h = 1;
    box.minX = 0;
    box.minY = 0;
  }
  Fit fit;
  fit.Turned = turned;
  fit.Sx = vb::CLng(canvasWidth / w - 4);
  fit.Sy = vb::CLng(canvasHeight / h - 4);
  fit.Ox = vb::CLng(2 - fit.Sx * box.minX);
  fit.Oy = vb::CLng(2 - fit.Sy * box.minY);
  return fit;
}

platform::Image DrawCanvas(const Slots& patterns, std::int32_t width, std::int32_t height,
                           std::uint32_t background, std::uint32_t foreground) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const std::int32_t cw = Supersampling * width;
  const std::int32_t ch = Supersampling * height;
  platform::Image canvas(cw, ch, background);
  platform::DeviceContext dc(canvas);
  dc.SetPen(platform::PS_SOLID, PenWidth, foreground);
  const Fit fit = FitSlots(patterns, cw, ch);
  const auto pixel = [](double v) { return vb::CLng(vb::CSng(v)); };
  for (const PatternSetting* slot : patterns) {
    const modAPI::PatternDef* e = DrawnEntry(slot);
    if (!e) continue;
    const double a = slot->PreRotation;
    for (std::size_t i = 1; i < e->Lines.size(); ++i) {
      const modAPI::PatternItem& l = e->Lines[i];
      const modAPI::DoublePoint p1 = Turn(l.X1, l.Y1, a);
      const modAPI::DoublePoint p2 = Turn(l.X2, l.Y2, a);
      dc.MoveTo(pixel(fit.Sx * p1.X + fit.Ox), pixel(fit.Sy * p1.Y + fit.Oy));
      dc.LineTo(pixel(fit.Sx * p2.X + fit.Ox), pixel(fit.Sy * p2.Y + fit.Oy));
    }
    for (std::size_t i = 1; i < e->Ellipses.size(); ++i)
      modAPI::DrawRotatedEllipse(dc, e->Ellipses[i], fit.Sx, fit.Sy, fit.Ox, fit.Oy, a, 0);
  }
  return canvas;
}

platform::Image Draw(const Slots& patterns, std::int32_t width, std::int32_t height,
                     std::uint32_t background, std::uint32_t foreground) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const platform::Image canvas = DrawCanvas(patterns, width, height, background, foreground);
  platform::Image picture(width, height, background);
  platform::DeviceContext dc(picture);
  dc.StretchBlt(0, 0, width, height, canvas, 0, 0, canvas.Width(), canvas.Height(),
                platform::SRCCOPY, true);
  return picture;
}

}  // namespace PatternPicture
