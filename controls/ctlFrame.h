#pragma once
// The bevelled frame: a coloured band along the control's edges with light and dark one-pixel
// lines that give it a groove-like look (raised outside, sunken inside), and in some styles thin
// black outlines outside and inside the band. Its inside is transparent, so whatever lies
// beneath or on it shows through; it raises no events and takes no input.

#include <array>
#include <cstdint>

#include "platform/PropertyBag.h"
#include "platform/Windowless.h"

class ctlFrame : public platform::WindowlessUserControl {
 public:
  ctlFrame();

  // 0 to 3 choose a look; any other value keeps the elements' colours and visibility and
  // lays out only the lines, flush with the edges.
  std::int32_t FrameStyle() const { return frameStyle_; }
  void setFrameStyle(std::int32_t style);

  void InitProperties();
  void ReadProperties(const platform::PropertyBag& bag);
  void WriteProperties(platform::PropertyBag& bag) const;

  const platform::Shape& shpBorderOuter() const { return shpBorderOuter_; }
  const platform::Shape& shpBorder() const { return shpBorder_; }
  const platform::Shape& shpBorderInner() const { return shpBorderInner_; }
  const platform::Line& lineBorderBright(std::size_t i) const { return lineBorderBright_.at(i); }
  const platform::Line& lineBorderDark(std::size_t i) const { return lineBorderDark_.at(i); }

 protected:
  void Resized() override { Layout(); }

 private:
  void ApplyFrameStyle();
  void Layout();

  std::int32_t frameStyle_ = 0;
  platform::Shape shpBorderOuter_;
  platform::Shape shpBorder_;
  platform::Shape shpBorderInner_;
  std::array<platform::Line, 4> lineBorderBright_;
  std::array<platform::Line, 4> lineBorderDark_;
};
