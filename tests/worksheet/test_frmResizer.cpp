// The frame window's own procedure: the worksheet is placed before the window's move handling
// and after its resize, and the window keeps its minimum size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Form.h"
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
