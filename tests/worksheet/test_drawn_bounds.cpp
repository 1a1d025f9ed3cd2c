// What a tool reports as the pixels it draws, and the worksheet's repaint of only what a drag
// step changed: every pixel a tool draws lies inside its drawn bounds, and a series of drag
// steps, each painting only the part the worksheet asks for, leaves the same picture as a
// full paint.

#include <gtest/gtest.h>

#include <vector>

#include "CatalogueFixture.h"
#include "MeasureFixture.h"
#include "platform/DeviceContext.h"
#include "platform/Image.h"
#include "worksheet/ctlRatioGrid.h"
#include "worksheet/frmWorksheet.h"

using platform::RECT;

namespace {

constexpr int kWidth = 640, kHeight = 400;

bool Inside(const RECT& outer, int x, int y) {
  return x >= outer.Left && x < outer.Right && y >= outer.Top && y < outer.Bottom;
}

int Area(const RECT& r) { return platform::IsEmptyRect(r) ? 0 : (r.Right - r.Left) * (r.Bottom - r.Top); }

// The pixels outside `bounds` that drawing the control changed, on a white and on a black
// ground (a grip drawn with a raster operation may leave one of them as it was).
int PixelsDrawnOutside(platform::WindowlessControl& control, const RECT& bounds) {
  int outside = 0;
  for (std::uint32_t ground : {0xFFFFFFu, 0x000000u}) {
    platform::Image picture(kWidth, kHeight, ground);
    platform::DeviceContext dc(picture);
    control.Draw(dc);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (picture.Pixel(x, y) != ground && !Inside(bounds, x, y)) ++outside;
      }
    }
  }
  return outside;
}

struct StencilCase {
  const char* what;
  modAPI::DoubleRect rect;
  double angle;
  std::int32_t lineWidth;  // 0 dotted, 1 dashed, n solid n - 1 wide
  bool selected;
  bool editMode = true;  // grips shown
};

}  // namespace

TEST_F(CatalogueTest, AStencilDrawsNothingOutsideItsDrawnBounds) {
  const StencilCase cases[] = {
      {"upright, dotted, not selected", {200, 120, 440, 280}, 0, 0, false},
      {"turned, dashed, selected", {200, 120, 440, 280}, 0.7, 1, true},
      {"turned a quarter, wide pen", {250, 100, 390, 300}, 1.5708, 4, true},
      {"small, at the corner", {2, 2, 60, 40}, 0.3, 3, true},
      {"no grips, wide pen", {200, 120, 440, 280}, 0, 5, false, false},
      {"no grips, turned, dotted", {200, 120, 440, 280}, 0.5, 0, false, false},
  };
  PatternSlots list;
  const int patterns[] = {7, 11, 6, 10, 14};  // both spirals, section, rectangles, ellipses
  for (std::size_t i = 0; i < list.size(); ++i) list[i].Pattern = patterns[i];
  for (const StencilCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::WindowlessContainer sheet;
    ctlRatioGrid tool;
    sheet.Add(tool);
    tool.Move(0, 0, kWidth, kHeight);
    tool.SetDefaultProperties();
    tool.setEditMode(c.editMode);
    tool.setPatternList(list);
    ASSERT_TRUE(tool.setRectBound(c.rect));
    tool.setRotationAngle(c.angle);
    tool.setLineWidth(c.lineWidth);
    tool.setSelected(c.selected);
    const RECT bounds = tool.DrawnBounds();
    EXPECT_EQ(PixelsDrawnOutside(tool, bounds), 0);
    // Bounded: far less than the whole sheet the tool covers.
    EXPECT_LT(Area(bounds), kWidth * kHeight * 3 / 4);
  }
}

