#include "controls/ctlFrame.h"

#include "core/modAPI_layout.h"

namespace {

struct StyleLook {
  bool outer;
  bool inner;
  std::int16_t bandWidth;
  std::uint32_t band;
  std::uint32_t bright;
  std::uint32_t dark;
  std::int32_t m;  // the band's inset for the inner lines
  std::int32_t k;  // extra inset of everything when the outer outline is shown
};

constexpr std::array<StyleLook, 4> kStyles{{
    {false, true, 3, 0xBCD0, 0x20EAFF, 0x7390, 3, 0},
    {false, false, 2, 0xBCD0, 0x20EAFF, 0x7390, 2, 0},
    {false, false, 2, 0x222B, 0x000000, 0x4556, 2, 0},
    {true, true, 3, 0xBCD0, 0x20EAFF, 0x7390, 3, 1},
}};

const StyleLook* LookOf(std::int32_t style) {
  return style >= 0 && style < static_cast<std::int32_t>(kStyles.size())
             ? &kStyles[static_cast<std::size_t>(style)]
             : nullptr;
}

const QString kKey = QStringLiteral("FrameStyle");

}  // namespace

ctlFrame::ctlFrame() {
  for (platform::Shape* s : {&shpBorderOuter_, &shpBorder_, &shpBorderInner_}) {
    s->setBackStyle(platform::vbTransparent);
    s->setBorderStyle(platform::vbBSSolid);
    s->setBorderColor(0x000000);
    s->setBorderWidth(1);
    Children().Add(*s);
  }
  for (platform::Line& l : lineBorderBright_) Children().Add(l);
  for (platform::Line& l : lineBorderDark_) Children().Add(l);
  // The band lies behind everything, so its outlines and lines draw over it.
  shpBorder_.ZOrder(platform::vbSendToBack);
  ApplyFrameStyle();
}

void ctlFrame::setFrameStyle(std::int32_t style) {
  frameStyle_ = style;
  PropertyChanged.Raise(kKey);
  ApplyFrameStyle();
}

void ctlFrame::ApplyFrameStyle() {
  if (const StyleLook* look = LookOf(frameStyle_)) {
    shpBorderOuter_.setVisible(look->outer);
    shpBorderInner_.setVisible(look->inner);
    shpBorder_.setBorderWidth(look->bandWidth);
    shpBorder_.setBorderColor(look->band);
    for (platform::Line& l : lineBorderBright_) l.setBorderColor(look->bright);
    for (platform::Line& l : lineBorderDark_) l.setBorderColor(look->dark);
  }
  Layout();
}

void ctlFrame::Layout() {
  const double W = ScaleWidth(), H = ScaleHeight();
  const StyleLook* look = LookOf(frameStyle_);
  const double m = look ? look->m : 0, k = look ? look->k : 0;

  auto place = [](platform::Shape& s, double l, double t, double w, double h) {
    s.Move(static_cast<float>(l), static_cast<float>(t), static_cast<float>(w),
           static_cast<float>(h));
  };
  switch (frameStyle_) {
    case 0:
      place(shpBorder_, 1, 1, W - 2, H - 2);
      place(shpBorderInner_, 3, 3, W - 6, H - 6);
      break;
    case 1:
    case 2:
      place(shpBorder_, 0, 0, W, H);
      break;
    case 3:
      place(shpBorder_, 2, 2, W - 4, H - 4);
      place(shpBorderInner_, 4, 4, W - 8, H - 8);
      place(shpBorderOuter_, 0, 0, W, H);
      break;
    default:
      break;
  }

  // Outer edge light at the top and left, dark at the bottom and right; the band's inner
  // edge the other way round.
  auto& b = lineBorderBright_;
  auto& d = lineBorderDark_;
  modAPI::SetLine(b[0], k, k, W - 1 - k, k);
  modAPI::SetLine(b[1], k, k, k, H - 1 - k);
  modAPI::SetLine(b[2], m + k, H - m - k, W - m + 1 - k, H - m - k);
  modAPI::SetLine(b[3], W - m - k, m + k, W - m - k, H - m + 1 - k);
  modAPI::SetLine(d[0], m - 1 + k, m - 1 + k, W - m - k, m - 1 + k);
  modAPI::SetLine(d[1], m - 1 + k, m - 1 + k, m - 1 + k, H - m - k);
  modAPI::SetLine(d[2], k + 1, H - 1 - k, W - k, H - 1 - k);
  modAPI::SetLine(d[3], W - 1 - k, k + 1, W - 1 - k, H - k);
}

void ctlFrame::InitProperties() {
  frameStyle_ = 0;
  ApplyFrameStyle();
}

void ctlFrame::ReadProperties(const platform::PropertyBag& bag) {
  frameStyle_ = bag.ReadLong(kKey, 0);
  ApplyFrameStyle();
}

void ctlFrame::WriteProperties(platform::PropertyBag& bag) const {
  bag.WriteLong(kKey, frameStyle_, 0);
}
