#pragma once
// The colour picker: one of three fixed palettes shown as a grid of cells, a marker around the
// chosen cell that blinks while the picker has the keyboard, and the chosen colour as
// RGBColor. A click or a drag picks the cell under the pointer, the arrow keys move the marker;
// a double click or Enter raises DoubleClick, which a dialog takes as its OK.

#include <array>
#include <cstdint>

#include "core/LanguageSupport.h"
#include "platform/Event.h"
#include "platform/PropertyBag.h"
#include "platform/Timer.h"
#include "platform/UserControl.h"

class ColorPic : public platform::UserControl {
 public:
  ColorPic();

  // Cells as columns x rows; the colour of a cell, -1 outside the palette.
  struct PaletteSize {
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
  };
  static PaletteSize Palette(std::int32_t index);
  static std::int32_t CellColor(std::int32_t palette, std::int32_t column, std::int32_t row);

  std::int32_t RGBColor() const { return rgbColor_; }
  // Clamped to 0 ... &HFFFFFF; the marker goes to the nearest cell, the colour stays as given.
  void setRGBColor(std::int32_t colour);
  std::int32_t PictureIndex() const { return pictureIndex_; }
  void setPictureIndex(std::int32_t index);
  std::int32_t SizeFactorX() const { return sizeFactorX_; }
  void setSizeFactorX(std::int32_t v);
  std::int32_t SizeFactorY() const { return sizeFactorY_; }
  void setSizeFactorY(std::int32_t v);
  void SetTooltip(const QString& tipText);
  // RGBColor := the marked cell's colour; no event.
  void SetRGBColorToCurrentPixelColor();

  // Marker state, for the host's tests.
  float MarkerX() const { return markerX_; }
  float MarkerY() const { return markerY_; }
  std::uint32_t MarkerBorderColor() const { return markerColor_; }
  std::int32_t BlinkIndex() const { return blinkIndex_; }
  platform::Timer& Timer1() { return timer1_; }
  static const std::array<std::uint32_t, 22>& BlinkColors();
  static constexpr std::uint32_t MarkerIdleColor = 0x00C6DC;  // RGB(220,198,0)

  platform::Event<> RGBChanged;
  platform::Event<> DoubleClick;

 protected:
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertyBag& bag) override;
  void UserControl_WriteProperties(platform::PropertyBag& bag) override;
  void UserControl_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  void UserControl_DblClick() override { doubleClickPending_ = true; }
  void UserControl_KeyDown(std::int16_t keyCode, std::int16_t shift) override;
  void UserControl_EnterFocus() override;
  void UserControl_ExitFocus() override;

 private:
  void ShowPicture();
  void MoveMarker(float& x, float& y);
  void SelectColorAt(float x, float y);
  void SelectNearestColor();
  void Timer1_Timer();
  void Redraw();
  std::int32_t MarkedColor() const;

  std::int32_t rgbColor_ = 0;
  std::int32_t pictureIndex_ = 0;
  std::int32_t sizeFactorX_ = 4;
  std::int32_t sizeFactorY_ = 4;
  float markerX_ = 0;
  float markerY_ = 0;
  bool mousePressed_ = false;
  bool doubleClickPending_ = false;
  bool hasFocus_ = false;
  std::int32_t blinkIndex_ = 0;
  std::uint32_t markerColor_ = MarkerIdleColor;
  platform::Timer timer1_{30, false};
  platform::Event<>::Subscription timerTick_;
  LanguageSupport& LangSup;
  platform::Event<>::Subscription langSub_;
};
