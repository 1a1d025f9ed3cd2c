#include <gtest/gtest.h>

#include "platform/Clipboard.h"
#include "platform/ScreenCapture.h"

using namespace platform;

TEST(ClipboardImage, ABitmapGoesOnAndComesBackPixelForPixel) {
  Image picture(5, 3, 0x102030);
  picture.SetPixel(0, 0, 0x0000FF);
  picture.SetPixel(4, 2, 0xFFFFFF);
  picture.SetPixel(2, 1, 0x00FF00);
  SetClipboardText(QStringLiteral("text before"));
  ASSERT_TRUE(SetClipboardImage(picture));
  EXPECT_EQ(GetClipboardImage(), picture);
  // The picture replaced what was there.
  EXPECT_TRUE(GetClipboardText().isEmpty());
  // An empty picture is refused and leaves the clipboard as it was.
  EXPECT_FALSE(SetClipboardImage(Image()));
  EXPECT_EQ(GetClipboardImage(), picture);
}

TEST(ClipboardImage, ACaptureLeftOfThePrimaryMonitorGoesOnWhole) {
  // A screen whose top-left pixel lies at (-100, -20), as a monitor left of and above the
  // primary one has it.
  Image screen(300, 200, 0x000000);
  for (std::int32_t y = 0; y < 200; ++y)
    for (std::int32_t x = 0; x < 300; ++x) screen.SetPixel(x, y, static_cast<std::uint32_t>(x | (y << 8)));
  ScreenCapture::SetScreenOverride(&screen, POINTAPI{-100, -20});
  ScreenCapture capture;
  Image shot;
  ASSERT_TRUE(capture.Capture(-90, -15, 40, 30, shot, 0xABCDEF));
  ScreenCapture::SetScreenOverride(nullptr);
  ASSERT_EQ(shot.Width(), 40);
  ASSERT_EQ(shot.Height(), 30);
  EXPECT_EQ(shot.Pixel(0, 0), screen.Pixel(10, 5));
  EXPECT_EQ(shot.Pixel(39, 29), screen.Pixel(49, 34));
  ASSERT_TRUE(SetClipboardImage(shot));
  EXPECT_EQ(GetClipboardImage(), shot);
}
