#include "controls/SliderModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/NumberText.h"
#include "core/Rounding.h"
#include "core/modAPI_format.h"
#include "platform/Font.h"

namespace {

// Colours as &HBBGGRR.
constexpr std::uint32_t kTextColor = 0x00E6FF;    // (255, 230, 0)
constexpr std::uint32_t kFocusColor = 0x00A8BB;   // (187, 168, 0)
constexpr std::uint32_t kLineBorder = 0x707070;   // (112, 112, 112)
constexpr std::uint32_t kLineFill = 0x404040;     // (64, 64, 64)
constexpr std::uint32_t kThumbKey = 0xFF00FF;     // the thumb picture's transparent colour

constexpr std::int16_t vbKeyLeft = 37;
constexpr std::int16_t vbKeyRight = 39;

// The thumb: a pointer 9 x 15 pixels, pointing down onto the track line, shaded from dark
// brown at its rim to yellow. '.' is transparent; 'd' dark brown, 'm' middle, 'y' yellow.
constexpr std::array<const char*, 15> kThumbRows{{
    ".ddddddd.",
    "dyyyyyymd",
    "dyyyyymmd",
    "dyymmmmmd",
    "dyymmmmmd",
    "dyymmmmmd",
    "dyymmmmmd",
    "dyymmmmmd",
    "dyymmmmmd",
    "dyymmmmmd",
    ".dymmmmd.",
    "..dymmd..",
    "...dmd...",
    "....d....",
    ".........",
}};

platform::Image ThumbPicture() {
  platform::Image img(9, 15, kThumbKey);
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 9; ++x) {
      switch (kThumbRows[static_cast<std::size_t>(y)][x]) {
        case 'd': img.SetPixel(x, y, 0x00305A); break;  // (90, 48, 0)
        case 'm': img.SetPixel(x, y, 0x0098C0); break;  // (192, 152, 0)
        case 'y': img.SetPixel(x, y, 0x00E6FF); break;  // (255, 230, 0)
        default: break;
      }
    }
  }
  return img;
}

const QString kMin = QStringLiteral("Min");
const QString kMax = QStringLiteral("Max");
const QString kValue = QStringLiteral("Value");
const QString kStep = QStringLiteral("Step");
const QString kCaption = QStringLiteral("Caption");
const QString kMinText = QStringLiteral("MinText");
const QString kMaxText = QStringLiteral("MaxText");

}  // namespace

void SliderModel::Part::Paint(platform::DeviceContext& dc) {
  const platform::Image& pic = Picture();
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x)
      if (pic.Pixel(x, y) != kThumbKey) dc.SetPixel(x, y, pic.Pixel(x, y));
}

SliderModel::SliderModel()
    : imgBack_([this](int phase, std::int16_t b, float x) { OnTrack(phase, b, x); }),
      imgSlide_([this](int phase, std::int16_t b, float x) { OnThumb(phase, b, x); }),
      sceneChanged_(scene_.Invalidated.Subscribe([this] { Invalidated.Raise(); })) {
  shpFocus_.setBorderColor(kFocusColor);
  shpFocus_.setVisible(false);
  shpLine_.setFillStyle(platform::vbFSSolid);
  shpLine_.setFillColor(kLineFill);
  shpLine_.setBorderColor(kLineBorder);
  shpLine_.Move(0, 20, 0, 3);
  for (platform::Label* l : {&lblCaption_, &lblMin_, &lblMax_}) {
    l->setBackStyle(platform::vbTransparent);
    l->setForeColor(kTextColor);
    l->setFont(platform::Font{});  // Tahoma 8.25
  }
  lblCaption_.Move(0, 0, 0, 17);
  lblMin_.setCaption(QStringLiteral("Min"));
  lblMax_.setCaption(QStringLiteral("Max"));
  lblMin_.Move(0, 14, 0, 13);
  lblMax_.Move(0, 14, 0, 13);
  AutoSize(lblMin_);
  AutoSize(lblMax_);
  imgBack_.Move(0, 9, 0, 24);
  imgSlide_.setPicture(ThumbPicture());
  imgSlide_.Move(0, 14, 9, 15);
  // Back to front: the focus frame and track line, the texts, the track's mouse area, the thumb.
  for (platform::WindowlessControl* c : std::initializer_list<platform::WindowlessControl*>{
           &shpFocus_, &shpLine_, &lblCaption_, &lblMin_, &lblMax_, &imgBack_, &imgSlide_})
    scene_.Add(*c);
}

