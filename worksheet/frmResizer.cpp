#include "worksheet/frmResizer.h"

#include "core/modMain.h"

void frmResizer::Form_Load() {
  setTopmost(true);
  Move(100, 100, 600, 400);
  oldWndProc_ = SetWindowProc(&frmResizer::WindowProc);
}

void frmResizer::Form_Unload(std::int16_t& /*cancel*/) {
  SetWindowProc(oldWndProc_);
  oldWndProc_ = nullptr;
}

platform::LRESULT frmResizer::WindowProc(platform::Form* window, std::uint32_t message,
                                         platform::WPARAM wParam, platform::LPARAM lParam) {
  using namespace platform;
  auto* frame = dynamic_cast<frmResizer*>(window);
  const platform::WindowProc previous = frame ? frame->oldWndProc_ : nullptr;
  switch (message) {
    case WM_MOVE:
      if (frame) frame->PositionWorksheet();
      return CallWindowProc(previous, window, message, wParam, lParam);
    case WM_SIZE: {
      const LRESULT result = CallWindowProc(previous, window, message, wParam, lParam);
      if (frame) frame->PositionWorksheet();
      return result;
    }
    case WM_GETMINMAXINFO:
      modMain::SetMinTrackSize(lParam, MinWidth, MinHeight, false);
      return DefWindowProc(window, message, wParam, lParam);
    default:
      return CallWindowProc(previous, window, message, wParam, lParam);
  }
}

void frmResizer::PositionWorksheet() {
  // The worksheet window lands with its own issue; until then there is nothing to place.
}