TEST_F(MeasureTest, AMeasurementToolDrawsNothingOutsideItsDrawnBounds) {
  platform::WindowlessContainer sheet;
  sheet.Add(tool);
  for (bool references : {false, true}) {
    SCOPED_TRACE(references ? "reference lines" : "plain");
    modAPI::ShowReferenceLines = references;
    tool.setSelected(true);
    tool.setLineWidth(3);
    tool.Refresh();
    const RECT bounds = tool.DrawnBounds();
    EXPECT_EQ(PixelsDrawnOutside(tool, bounds), 0);
    EXPECT_LT(Area(bounds), 800 * 600 / 2);
  }
}

TEST_F(CatalogueTest, DragStepsPaintOnlyWhatTheToolChangedAndLeaveTheFullPicture) {
  frmWorksheet ws;
  ws.Move(0, 0, kWidth, kHeight);
  ws.setGridEnabled(true);
  ws.setGridStyle(2);
  ws.setGridLineWidth(2);
  modAPI::GridSizeX = modAPI::GridSizeY = 50;
  PatternSlots list;
  const int patterns[] = {7, 11, 6, 10, 14};
  for (std::size_t i = 0; i < list.size(); ++i) list[i].Pattern = patterns[i];
  std::vector<ctlRatioGrid*> stencils;
  for (int i = 0; i < 4; ++i) {
    auto* tool = dynamic_cast<ctlRatioGrid*>(ws.AddNewControl(kStencilTool));
    ASSERT_NE(tool, nullptr);
    tool->setPatternList(list);
    ASSERT_TRUE(tool->setRectBound({100.0 + 60 * i, 80, 300.0 + 60 * i, 240}));
    tool->setRotationAngle(i * 0.4);
    tool->setLineWidth(2);
    tool->setColor(0x00A0FF);
    stencils.push_back(tool);
  }
  ws.setClickable(true);
  ctlRatioGrid* dragged = stencils[1];
  const platform::Shape& grip = dragged->Grip(GripKind::Move, 0);
  const float gx = grip.Left() + grip.Width() / 2, gy = grip.Top() + grip.Height() / 2;
  ws.Scene().MouseDown(platform::vbLeftButton, 0, gx, gy);
  ws.SelectControl(dragged);
  ASSERT_EQ(ws.Scene().CaptureHolder(), dragged);

  platform::Image frame;
  ws.PaintClient(frame);
  struct Step {
    double dx, dy, angle;
    std::int32_t lineWidth;
  };
  const Step steps[] = {{3, 1, 0.0, 2}, {-40, 25, 0.0, 2}, {5, -3, 0.9, 2},
                        {0, 0, 0.9, 5},  {12, 8, 0.2, 1},   {-200, -60, 0.2, 1}};
  for (const Step& s : steps) {
    const RECT before = dragged->DrawnBounds();
    modAPI::DoubleRect r = dragged->RectBound();
    r.Left += s.dx;
    r.Right += s.dx;
    r.Top += s.dy;
    r.Bottom += s.dy;
    ASSERT_TRUE(dragged->setRectBound(r));
    dragged->setRotationAngle(s.angle);
    dragged->setLineWidth(s.lineWidth);
    ASSERT_TRUE(ws.SceneRepaintsPart());
    const RECT area = ws.SceneRepaintArea();
    // Only the tool's old and new drawing, never the whole window.
    EXPECT_EQ(area, platform::IntersectRects(platform::UnionRects(before, dragged->DrawnBounds()),
                                             ws.ClientRect()));
    EXPECT_LT(Area(area), kWidth * kHeight);
    ws.PaintClient(frame, area);
  }
  EXPECT_EQ(ws.StaticLayerRedraws(), 1);
  // Another tool changing during the drag: all of it again.
  stencils[0]->setLineWidth(3);
  EXPECT_EQ(ws.SceneRepaintArea(), ws.ClientRect());
  ws.PaintClient(frame, ws.SceneRepaintArea());
  // The picture is the one a full paint without a drag makes.
  ws.Scene().ReleaseCapture();
  platform::Image reference;
  ws.PaintClient(reference);
  EXPECT_TRUE(frame == reference);
  EXPECT_FALSE(ws.SceneRepaintsPart());
}
