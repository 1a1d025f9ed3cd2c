// The tool as the worksheet draws it: a connected and a free tool with their labels in the
// installed fonts, painted into an image that is also saved for a look
// (/tmp/kelvaro_measure_tools.png).

#include <gtest/gtest.h>

#include "MeasureFixture.h"
#include "PictureHelpers.h"
#include "core/modAPI_layout.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;

}  // namespace

TEST(MeasurePicture, ConnectedAndFreeToolsWithTheirLabels) {
  modAPI::ShowReferenceLines = false;
  FakeMeasureHost host;
  ctlMeasure connected, free;
  platform::WindowlessContainer sheet;
  for (ctlMeasure* t : {&connected, &free}) {
    t->setHost(&host);
    t->Move(0, 0, 640, 480);
    sheet.Add(*t);
    t->setColorA(static_cast<std::int32_t>(kBlue));
    t->setColorB(static_cast<std::int32_t>(kRed));
    t->setLineWidth(2);
    t->setEditMode(true);
    t->SetDefaultProperties();
  }
  host.tools = {&connected, &free};
  connected.setNumber(1);
  connected.CenterToScreen(false, 0, true);  // the default shape, moved to the left half:
  connected.setLineA({189, 60, 220, 259});
  connected.setLineB({317, 337, 220, 259});
  connected.setSelected(true);
  free.setNumber(2);
  free.setConnected(false);
  free.setLineA({420, 60, 470, 230});
  free.setLineB({600, 420, 480, 280});

  platform::Image image(640, 480, kWhite);
  platform::DeviceContext dc(image);
  sheet.Paint(dc);
  SavePicture(image, QStringLiteral("/tmp/kelvaro_measure_tools.png"));

  // The segments are drawn in their colours where no label lies over them.
  const modAPI::DoublePoint ca = modAPI::PointOnLine(connected.LineA(), 0.3);
  EXPECT_TRUE(HasColour(image, kBlue, int(ca.X) - 2, int(ca.Y) - 2, int(ca.X) + 3, int(ca.Y) + 3));
  const modAPI::DoublePoint cb = modAPI::PointOnLine(free.LineB(), 0.3);
  EXPECT_TRUE(HasColour(image, kRed, int(cb.X) - 2, int(cb.Y) - 2, int(cb.X) + 3, int(cb.Y) + 3));
  // Every shown label has black text inside its box and lies over no segment.
  for (const ctlMeasure* t : {&connected, &free}) {
    for (const ctlLabel* l : {&t->lblLengthA(), &t->lblLengthB(), &t->lblAngle1(), &t->lblAngle2()}) {
      if (!l->Visible()) continue;
      EXPECT_GT(l->Width(), 20);
      const int x0 = int(l->Left()), y0 = int(l->Top());
      EXPECT_TRUE(HasColour(image, 0x000000, x0, y0, x0 + int(l->Width()), y0 + int(l->Height())))
          << l->Caption().toStdString();
      for (const ctlMeasure* s : {&connected, &free})
        for (const modAPI::DoubleLine& seg : {s->LineA(), s->LineB()})
          EXPECT_FALSE(MeasureValues::SegmentCrossesBox(seg, modAPI::FormRect(*l)))
              << l->Caption().toStdString();
    }
  }

  // During a drag of the junction with reference lines on: the grown grip with its 3-pixel
  // border, the read-out beside it and the line back to where the junction was grabbed.
  modAPI::ShowReferenceLines = true;
  connected.UserControl_MouseDown(1, 0, 220, 259);
  connected.UserControl_MouseMove(1, 0, 250, 300);
  image.Fill(kWhite);
  sheet.Paint(dc);
  SavePicture(image, QStringLiteral("/tmp/kelvaro_measure_drag.png"));
  EXPECT_TRUE(connected.lblInfo().Visible());
  EXPECT_EQ(connected.lblInfo().Caption(), "X = 250  Y = 300");
  EXPECT_EQ(connected.Grip(MeasureGrip::Intersect).Width(), 21);
  EXPECT_TRUE(HasColour(image, 0xFF00BF, 225, 265, 245, 295));  // the reference line
  connected.UserControl_MouseUp(1, 0, 250, 300);
  modAPI::ShowReferenceLines = false;
}
