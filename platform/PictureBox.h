#pragma once
// The picture box: a windowed control that shows its back colour and, at its
// top-left corner, its picture, and keeps what is drawn on it (its device context draws into
// the persistent surface; ShowSurface shows it). Other controls can be placed on it. A
// disabled picture box takes no mouse input, so a box used as a cover only hides.

#include <cstdint>

#include "platform/Image.h"
#include "platform/UserControl.h"

namespace platform {

class PictureBox : public UserControl {
 public:
  PictureBox();

  std::uint32_t BackColor() const { return SurfaceBackColor(); }
  // Clears the box with the colour and draws the picture again.
  void setBackColor(std::uint32_t colour);
  const Image& Picture() const { return picture_; }
  // An empty image removes the picture.
  void setPicture(const Image& picture);
  void setEnabled(bool on) { setEnabledState(on); }

 protected:
  void UserControl_Resize() override { Redraw(); }

 private:
  void Redraw();
  Image picture_;
};

}  // namespace platform
