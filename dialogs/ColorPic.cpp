#include "dialogs/ColorPic.h"

#include <algorithm>

#include "core/MlStringModule.h"
#include "core/Rounding.h"
#include "platform/DeviceContext.h"

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}

constexpr std::array<std::uint32_t, 5> kPalette0 = {Rgb(245, 245, 245), Rgb(205, 205, 205),
                                                    Rgb(159, 159, 159), Rgb(79, 79, 79),
                                                    Rgb(23, 23, 23)};

// Rows top to bottom, columns left to right.
constexpr std::array<std::array<std::uint32_t, 9>, 5> kPalette1 = {{
    {Rgb(127, 0, 0), Rgb(127, 79, 0), Rgb(127, 127, 0), Rgb(0, 127, 0), Rgb(0, 127, 127),
     Rgb(0, 0, 127), Rgb(90, 0, 127), Rgb(127, 0, 127), Rgb(0, 0, 0)},
    {Rgb(191, 0, 0), Rgb(191, 119, 0), Rgb(191, 191, 0), Rgb(0, 191, 0), Rgb(0, 191, 191),
     Rgb(0, 0, 191), Rgb(135, 0, 191), Rgb(191, 0, 191), Rgb(125, 125, 125)},
    {Rgb(255, 0, 0), Rgb(255, 159, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255),
     Rgb(0, 0, 255), Rgb(180, 0, 255), Rgb(255, 0, 255), Rgb(169, 169, 169)},
    {Rgb(255, 127, 127), Rgb(255, 207, 127), Rgb(255, 255, 127), Rgb(127, 255, 127),
     Rgb(127, 255, 255), Rgb(127, 127, 255), Rgb(218, 127, 255), Rgb(255, 127, 255),
     Rgb(212, 212, 212)},
    {Rgb(255, 191, 191), Rgb(255, 231, 191), Rgb(255, 255, 191), Rgb(191, 255, 191),
     Rgb(191, 255, 255), Rgb(191, 191, 255), Rgb(236, 191, 255), Rgb(255, 191, 255),
     Rgb(255, 255, 255)},
}};

// Nine groups of five, each from light to dark.
constexpr std::array<std::uint32_t, 45> kPalette2 = {
    Rgb(255, 191, 191), Rgb(255, 128, 128), Rgb(255, 0, 0),     Rgb(191, 0, 0),
    Rgb(127, 0, 0),     Rgb(255, 231, 191), Rgb(255, 207, 128), Rgb(255, 159, 0),
    Rgb(191, 119, 0),   Rgb(127, 79, 0),    Rgb(255, 255, 191), Rgb(255, 255, 128),
    Rgb(255, 255, 0),   Rgb(191, 191, 0),   Rgb(127, 127, 0),   Rgb(191, 255, 191),
    Rgb(128, 255, 128), Rgb(0, 255, 0),     Rgb(0, 191, 0),     Rgb(0, 127, 0),
    Rgb(191, 255, 255), Rgb(128, 255, 255), Rgb(0, 255, 255),   Rgb(0, 191, 191),
    Rgb(0, 127, 127),   Rgb(191, 215, 255), Rgb(128, 176, 255), Rgb(0, 96, 255),
    Rgb(0, 72, 191),    Rgb(0, 47, 127),    Rgb(236, 191, 255), Rgb(218, 128, 255),
    Rgb(180, 0, 255),   Rgb(135, 0, 191),   Rgb(90, 0, 127),    Rgb(255, 191, 255),
    Rgb(255, 128, 255), Rgb(255, 0, 255),   Rgb(191, 0, 191),   Rgb(127, 0, 127),
    Rgb(255, 255, 255), Rgb(212, 212, 212), Rgb(169, 169, 169), Rgb(125, 125, 125),
    Rgb(0, 0, 0)};

std::array<std::uint32_t, 22> MakeBlinkColors() {
  std::array<std::uint32_t, 22> c{};
  std::size_t n = 0;
  for (int i = 0; i < 7; ++i) c[n++] = 0;
  const auto ramp = [](std::int32_t i) {
    return Rgb(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(vb::CInt(0.9 * i)), 0);
  };
  for (std::int32_t i : {32, 96, 160, 224}) c[n++] = ramp(i);
  for (int i = 0; i < 7; ++i) c[n++] = Rgb(255, 230, 0);
  for (std::int32_t i : {255, 191, 127, 63}) c[n++] = ramp(i);
  return c;
}

}  // namespace

const std::array<std::uint32_t, 22>& ColorPic::BlinkColors() {
  static const std::array<std::uint32_t, 22> colours = MakeBlinkColors();
  return colours;
}

