#pragma once
// The worksheet's frame window: the worksheet itself has no border, so this window supplies
// one. It is our own frameless, topmost window without a taskbar entry that draws its border,
// its title bar with maximise and close boxes and a bevel; its inside is keyed out (invisible
// and click-through) and the worksheet always lies on it, 5 pixels inside each edge.
// Dragging the title bar moves it, dragging an edge or corner sizes it (never below
// 200 x 124), through the window manager when it takes the request; maximising it hides it and maximises the worksheet alone; its close box switches
// the program to Pause.

#include <cstdint>

#include "controls/ctlFrame.h"
#include "platform/Form.h"
#include "platform/Timer.h"
#include "worksheet/ResizerFrame.h"
#include "worksheet/WorksheetPlacement.h"

class frmResizer : public platform::SingleForm<frmResizer> {
 public:
  frmResizer();

  // The inside's colour, which is also the colour key.
  static constexpr std::uint32_t kKeyColor = 0xC0C0C0;
  static constexpr std::int32_t kRefreshDelayMs = 222;
  static constexpr std::int32_t MinWidth = 200;
  static constexpr std::int32_t MinHeight = 124;

  // The frame window's procedure, installed while it is loaded: it keeps the worksheet on the
  // client area, placing it before the window's own move handling and after its resize, and
  // keeps the window at least MinWidth x MinHeight.
  static platform::LRESULT WindowProc(platform::Form* window, std::uint32_t message,
                                      platform::WPARAM wParam, platform::LPARAM lParam);
  // The procedure WindowProc replaced.
  platform::WindowProc OldWndProc() const { return oldWndProc_; }

  // The caption: the program's title and " Worksheet" in the present language.
  void SetRuntimeTexts();
  // Places the worksheet on the client area, or maximises it when this window is maximised
  // (virtual so that a test can watch when the window procedure asks for it).
  virtual void PositionWorksheet();
  // Back from a maximised worksheet: layered with its colour key, normal, shown, and the
  // worksheet placed on it again.
  void ShowNormal();

  // The client area (inside the drawn border and title bar), in this window's pixels.
  platform::RECT ClientArea() const { return ResizerClientArea(Width(), Height()); }
  platform::Timer& tmrRefresh() { return tmrRefresh_; }
  ctlFrame& FormFrame() { return formFrame_; }

  void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
  void Form_MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
  void Form_DblClick() override;
  void Form_KeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) override;
  void PaintClient(platform::Image& frame, const platform::RECT& dirty) override;
  // The window is a ring with a hole: it is drawn piece by piece, never as a whole picture.
  bool ComposesRegionOnly() const override { return true; }
  void PaintRegionPiece(platform::DeviceContext& dc) override;

 protected:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;
  void Form_Resize() override;

 private:
  void tmrRefresh_Timer();

  platform::WindowProc oldWndProc_ = nullptr;
  ctlFrame formFrame_;
  platform::Timer tmrRefresh_{kRefreshDelayMs, false};
  platform::Event<>::Subscription refreshSink_;
  FrameSizeMemo lastFrameSize_;
  bool placing_ = false;

  void ApplyRing();
  // The border, title bar, boxes and bevel, and the key colour inside; `dc`'s origin is the
  // window's top-left.
  void DrawRing(platform::DeviceContext& dc);

  // A press on a box (or the title bar, for a double click), until the button comes up.
  FrameHit pressed_ = FrameHit::Client;
};
