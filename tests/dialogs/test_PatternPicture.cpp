#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/PatternPicture.h"
#include "dialogs/frmPatternSelect.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

using PatternPicture::Fit;
using PatternPicture::FitSlots;
using PatternPicture::Slots;

constexpr int kBoundary = 0;
constexpr int kHalves = 1;
constexpr int kEllipseSmall = 12;
constexpr std::uint32_t kBack = 0x909090;

PatternSetting Slot(int pattern, double rotation = 0) {
  PatternSetting s;
  s.Pattern = pattern;
  s.PreRotation = rotation;
  return s;
}

Slots One(const PatternSetting& s) { return Slots{&s, nullptr, nullptr, nullptr, nullptr}; }

// The grey level of a picture pixel drawn black on kBack: 0 black ... 0x90 background.
int Level(const platform::Image& img, int x, int y) { return static_cast<int>(img.Pixel(x, y) & 0xFF); }

class PatternPictures : public dialogtest::DialogTest {};

TEST_F(PatternPictures, NothingDrawnGivesThePlainBackground) {
  const PatternSetting empty = Slot(-1, 1.0);  // turned, but no pattern: not counted as turned
  const PatternSetting past = Slot(99);
  const Slots none{&empty, nullptr, &past, nullptr, nullptr};
  EXPECT_FALSE(FitSlots(none, 128, 128).Turned);
  const platform::Image img = PatternPicture::Draw(none, 32, 32, kBack, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(img.Pixel(x, y), kBack) << x << " " << y;
}

TEST_F(PatternPictures, UnturnedPatternsFillThePictureEachAxisOnItsOwn) {
  const PatternSetting halves = Slot(kHalves);
  EXPECT_EQ(FitSlots(One(halves), 128, 128), (Fit{124, 124, 2, 2, false}));
  EXPECT_EQ(FitSlots(One(halves), 4 * 85, 4 * 57), (Fit{336, 224, 2, 2, false}));
  // 32 x 32: the square's border runs along the picture's edges, the halves through the middle.
  const platform::Image img = PatternPicture::Draw(One(halves), 32, 32, kBack, 0);
  EXPECT_LT(Level(img, 0, 8), 0x20);
  EXPECT_LT(Level(img, 31, 8), 0x20);
  EXPECT_LT(Level(img, 8, 0), 0x20);
  EXPECT_LT(Level(img, 8, 31), 0x20);
  // The middle line's 4 canvas pixels (62 to 65) fall half on column 15, half on column 16.
  EXPECT_NEAR(Level(img, 15, 8), 0x48, 2);
  EXPECT_NEAR(Level(img, 16, 8), 0x48, 2);
  EXPECT_EQ(Level(img, 8, 8), 0x90);
}

TEST_F(PatternPictures, ATurnedSquareIsFittedAsADiamond) {
  const PatternSetting diamond = Slot(kBoundary, modAPI::Pi / 4);
  const Fit fit = FitSlots(One(diamond), 128, 128);
  EXPECT_TRUE(fit.Turned);
  const double h = std::sqrt(0.5);
  EXPECT_NEAR(fit.Sx * (0.5 - h) + fit.Ox, 2, 1);
  EXPECT_NEAR(fit.Sx * (0.5 + h) + fit.Ox, 126, 1);
  EXPECT_NEAR(fit.Sy * (0.5 + h) + fit.Oy, 126, 1);
  // The corners stay empty: the turned square is narrower there than the picture.
  const platform::Image img = PatternPicture::Draw(One(diamond), 32, 32, kBack, 0);
  EXPECT_EQ(Level(img, 1, 1), 0x90);
  EXPECT_EQ(Level(img, 30, 30), 0x90);
  EXPECT_EQ(Level(img, 16, 16), 0x90);
  EXPECT_LT(Level(img, 15, 0) + Level(img, 16, 0), 0x90);
  EXPECT_LT(Level(img, 0, 15) + Level(img, 0, 16), 0x90);
}

TEST_F(PatternPictures, TurnedAndUnturnedSlotsShareTheFittedBox) {
  const PatternSetting turned = Slot(kBoundary, modAPI::Pi / 4);
  const PatternSetting plain = Slot(kHalves);
  const Slots both{&plain, nullptr, &turned, nullptr, nullptr};
  EXPECT_EQ(FitSlots(both, 128, 128), FitSlots(One(turned), 128, 128));
  const PatternSetting plainToo = Slot(kBoundary);
  const Slots unturned{&plain, nullptr, &plainToo, nullptr, nullptr};
  EXPECT_EQ(FitSlots(unturned, 128, 128), (Fit{124, 124, 2, 2, false}));
}

TEST_F(PatternPictures, ATurnedEllipseIsFittedFromItsSamples) {
  const PatternSetting ellipse = Slot(kEllipseSmall, modAPI::Pi / 4);
  const Fit fit = FitSlots(One(ellipse), 128, 128);
  EXPECT_TRUE(fit.Turned);
  // 31 samples of a circle of radius 0.5 span a little less than its diameter.
  EXPECT_GE(fit.Sx, 124);
  EXPECT_LE(fit.Sx, 126);
  const platform::Image img = PatternPicture::Draw(One(ellipse), 32, 32, kBack, 0);
  EXPECT_EQ(Level(img, 1, 1), 0x90);  // the corners lie outside the circle
  EXPECT_LT(Level(img, 15, 0) + Level(img, 16, 0), 0x90);
}

TEST_F(PatternPictures, EveryCatalogueEntryDrawsOnItsButtonPicture) {
  for (int i = 0; i < static_cast<int>(modAPI::PatternCatalogue.size()); ++i) {
    const PatternSetting s = Slot(i);
    const platform::PictureRef picture =
        frmPatternSelect::GetPatternPicture(&s, nullptr, nullptr, nullptr, nullptr, 32, 32, kBack, 0);
    ASSERT_TRUE(platform::HasImage(picture));
    const platform::Image& img = picture->Bits();
    ASSERT_EQ(img.Width(), 32);
    int dark = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) dark += Level(img, x, y) < 0x60;
    EXPECT_GT(dark, 20) << modAPI::PatternCatalogue[static_cast<std::size_t>(i)].Name.toStdString();
  }
}

}  // namespace