void SliderModel::AutoSize(platform::Label& label) {
  const std::int32_t w = label.Caption().isEmpty() ? 0 : platform::MeasureText(label.Font(), label.Caption()).Width;
  label.setWidth(static_cast<float>(w));
}

void SliderModel::setMin(std::int32_t v) {
  min_ = v;
  CheckValue();
  PropertyChanged.Raise(kMin);
}

void SliderModel::setMax(std::int32_t v) {
  max_ = v;
  CheckValue();
  PropertyChanged.Raise(kMax);
}

void SliderModel::setValue(float v) {
  value_ = v;
  CheckValue();
}

void SliderModel::setCaption(const QString& v) {
  caption_ = v;
  Layout();
  PropertyChanged.Raise(kCaption);
}

void SliderModel::setMinText(const QString& v) {
  lblMin_.setCaption(v);
  AutoSize(lblMin_);
  Layout();
  PropertyChanged.Raise(kMinText);
}

void SliderModel::setMaxText(const QString& v) {
  lblMax_.setCaption(v);
  AutoSize(lblMax_);
  Layout();
  PropertyChanged.Raise(kMaxText);
}

void SliderModel::SetTooltip(const QString& tipText) {
  toolTip_ = tipText;
  for (platform::WindowlessControl* c : std::initializer_list<platform::WindowlessControl*>{
           &lblCaption_, &imgBack_, &imgSlide_, &lblMax_, &lblMin_})
    c->setToolTipText(tipText);
}

void SliderModel::Resize(float scaleWidth, float scaleHeight) {
  scaleWidth_ = scaleWidth;
  scaleHeight_ = scaleHeight;
  Layout();
}

void SliderModel::Layout() {
  // The track runs from one pixel right of the minimum label to the maximum label. A control
  // too narrow for both labels gets a track of no width rather than a negative one.
  const float backWidth = std::max(scaleWidth_ - lblMax_.Width() - lblMin_.Width() - 1, 0.0f);
  imgBack_.Move(lblMin_.Width() + 1, imgBack_.Top(), backWidth, imgBack_.Height());
  lblMax_.setLeft(scaleWidth_ - lblMax_.Width());
  shpLine_.Move(imgBack_.Left(), shpLine_.Top(), imgBack_.Width(), shpLine_.Height());
  lblCaption_.Move(imgBack_.Left(), lblCaption_.Top(), imgBack_.Width(), lblCaption_.Height());
  shpFocus_.Move(0, 0, scaleWidth_, scaleHeight_);
  PositionThumb();
}

void SliderModel::PositionThumb() {
  // Where the thumb cannot travel (no range, or a track no wider than the thumb) it rests at
  // the track's left end; a value outside the range puts it at the nearer end.
  const double free = std::max(imgBack_.Width() - imgSlide_.Width(), 0.0f);
  double share = max_ == min_ ? 0.0
                              : (static_cast<double>(value_) - min_) /
                                    (static_cast<double>(max_) - min_);
  if (!std::isfinite(share)) share = 0;
  share = std::clamp(share, 0.0, 1.0);
  imgSlide_.setLeft(static_cast<float>(imgBack_.Left() + free * share));
  ShowCaption();
}

void SliderModel::ShowCaption() {
  // The decimals of Step's fraction decide the caption's: a whole Step shows whole numbers,
  // 0.5 one decimal, 0.25 two.
  const float fraction = static_cast<float>(step_ - vb::Int(step_));
  const QString fractionText = controls::SingleNumberText(fraction);
  const std::int32_t decimals = static_cast<std::int32_t>(fractionText.size()) - 2;
  lblCaption_.setCaption(caption_ + QStringLiteral(": ") +
                         controls::GeneralNumberText(modAPI::RoundDecimals(value_, decimals)));
}

