#pragma once
// Looking at a drawn picture: saving it for a look, and whether a colour occurs in a box
// (left and top inclusive, right and bottom exclusive, clipped to the picture).

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "platform/Image.h"

inline void SavePicture(const platform::Image& image, const QString& path) {
  platform::ImageView(image).save(path);
}

inline bool HasColour(const platform::Image& image, std::uint32_t colour, int x0, int y0, int x1,
                      int y1) {
  for (int y = std::max(0, y0); y < std::min(image.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.Width(), x1); ++x)
      if (image.Pixel(x, y) == colour) return true;
  return false;
}