ColorPic::PaletteSize ColorPic::Palette(std::int32_t index) {
  switch (index) {
    case 0: return {5, 1};
    case 1: return {9, 5};
    case 2: return {45, 1};
    default: return {0, 0};
  }
}

std::int32_t ColorPic::CellColor(std::int32_t palette, std::int32_t column, std::int32_t row) {
  const PaletteSize size = Palette(palette);
  if (column < 0 || row < 0 || column >= size.Columns || row >= size.Rows) return -1;
  const auto c = static_cast<std::size_t>(column);
  switch (palette) {
    case 0: return static_cast<std::int32_t>(kPalette0[c]);
    case 1: return static_cast<std::int32_t>(kPalette1[static_cast<std::size_t>(row)][c]);
    default: return static_cast<std::int32_t>(kPalette2[c]);
  }
}

ColorPic::ColorPic() : LangSup(MlStringModule::GetLanguageSupport()) {
  timerTick_ = timer1_.Tick.Subscribe([this] { Timer1_Timer(); });
  // No texts of its own: a language change leaves the picker as it is.
  langSub_ = LangSup.LanguageChange.Subscribe([] {});
  ShowPicture();
}

void ColorPic::UserControl_InitProperties() {
  sizeFactorX_ = 4;
  sizeFactorY_ = 4;
  rgbColor_ = 0;
  pictureIndex_ = 0;
  ShowPicture();
}

void ColorPic::UserControl_ReadProperties(const platform::PropertyBag& bag) {
  rgbColor_ = bag.ReadLong("RGBColor", 0);
  sizeFactorX_ = bag.ReadLong("SizeFactorX", 4);
  sizeFactorY_ = bag.ReadLong("SizeFactorY", 4);
  pictureIndex_ = bag.ReadLong("PictureIndex", 0);
  ShowPicture();
  SelectNearestColor();
}

void ColorPic::UserControl_WriteProperties(platform::PropertyBag& bag) {
  bag.WriteLong("RGBColor", rgbColor_, 0);
  bag.WriteLong("SizeFactorX", sizeFactorX_, 4);
  bag.WriteLong("SizeFactorY", sizeFactorY_, 4);
  bag.WriteLong("PictureIndex", pictureIndex_, 0);
}

void ColorPic::setRGBColor(std::int32_t colour) {
  rgbColor_ = std::clamp(colour, 0, 0xFFFFFF);
  PropertyChangedNotify(QStringLiteral("RGBColor"));
  SelectNearestColor();
  ShowPicture();
}

void ColorPic::setPictureIndex(std::int32_t index) {
  pictureIndex_ = index;
  ShowPicture();
}

void ColorPic::setSizeFactorX(std::int32_t v) {
  sizeFactorX_ = std::clamp(v, 1, 100);
  PropertyChangedNotify(QStringLiteral("SizeFactorX"));
  ShowPicture();
  SelectNearestColor();
}

void ColorPic::setSizeFactorY(std::int32_t v) {
  sizeFactorY_ = std::clamp(v, 1, 100);
  PropertyChangedNotify(QStringLiteral("SizeFactorY"));
  ShowPicture();
  SelectNearestColor();
}

void ColorPic::SetTooltip(const QString& tipText) { setToolTipText(tipText); }

std::int32_t ColorPic::MarkedColor() const {
  return CellColor(pictureIndex_, vb::CLng(markerX_ / static_cast<float>(sizeFactorX_)),
                   vb::CLng(markerY_ / static_cast<float>(sizeFactorY_)));
}

void ColorPic::SetRGBColorToCurrentPixelColor() { rgbColor_ = MarkedColor(); }

void ColorPic::ShowPicture() {
  const PaletteSize size = Palette(pictureIndex_);
  const std::int32_t w = size.Columns * sizeFactorX_ + 2;
  const std::int32_t h = size.Rows * sizeFactorY_ + 2;
  // The control is exactly as large as its palette.
  if (Width() != w || Height() != h) Move(Left(), Top(), w, h);
  Redraw();
}

void ColorPic::Redraw() {
  const PaletteSize size = Palette(pictureIndex_);
  platform::DeviceContext& dc = Dc();
  Cls();
  if (size.Columns > 0 && size.Rows > 0) {
    // Cells sizeFactor wide from pixel 1; the one-pixel margin repeats the edge cells.
    for (std::int32_t r = 0; r < size.Rows; ++r) {
      const std::int32_t top = r == 0 ? 0 : 1 + r * sizeFactorY_;
      const std::int32_t bottom = r == size.Rows - 1 ? Height() : 1 + (r + 1) * sizeFactorY_;
      for (std::int32_t c = 0; c < size.Columns; ++c) {
        const std::int32_t left = c == 0 ? 0 : 1 + c * sizeFactorX_;
        const std::int32_t right = c == size.Columns - 1 ? Width() : 1 + (c + 1) * sizeFactorX_;
        dc.FillRect(platform::RECT{left, top, right, bottom},
                    static_cast<std::uint32_t>(CellColor(pictureIndex_, c, r)));
      }
    }
  }
  const auto x = vb::CLng(markerX_);
  const auto y = vb::CLng(markerY_);
  dc.FrameRect(platform::RECT{x, y, x + sizeFactorX_ + 2, y + sizeFactorY_ + 2}, markerColor_);
  ShowSurface();
}

