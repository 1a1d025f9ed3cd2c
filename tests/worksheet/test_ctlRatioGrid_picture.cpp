// The stencil as the worksheet draws it in the middle of a rotation drag with reference lines
// on: turned patterns, the pressed grip as an outline, the circle through the rotate grips,
// the three guide lines and the angle read-out. The picture is also saved for a look
// (/tmp/kelvaro_stencil_rotate.png).

#include <gtest/gtest.h>

#include <cmath>

#include "CatalogueFixture.h"
#include "PictureHelpers.h"
#include "core/modAPI_layout.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "worksheet/ctlRatioGrid.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kTeal = 0xC0C000;        // (0, 192, 192): circle, rotate grips' lines
constexpr std::uint32_t kRotateBack = 0xFFFFC0;  // (192, 255, 255)
constexpr std::uint32_t kHalo = 0x00E6FF;        // (255, 230, 0)

}  // namespace

TEST_F(CatalogueTest, StencilPictureDuringARotationDrag) {
  modAPI::ShowReferenceLines = true;
  platform::Image picture(640, 400, kWhite);
  platform::DeviceContext dc(picture);
  platform::WindowlessContainer sheet;
  ctlRatioGrid tool;
  sheet.Add(tool);
  tool.Move(0, 0, 640, 400);
  tool.SetDefaultProperties();
  tool.setLineWidth(2);
  tool.setColor(kBlack);
  tool.setSelected(true);
  ASSERT_TRUE(tool.setRectBound({170, 110, 469, 289}));

  // Press the top-right rotate grip on its centre and carry it a sixth of a turn about the
  // centre (319.5, 199.5).
  const platform::Shape& grip = tool.Grip(GripKind::Rotate, 0);
  const float gx = grip.Left() + grip.Width() / 2, gy = grip.Top() + grip.Height() / 2;
  tool.UserControl_MouseDown(platform::vbLeftButton, 0, gx, gy);
  const modAPI::DoublePoint to = modAPI::RotatePoint(319.5, 199.5, gx, gy, modAPI::Pi / 6);
  tool.UserControl_MouseMove(platform::vbLeftButton, 0, static_cast<float>(to.X),
                             static_cast<float>(to.Y));
  ASSERT_NEAR(tool.RotationAngle(), modAPI::Pi / 6, 0.01);
  sheet.Paint(dc);
  SavePicture(picture, QStringLiteral("/tmp/kelvaro_stencil_rotate.png"));

  // The turned patterns: the section lines cross the centre region.
  EXPECT_TRUE(HasColour(picture, kBlack, 300, 180, 340, 220));
  // The circle's top, about 199 across (cos(Pi/4) of the 300 x 180 diagonal), in the teal
  // of the rotate grips.
  const platform::Shape& circle = tool.shpCircle();
  ASSERT_TRUE(circle.Visible());
  EXPECT_EQ(circle.Width(), 247);
  const int ct = static_cast<int>(circle.Top());
  EXPECT_TRUE(HasColour(picture, kTeal, 310, ct - 1, 330, ct + 2));
  // The pressed grip shows its outline only: its inside is not its back colour.
  const platform::Shape& pressed = tool.Grip(GripKind::Rotate, 0);
  EXPECT_EQ(pressed.Width(), 21);
  EXPECT_FALSE(HasColour(picture, kRotateBack, static_cast<int>(pressed.Left()) + 4,
                         static_cast<int>(pressed.Top()) + 4, static_cast<int>(pressed.Left()) + 17,
                         static_cast<int>(pressed.Top()) + 17));
  // The read-out's halo beside the grip, and the guide lines across the worksheet's edges.
  const ctlLabel& info = tool.lblInfo();
  ASSERT_TRUE(info.Visible());
  EXPECT_TRUE(HasColour(picture, kHalo, static_cast<int>(info.Left()), static_cast<int>(info.Top()),
                        static_cast<int>(info.Left() + info.Width()),
                        static_cast<int>(info.Top() + info.Height())));
  EXPECT_TRUE(HasColour(picture, kTeal, 0, 0, 3, 400) || HasColour(picture, kTeal, 0, 0, 640, 3));
  modAPI::ShowReferenceLines = false;
}
