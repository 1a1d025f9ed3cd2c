#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../worksheet/CatalogueFixture.h"
#include "controls/OrvaneButtonXP.h"
#include "mainwindow/ButtonPictures.h"
#include "mainwindow/ctlSetMeasure.h"
#include "mainwindow/ctlSetRatioGrid.h"

namespace {

std::vector<ButtonPicture> AllPictures() {
  std::vector<ButtonPicture> all;
  for (int i = static_cast<int>(ButtonPictures::kFirst); i <= static_cast<int>(ButtonPictures::kLast); ++i)
    all.push_back(static_cast<ButtonPicture>(i));
  return all;
}

bool IsStepPicture(ButtonPicture p) {
  return p >= ButtonPicture::StepLeft && p <= ButtonPicture::TurnClockwise;
}

// The picture's pixels as a text, one character per pixel: ink or key.
std::string Pixels(const platform::PictureRef& picture) {
  std::string s;
  const platform::Image& image = picture->Bits();
  for (std::int32_t y = 0; y < image.Height(); ++y)
    for (std::int32_t x = 0; x < image.Width(); ++x)
      s += image.Pixel(x, y) == static_cast<std::uint32_t>(ButtonPictures::kMaskColor) ? '.' : '#';
  return s;
}

TEST(ButtonPictures, EveryPictureFitsItsButtonsAndIsInkedOnTheKey) {
  std::set<std::string> seen;
  for (const ButtonPicture p : AllPictures()) {
    const platform::PictureRef picture = ButtonPictures::Get(p);
    ASSERT_TRUE(platform::HasImage(picture)) << static_cast<int>(p);
    // The step buttons are 21 x 13, the others 21 x 21 and larger.
    EXPECT_EQ(picture->PixelWidth(), IsStepPicture(p) ? 9 : 13) << static_cast<int>(p);
    EXPECT_EQ(picture->PixelHeight(), IsStepPicture(p) ? 7 : 13) << static_cast<int>(p);
    const std::string pixels = Pixels(picture);
    EXPECT_NE(pixels.find('#'), std::string::npos) << "no ink in " << static_cast<int>(p);
    EXPECT_NE(pixels.find('.'), std::string::npos) << "no face shows through " << static_cast<int>(p);
    EXPECT_TRUE(seen.insert(pixels).second) << "two buttons would look alike: " << static_cast<int>(p);
    EXPECT_EQ(ButtonPictures::Get(p), picture) << "drawn once and shared";
  }
}

TEST(ButtonPictures, OppositeStepsAreMirrorImages) {
  const struct {
    ButtonPicture a, b;
    bool horizontal;
  } pairs[] = {
      {ButtonPicture::Undo, ButtonPicture::Redo, true},
      {ButtonPicture::StepLeft, ButtonPicture::StepRight, true},
      {ButtonPicture::EdgeLeft, ButtonPicture::EdgeRight, true},
      {ButtonPicture::TurnCounterClockwise, ButtonPicture::TurnClockwise, true},
      {ButtonPicture::StepUp, ButtonPicture::StepDown, false},
      {ButtonPicture::EdgeUp, ButtonPicture::EdgeDown, false},
  };
  for (const auto& pair : pairs) {
    const platform::Image& a = ButtonPictures::Get(pair.a)->Bits();
    const platform::Image& b = ButtonPictures::Get(pair.b)->Bits();
    ASSERT_EQ(a.Width(), b.Width());
    for (std::int32_t y = 0; y < a.Height(); ++y)
      for (std::int32_t x = 0; x < a.Width(); ++x) {
        const std::int32_t mx = pair.horizontal ? a.Width() - 1 - x : x;
        const std::int32_t my = pair.horizontal ? y : a.Height() - 1 - y;
        ASSERT_EQ(a.Pixel(x, y), b.Pixel(mx, my)) << static_cast<int>(pair.a) << " at " << x << "," << y;
      }
  }
}

// A button shows something: a picture or a caption (a colour swatch shows its colour and
// letter, the line-style button the line).
bool ShowsSomething(const OrvaneButtonXP& button) {
  return platform::HasImage(button.Picture()) || !button.Caption().isEmpty();
}

class PanelPicturesTest : public CatalogueTest {};

TEST_F(PanelPicturesTest, EveryPanelButtonShowsAPictureOrACaption) {
  ctlSetRatioGrid grid;
  std::vector<OrvaneButtonXP*> buttons{
      &grid.cmdPause(),        &grid.cmdUndo(),      &grid.cmdRedo(),
      &grid.cmdMoveCenter(),   &grid.cmdDefaultPos(), &grid.cmdFullSize(),
      &grid.cmdSendMouseInput(), &grid.cmdSelectPattern(), &grid.cmdDelete(),
      &grid.cmdEditRatio(),    &grid.cmdAngleZero(),  &grid.cmdAngle(0), &grid.cmdAngle(1)};
  for (std::size_t i = 0; i < ctlSetRatioGrid::MoveButtonCount; ++i) buttons.push_back(&grid.cmdMove(i));
  ctlSetMeasure measure;
  for (OrvaneButtonXP* b : {&measure.cmdPause(), &measure.cmdUndo(), &measure.cmdRedo(),
                            &measure.cmdDefaultPos(), &measure.optMode(0), &measure.optMode(1),
                            &measure.chkShowLength(), &measure.chkShowAngle(), &measure.cmdUnits(),
                            &measure.cmdColorA(), &measure.cmdColorB(), &measure.cmdDelete()})
    buttons.push_back(b);
  // The line-style buttons draw the line picture at its own size, its white left out.
  for (OrvaneButtonXP* b : {&grid.cmdLineStyle(), &measure.cmdLineStyle()}) {
    b->setPicture(platform::Picture::Bitmap(platform::Image(19, 20, 0xFFFFFF)));
    EXPECT_EQ(b->PictureWidth(), 19);
    EXPECT_EQ(b->PictureHeight(), 20);
    EXPECT_EQ(b->MaskColor(), 0xFFFFFF);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_TRUE(ShowsSomething(*buttons[i])) << "button " << i;
    if (platform::HasImage(buttons[i]->Picture())) {
      EXPECT_EQ(buttons[i]->MaskColor(), ButtonPictures::kMaskColor) << "button " << i;
      // Drawn at its own size, inside the button.
      EXPECT_EQ(buttons[i]->PictureWidth(), buttons[i]->Picture()->PixelWidth()) << "button " << i;
      EXPECT_LE(buttons[i]->PictureHeight(), buttons[i]->Height() - 4) << "button " << i;
    }
  }
}

}  // namespace
