// The frame window's own procedure: the worksheet is placed before the window's move handling
// and after its resize, and the window keeps its minimum size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/Form.h"
#include "platform/ShapeMask.h"
#include "worksheet/frmResizer.h"

using namespace platform;

namespace {

std::vector<std::string>* g_log = nullptr;

LRESULT PreviousProc(Form*, std::uint32_t message, WPARAM wParam, LPARAM) {
  g_log->push_back("previous " + std::to_string(message) + " " + std::to_string(wParam));
  return 77;
}

class WatchedFrame : public frmResizer {
 public:
  void PositionWorksheet() override { g_log->push_back("PositionWorksheet"); }
};

}  // namespace

TEST(frmResizer, PlacesTheWorksheetBeforeMoveAndAfterSizeAndKeepsItsMinimum) {
  std::vector<std::string> log;
  g_log = &log;
  WatchedFrame frame;
  frame.Load();
  ASSERT_EQ(frame.CurrentWindowProc(), &frmResizer::WindowProc);
  ASSERT_EQ(frame.OldWndProc(), &Form::RuntimeWindowProc);
  // Watch what reaches the replaced procedure: a recorder below the frame's own.
  frame.Unload();
  EXPECT_EQ(frame.CurrentWindowProc(), &Form::RuntimeWindowProc);
  frame.SetWindowProc(&PreviousProc);
  frame.Load();
  ASSERT_EQ(frame.OldWndProc(), &PreviousProc);
  log.clear();

  struct Case {
    std::uint32_t message;
    WPARAM wParam;
    std::vector<std::string> expected;
  } cases[] = {
      {WM_MOVE, 0, {"PositionWorksheet", "previous 3 0"}},
      {WM_SIZE, 0, {"previous 5 0", "PositionWorksheet"}},
      {WM_SYSCOMMAND, 1010, {"previous 274 1010"}},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(frmResizer::WindowProc(&frame, c.message, c.wParam, 0), 77);
    EXPECT_EQ(log, c.expected) << c.message;
  }

  log.clear();
  MINMAXINFO info;
  info.ptMinTrackSize = {112, 27};
  info.ptMaxTrackSize = {1292, 1036};
  frmResizer::WindowProc(&frame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize, (POINTAPI{200, 124}));
  EXPECT_EQ(info.ptMaxTrackSize, (POINTAPI{1292, 1036}));
  EXPECT_TRUE(log.empty()) << "the previous procedure must not see the size query";

  frame.Unload();
  EXPECT_EQ(frame.CurrentWindowProc(), &PreviousProc);
  frame.SetWindowProc(&Form::RuntimeWindowProc);
  g_log = nullptr;
}

// The window draws its ring piece by piece, each rectangle of its region into a picture of
// that rectangle's size: every piece shows exactly the pixels of the whole picture there,
// the title's text and the boxes cut across pieces included.
TEST(frmResizer, EachPieceOfTheRingShowsWhatTheWholePictureShowsThere) {
  frmResizer frame;
  frame.Load();
  frame.Move(40, 30, 320, 210);
  frame.setCaption(QStringLiteral("Kelvaro Worksheet"));
  ASSERT_TRUE(frame.WindowRgn().has_value());
  ASSERT_TRUE(frame.ComposesRegionOnly());
  const std::int32_t w = frame.ScaleWidth(), h = frame.ScaleHeight();
  Image whole;
  frame.PaintClient(whole, RECT{0, 0, w, h});
  ASSERT_EQ(whole.Width(), w);
  const ShapeRects pieces = RegionRects(*frame.WindowRgn(), w, h);
  ASSERT_GE(pieces.size(), 3u);  // the title band and the two sides at least
  for (const ShapeRect& r : pieces) {
    Image piece(r.width, r.height, 0x123456);
    DeviceContext dc(piece);
    dc.SetOrigin(-r.x, -r.y);
    frame.PaintRegionPiece(dc);
    std::int32_t differing = 0;
    for (std::int32_t y = 0; y < r.height; ++y)
      for (std::int32_t x = 0; x < r.width; ++x)
        differing += piece.Pixel(x, y) != whole.Pixel(r.x + x, r.y + y);
    EXPECT_EQ(differing, 0) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
  frame.Unload();
}
