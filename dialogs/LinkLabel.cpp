#include "dialogs/LinkLabel.h"

#include "platform/Cursor.h"
#include "platform/DeviceContext.h"

LinkLabel::LinkLabel() { setMousePointerState(static_cast<std::int16_t>(platform::vbCustom)); }

void LinkLabel::setCaption(const QString& caption) {
  caption_ = caption;
  Redraw();
}

void LinkLabel::setForeColor(std::uint32_t colour) {
  setSurfaceForeColor(colour);
  Redraw();
}

void LinkLabel::setBackColor(std::uint32_t colour) {
  setSurfaceBackColor(colour);
  Redraw();
}

void LinkLabel::setFont(const platform::Font& font) {
  setSurfaceFont(font);
  Redraw();
}

void LinkLabel::Redraw() {
  Cls();
  platform::DeviceContext& dc = Dc();
  dc.SetFont(SurfaceFont());
  dc.SetTextColor(SurfaceForeColor());
  dc.SetBkMode(platform::TRANSPARENT);
  platform::RECT r{0, 0, ScaleWidth(), ScaleHeight()};
  dc.DrawText(caption_, r, platform::DT_LEFT | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
  if (HasFocus()) {
    platform::RECT text{0, 0, ScaleWidth(), ScaleHeight()};
    dc.DrawText(caption_, text,
                platform::DT_LEFT | platform::DT_SINGLELINE | platform::DT_NOPREFIX |
                    platform::DT_CALCRECT);
    text.Right = std::min(text.Right, ScaleWidth());
    text.Bottom = std::min(text.Bottom, ScaleHeight());
    dc.DrawFocusRect(text);
  }
  ShowSurface();
}

void LinkLabel::UserControl_MouseDown(std::int16_t button, std::int16_t, float, float) {
  pressed_ = button == 1;
}

void LinkLabel::UserControl_MouseUp(std::int16_t button, std::int16_t, float x, float y) {
  const bool inside = x >= 0 && y >= 0 && x < ScaleWidth() && y < ScaleHeight();
  const bool click = pressed_ && button == 1 && inside;
  pressed_ = false;
  if (click) Click.Raise();
}

void LinkLabel::UserControl_KeyDown(std::int16_t keyCode, std::int16_t shift) {
  if (shift == 0 && (keyCode == platform::vbKeyReturn || keyCode == platform::vbKeySpace))
    Click.Raise();
}
