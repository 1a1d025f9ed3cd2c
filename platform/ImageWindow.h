#pragma once
// A picture box with a window of its own: a child window of a form that shows an image its
// owner draws into, a picture control with a persistent bitmap. It repaints
// only the rectangles it is told changed, so a small picture that changes many times a
// second costs no repaint of the rest of the form. It never takes the keyboard focus: keys
// stay with its form.

#include <cstdint>
#include <memory>

#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/WinTypes.h"

namespace platform {

class Form;

class ImageWindow {
 public:
  // The window is created as soon as the form's window exists.
  explicit ImageWindow(Form& host);
  ~ImageWindow();
  ImageWindow(const ImageWindow&) = delete;
  ImageWindow& operator=(const ImageWindow&) = delete;

  // Position and size in the form's client pixels; the image takes the size (new pixels
  // get `fill`).
  void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
            std::uint32_t fill = 0);
  RECT Rect() const { return rect_; }
  bool Visible() const { return visible_; }
  void setVisible(bool on);

  Image& Surface() { return image_; }
  const Image& Surface() const { return image_; }
  // Shows what the image holds now inside r (picture pixels), or all of it.
  void Invalidate(const RECT& r);
  void Invalidate();
  // Whether the window is on the screen (its form shown, itself visible).
  bool OnScreen() const;

  // Mouse releases on the picture: button bits 1/2/4, shift bits 1/2/4, picture pixels.
  Event<std::int16_t, std::int16_t, float, float> MouseUp;
  // Raised each time the window comes on the screen (its form shown).
  Event<> Shown;

 private:
  void CreateWindow();
  void ApplyGeometry();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Form& host_;
  RECT rect_{};
  bool visible_ = true;
  Image image_;
  Event<>::Subscription hostCreated_;
};

}  // namespace platform