void ColorPic::MoveMarker(float& x, float& y) {
  const PaletteSize size = Palette(pictureIndex_);
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  const auto maxX = static_cast<float>((size.Columns - 1) * sizeFactorX_);
  const auto maxY = static_cast<float>((size.Rows - 1) * sizeFactorY_);
  if (x > maxX) x = maxX;
  if (y > maxY) y = maxY;
  markerX_ = x;
  markerY_ = y;
  Redraw();
}

void ColorPic::SelectColorAt(float X, float Y) {
  float x = static_cast<float>(vb::Int(X / static_cast<float>(sizeFactorX_)) * sizeFactorX_);
  float y = static_cast<float>(vb::Int(Y / static_cast<float>(sizeFactorY_)) * sizeFactorY_);
  MoveMarker(x, y);
  rgbColor_ = MarkedColor();
  if (rgbColor_ >= 0) RGBChanged.Raise();
}

void ColorPic::SelectNearestColor() {
  const PaletteSize size = Palette(pictureIndex_);
  const std::int32_t r = rgbColor_ & 0xFF;
  const std::int32_t g = (rgbColor_ >> 8) & 0xFF;
  const std::int32_t b = (rgbColor_ >> 16) & 0xFF;
  std::int32_t best = 200000;
  std::int32_t bestColumn = 0;
  std::int32_t bestRow = 0;
  for (std::int32_t c = 0; c < size.Columns; ++c) {
    for (std::int32_t row = 0; row < size.Rows; ++row) {
      const std::int32_t cell = CellColor(pictureIndex_, c, row);
      const std::int32_t dr = (cell & 0xFF) - r;
      const std::int32_t dg = ((cell >> 8) & 0xFF) - g;
      const std::int32_t db = ((cell >> 16) & 0xFF) - b;
      const std::int32_t d = dr * dr + dg * dg + db * db;
      if (d < best) {
        best = d;
        bestColumn = c;
        bestRow = row;
      }
    }
  }
  float x = static_cast<float>(bestColumn * sizeFactorX_);
  float y = static_cast<float>(bestRow * sizeFactorY_);
  MoveMarker(x, y);
}

void ColorPic::UserControl_MouseDown(std::int16_t, std::int16_t, float x, float y) {
  mousePressed_ = true;
  SelectColorAt(x, y);
}

void ColorPic::UserControl_MouseMove(std::int16_t, std::int16_t, float x, float y) {
  if (mousePressed_) SelectColorAt(x, y);
}

void ColorPic::UserControl_MouseUp(std::int16_t, std::int16_t, float x, float y) {
  SelectColorAt(x, y);
  mousePressed_ = false;
  if (doubleClickPending_) {
    doubleClickPending_ = false;
    DoubleClick.Raise();
  }
}

void ColorPic::UserControl_KeyDown(std::int16_t keyCode, std::int16_t /*shift*/) {
  float x = markerX_;
  float y = markerY_;
  switch (keyCode) {
    case platform::vbKeyLeft: x -= static_cast<float>(sizeFactorX_); break;
    case platform::vbKeyRight: x += static_cast<float>(sizeFactorX_); break;
    case platform::vbKeyUp: y -= static_cast<float>(sizeFactorY_); break;
    case platform::vbKeyDown: y += static_cast<float>(sizeFactorY_); break;
    case platform::vbKeyReturn: DoubleClick.Raise(); return;
    default: return;
  }
  MoveMarker(x, y);
  rgbColor_ = MarkedColor();
  if (rgbColor_ >= 0) RGBChanged.Raise();
}

void ColorPic::UserControl_EnterFocus() {
  hasFocus_ = true;
  timer1_.setEnabled(true);
}

void ColorPic::UserControl_ExitFocus() {
  hasFocus_ = false;
  markerColor_ = MarkerIdleColor;
  timer1_.setEnabled(false);
  Redraw();
}

void ColorPic::Timer1_Timer() {
  if (!hasFocus_) return;
  markerColor_ = BlinkColors()[static_cast<std::size_t>(blinkIndex_)];
  blinkIndex_ = (blinkIndex_ + 1) % static_cast<std::int32_t>(BlinkColors().size());
  Redraw();
}
