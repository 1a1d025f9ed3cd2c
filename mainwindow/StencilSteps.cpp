#include "mainwindow/StencilSteps.h"

#include "core/modAPI_state.h"

namespace StencilSteps {

namespace {

double SnapX(double x) {
  double y = 0;
  modAPI::SnapToGrid(x, y);
  return x;
}

double SnapY(double y) {
  double x = 0;
  modAPI::SnapToGrid(x, y);
  return y;
}

}  // namespace

modAPI::DoubleRect MoveStep(const modAPI::DoubleRect& rect, double angle, std::int32_t index,
                            std::int16_t shift) {
  const bool grid = shift > 0;
  const double sx = grid ? static_cast<std::int32_t>(modAPI::GridSizeX) : 1;
  const double sy = grid ? static_cast<std::int32_t>(modAPI::GridSizeY) : 1;
  modAPI::DoubleRect r = rect;
  double& L = r.Left;
  double& T = r.Top;
  double& Rt = r.Right;
  double& B = r.Bottom;

  if (index >= 0 && index <= 3) {
    modAPI::DoublePoint c = modAPI::RectCenter(r);
    switch (static_cast<Step>(index)) {
      case Step::MoveLeft: c.X -= sx; break;
      case Step::MoveRight: c.X += sx; break;
      case Step::MoveUp: c.Y -= sy; break;
      default: c.Y += sy; break;
    }
    if (grid) modAPI::SnapToGrid(c.X, c.Y);
    modAPI::CenterRect(r, c);
  } else if (index >= 4 && index <= 11) {
    const modAPI::DoublePoint c0 = modAPI::RectCenter(r);
    const auto sx_ = [&](double n) { return grid ? SnapX(n) : n; };
    const auto sy_ = [&](double n) { return grid ? SnapY(n) : n; };
    double n = 0;
    switch (static_cast<Step>(index)) {
      case Step::LeftEdgeLeft:
      case Step::LeftEdgeRight:
        n = sx_(index == 4 ? L - sx : L + sx);
        if (n + MinSpan <= Rt) L = n;
        break;
      case Step::RightEdgeLeft:
      case Step::RightEdgeRight:
        n = sx_(index == 6 ? Rt - sx : Rt + sx);
        if (n - MinSpan >= L) Rt = n;
        break;
      case Step::TopEdgeUp:
      case Step::TopEdgeDown:
        n = sy_(index == 8 ? T - sy : T + sy);
        if (n + MinSpan <= B) T = n;
        break;
      default:
        n = sy_(index == 10 ? B - sy : B + sy);
        if (n - MinSpan >= T) B = n;
        break;
    }
    // The centre moved by half the step in the stencil's own frame; turning that shift by the
    // angle keeps the opposite edge where it was on the screen.
    const modAPI::DoublePoint c1 = modAPI::RectCenter(r);
    const modAPI::DoublePoint p = modAPI::RotatePoint(c0.X, c0.Y, c1.X, c1.Y, angle);
    modAPI::OffsetLine(r, p.X - c1.X, p.Y - c1.Y);
  } else if (index >= 12 && index <= 15) {
    const auto sx_ = [&](double n) { return grid ? SnapX(n) : n; };
    const auto sy_ = [&](double n) { return grid ? SnapY(n) : n; };
    if (index <= 13) {
      const double d = index == 12 ? sx : -sx;
      const double nL = sx_(L + d);
      const double nR = sx_(Rt - d);
      if (nR - nL >= MinSpan) {
        L = nL;
        Rt = nR;
      }
    } else {
      const double d = index == 14 ? sy : -sy;
      const double nT = sy_(T + d);
      const double nB = sy_(B - d);
      if (nB - nT >= MinSpan) {
        T = nT;
        B = nB;
      }
    }
  } else if (index == 16 || index == 17) {
    const double s = index == 16 ? -1 : 1;
    double q = modAPI::RectRatio(r, false);
    if (q == 0) q = 1;
    if (q <= 1) {
      L -= s * q;
      Rt += s * q;
      T -= s;
      B += s;
      if (Rt - L < MinSpan) r = rect;
    } else {
      L -= s;
      Rt += s;
      T -= s / q;
      B += s / q;
      if (B - T < MinSpan) r = rect;
    }
  }
  return r;
}

std::int32_t RotateMode(std::int16_t shift) {
  if (shift & 2) return 2;
  if (shift & 1) return 3;
  if (shift & 4) return 1;
  return 0;
}

double ZeroAngleFor(std::int16_t shift) {
  if (shift & 2) return modAPI::Pi / 2;
  if (shift & 1) return 4.712388980384685;
  if (shift & 4) return modAPI::Pi;
  return 0;
}

}  // namespace StencilSteps

StepRepeat::StepRepeat(std::function<void()> step, std::function<std::int32_t()> pause)
    : step_(std::move(step)), pause_(std::move(pause)), binding_([this] { Tick(); }) {}

void StepRepeat::Press() {
  step_();
  delay_ = FirstDelay;
  if (clock_) binding_.Bind(*clock_);
}

void StepRepeat::Tick() {
  if (delay_ != 0) {
    --delay_;
    return;
  }
  step_();
  delay_ = pause_();
}
