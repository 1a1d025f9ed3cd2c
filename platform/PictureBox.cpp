#include "platform/PictureBox.h"

#include "platform/DeviceContext.h"

namespace platform {

PictureBox::PictureBox() { setSurfaceBackColor(0x8000000F); }

void PictureBox::setBackColor(std::uint32_t colour) {
  setSurfaceBackColor(colour);
  Redraw();
}

void PictureBox::setPicture(const Image& picture) {
  picture_ = picture;
  Redraw();
}

void PictureBox::Redraw() {
  Cls();
  if (!picture_.IsEmpty())
    Dc().BitBlt(0, 0, picture_.Width(), picture_.Height(), picture_, 0, 0, SRCCOPY);
  ShowSurface();
}

}  // namespace platform
