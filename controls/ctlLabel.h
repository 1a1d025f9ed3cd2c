#pragma once
// The outlined label: a transparent windowless control showing its caption in the text
// colour over a halo of a second colour, two pixels wide left and right and one pixel above
// and below, so that the text stays legible on any background. It is made of ten ordinary
// transparent labels stacked with small offsets: two text copies over eight halo copies.
// It raises no events and lets clicks through to what lies beneath it.

#include <QString>
#include <array>
#include <cstdint>

#include "core/modAPI_hover.h"
#include "platform/Font.h"
#include "platform/PropertyBag.h"
#include "platform/Windowless.h"

class ctlLabel : public platform::WindowlessUserControl, public modAPI::FontSizable {
 public:
  ctlLabel();

  std::int16_t FontSize() const;
  void setFontSize(std::int16_t size);
  std::int32_t Alignment() const;  // 0 left, 1 right, 2 centred
  void setAlignment(std::int32_t alignment);
  QString Caption() const;
  void setCaption(const QString& caption);
  std::int32_t ForeColor() const;  // the text colour
  void setForeColor(std::int32_t colour);
  std::int32_t BackColor() const;  // the halo colour
  void setBackColor(std::int32_t colour);
  // The size the control needs to show its whole caption with the halo: the caption's extent
  // in the control's font plus 4 and plus 2.
  std::int32_t TextWidth() const;
  std::int32_t TextHeight() const;
  // The font the caption is drawn in, to measure other texts for it.
  const platform::Font& TextFont() const { return font_; }

  void ReadProperties(const platform::PropertyBag& bag);
  void WriteProperties(platform::PropertyBag& bag) const;

  // The ten copies: 0 and 1 the text, 2 to 9 the halo.
  static constexpr std::size_t CopyCount = 10;
  const platform::Label& lblMain(std::size_t index) const { return lblMain_.at(index); }

  // modAPI::FontSizable
  bool SetFontSizeProperty(std::int32_t size) override;
  bool SetFontObjectSize(std::int32_t /*size*/) override { return false; }

 protected:
  void Resized() override;

 private:
  void SetLabelsFontSize(float size);
  std::array<platform::Label, CopyCount> lblMain_;
  platform::Font font_;  // the control's own font, used to measure the caption
};