void SliderModel::CheckValue() {
  if (value_ < min_) value_ = static_cast<float>(min_);
  if (value_ > max_) value_ = static_cast<float>(max_);
  PositionThumb();
}

void SliderModel::ValueFromThumb() {
  const double free = imgBack_.Width() - imgSlide_.Width();
  // A thumb that cannot travel leaves the value as it is.
  if (free > 0) {
    const double share = std::clamp((imgSlide_.Left() - imgBack_.Left()) / free, 0.0, 1.0);
    value_ = vb::CSng(min_ + share * (static_cast<double>(max_) - min_));
  }
  ShowCaption();
}

void SliderModel::MoveThumbTo(float newLeft) {
  const float old = value_;
  const float lo = imgBack_.Left();
  const float hi = std::max(imgBack_.Left() + imgBack_.Width() - imgSlide_.Width(), lo);
  newLeft = std::clamp(newLeft, lo, hi);
  if (newLeft != imgSlide_.Left()) imgSlide_.setLeft(newLeft);
  ValueFromThumb();
  if (value_ != old) Change.Raise();
}

void SliderModel::OnThumb(int phase, std::int16_t button, float x) {
  if (button != platform::vbLeftButton) return;
  if (phase == 0)
    grabOffset_ = x;
  else
    MoveThumbTo(imgSlide_.Left() + x - grabOffset_);
}

void SliderModel::OnTrack(int /*phase*/, std::int16_t button, float x) {
  if (button != platform::vbLeftButton) return;
  MoveThumbTo(imgBack_.Left() + x - imgSlide_.Width() / 2);
}

void SliderModel::MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  scene_.MouseDown(button, shift, x, y);
}

void SliderModel::MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
  scene_.MouseMove(button, shift, x, y);
}

void SliderModel::MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
  scene_.MouseUp(button, shift, x, y);
}

void SliderModel::KeyDown(std::int16_t keyCode, std::int16_t /*shift*/) {
  if (keyCode == vbKeyLeft)
    setValue(value_ - step_);
  else if (keyCode == vbKeyRight)
    setValue(value_ + step_);
  else
    return;
  // Raised even when the clamp kept the value: the user asked for a step.
  CheckValue();
  Change.Raise();
}

void SliderModel::GotFocus() {
  shpLine_.setBorderColor(kFocusColor);
  shpFocus_.setVisible(true);
}

void SliderModel::LostFocus() {
  shpLine_.setBorderColor(kLineBorder);
  shpFocus_.setVisible(false);
}

void SliderModel::Paint(platform::DeviceContext& dc) {
  dc.FillRect(platform::RECT{0, 0, vb::CLng(scaleWidth_), vb::CLng(scaleHeight_)}, kBackColor);
  scene_.Paint(dc);
}

void SliderModel::InitProperties() {
  min_ = 0;
  max_ = 100;
  value_ = 20;
  step_ = 1;
  caption_ = kCaption;
  Layout();
}

void SliderModel::ReadProperties(const platform::PropertyBag& bag) {
  // Taken as stored: the value is clamped only at the next CheckValue.
  min_ = bag.ReadLong(kMin, 0);
  max_ = bag.ReadLong(kMax, 100);
  value_ = vb::CSng(bag.ReadDouble(kValue, 20));
  step_ = vb::CSng(bag.ReadDouble(kStep, 1));
  caption_ = bag.ReadString(kCaption, kCaption);
  lblMin_.setCaption(bag.ReadString(kMinText, QStringLiteral("Min")));
  lblMax_.setCaption(bag.ReadString(kMaxText, QStringLiteral("Max")));
  AutoSize(lblMin_);
  AutoSize(lblMax_);
  Layout();
}

void SliderModel::WriteProperties(platform::PropertyBag& bag) const {
  bag.WriteLong(kMin, min_, 0);
  bag.WriteLong(kMax, max_, 100);
  bag.WriteDouble(kValue, value_, 20.0);
  bag.WriteDouble(kStep, step_, 1.0);
  bag.WriteString(kCaption, caption_, kCaption);
  bag.WriteString(kMinText, lblMin_.Caption(), QStringLiteral("Min"));
  bag.WriteString(kMaxText, lblMax_.Caption(), QStringLiteral("Max"));
}
