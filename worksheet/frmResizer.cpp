#include "worksheet/frmResizer.h"

#include <cmath>

#include "core/MlStringModule.h"
#include "core/modAPI_state.h"
#include "core/modMain.h"
#include "core/modStorage.h"
#include "platform/Application.h"
#include "platform/DeviceContext.h"
#include "platform/Input.h"
#include "platform/Region.h"
#include "platform/Screen.h"
#include "worksheet/WorksheetServices.h"
#include "worksheet/frmWorksheet.h"

namespace {

// The look of the drawn frame; none of them may be the key colour.
constexpr std::uint32_t kFace = 0xC8D0D4;
constexpr std::uint32_t kLight = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kDarkShadow = 0x404040;
constexpr std::uint32_t kCaption = 0x6A240A;
constexpr std::uint32_t kCaptionText = 0xFFFFFF;
constexpr std::uint32_t kGlyph = 0x000000;

void Bevel(platform::DeviceContext& dc, const platform::RECT& r, std::uint32_t topLeft,
           std::uint32_t bottomRight) {
  dc.FillRect(platform::RECT{r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
  dc.FillRect(platform::RECT{r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
  dc.FillRect(platform::RECT{r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  dc.FillRect(platform::RECT{r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

platform::RECT Inset(const platform::RECT& r, std::int32_t d) {
  return platform::RECT{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

void DrawBox(platform::DeviceContext& dc, const platform::RECT& r, bool close, bool pressed) {
  dc.FillRect(r, kFace);
  Bevel(dc, r, pressed ? kDarkShadow : kLight, pressed ? kLight : kDarkShadow);
  Bevel(dc, Inset(r, 1), pressed ? kShadow : kFace, pressed ? kFace : kShadow);
  const std::int32_t o = pressed ? 1 : 0;
  const platform::RECT g{r.Left + 4 + o, r.Top + 4 + o, r.Right - 4 + o, r.Bottom - 4 + o};
  if (close) {
    dc.SetPen(platform::PS_SOLID, 2, kGlyph);
    dc.MoveTo(g.Left, g.Top);
    dc.LineTo(g.Right - 1, g.Bottom - 1);
    dc.MoveTo(g.Right - 1, g.Top);
    dc.LineTo(g.Left, g.Bottom - 1);
  } else {
    dc.FrameRect(g, kGlyph);
    dc.FillRect(platform::RECT{g.Left, g.Top, g.Right, g.Top + 2}, kGlyph);
  }
}

}  // namespace

frmResizer::frmResizer() {
  setBorderless(true);
  setShowInTaskbar(false);
  // Its ring is drawn piece by piece straight to the window: no picture of its whole size.
  setDrawsStraightToWindow(true);
  formFrame_.setFrameStyle(3);
  refreshSink_ = tmrRefresh_.Tick.Subscribe([this] { tmrRefresh_Timer(); });
}

void frmResizer::SetRuntimeTexts() {
  setCaption(platform::Application::Title() + MlStringModule::MlString(264, QStringLiteral(" Worksheet")));
  Refresh();
}

void frmResizer::Form_Load() {
  using namespace platform;
  oldWndProc_ = SetWindowProc(&frmResizer::WindowProc);
  setBackColor(kKeyColor);
  setExStyle(WS_EX_LAYERED);
  SetLayeredAttributes(BackColor(), 0, LWA_COLORKEY);
  setTopmost(true);
  if (formFrame_.Container() != &Scene()) Scene().Add(formFrame_);
  ApplyRing();

  // Centred on the primary screen with the section ratio of its size, unless a placement was
  // saved.
  const double ratio = modAPI::SectionRatio > 0 ? modAPI::SectionRatio : (std::sqrt(5.0) - 1) / 2;
  const RECT screen = PrimaryScreen();
  const double sw = screen.Right - screen.Left, sh = screen.Bottom - screen.Top;
  Move(screen.Left + static_cast<std::int32_t>(std::lround((1 - ratio) * sw / 2)),
       screen.Top + static_cast<std::int32_t>(std::lround((1 - ratio) * sh / 2)),
       static_cast<std::int32_t>(std::lround(sw * ratio)),
       static_cast<std::int32_t>(std::lround(sh * ratio)));
  modStorage::RestoreWindowPlacement(*this, QStringLiteral("FormResizer"), false);
  PositionWorksheet();
}

void frmResizer::Form_Unload(std::int16_t& /*cancel*/) {
  SetWindowProc(oldWndProc_);
  oldWndProc_ = nullptr;
  frmWorksheet::unload();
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

void frmResizer::Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
  if (unloadMode != platform::vbFormControlMenu) return;
  // The close box pauses the program; the window stays loaded for the next showing.
  cancel = 1;
  if (auto* up = RegisteredWorksheetNeighbours().mainWindow) up->SetMode(AppMode::Pause, false);
}

void frmResizer::Form_Resize() {
  ApplyRing();
  const platform::RECT c = ClientArea();
  formFrame_.Move(static_cast<float>(c.Left), static_cast<float>(c.Top),
                  static_cast<float>(c.Right - c.Left), static_cast<float>(c.Bottom - c.Top));
  // A burst of sizes ends in one repaint after the last of them.
  tmrRefresh_.setEnabled(false);
  tmrRefresh_.setEnabled(true);
}

void frmResizer::tmrRefresh_Timer() {
  tmrRefresh_.setEnabled(false);
  Refresh();
}

void frmResizer::PositionWorksheet() {
  ReentryGuard guard(placing_);
  frmWorksheet& worksheet = frmWorksheet::instance();
  const PlacementStep step = DecidePlacement(!guard.Entered(), WindowState() == platform::vbMaximized,
                                             Visible(), worksheet.MaxSized());
  if (step == PlacementStep::Skip) return;
  if (step == PlacementStep::Normal) {
    worksheet.setMaxSized(false);
    const platform::RECT c = ClientArea();
    const platform::RECT r = WorksheetRectOnFrame(ClientToScreen(platform::POINTAPI{c.Left, c.Top}),
                                                  c.Right - c.Left, c.Bottom - c.Top);
    worksheet.Move(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    if (lastFrameSize_.Changed(Width(), Height())) Refresh();
  } else {
    Hide();
    worksheet.setMaxSized(true);
    setWindowState(platform::vbNormal);
  }
  if (worksheet.WindowState() != platform::vbMinimized) {
    if (auto* lens = RegisteredWorksheetNeighbours().lens) lens->SetRefPoint(worksheet.Left(), worksheet.Top());
  }
}

void frmResizer::ShowNormal() {
  using namespace platform;
  setExStyle(WS_EX_LAYERED);
  SetLayeredAttributes(BackColor(), 0, LWA_COLORKEY);
  setWindowState(vbNormal);
  Show(vbModeless);
  PositionWorksheet();
}

void frmResizer::Form_KeyDown(std::int16_t& keyCode, std::int16_t& shift) {
  frmWorksheet::instance().KeyDown(keyCode, shift);
}

// --- the drawn frame ---

namespace {

platform::Form::SizeEdge EdgeOf(FrameHit hit) {
  using E = platform::Form::SizeEdge;
  switch (hit) {
    case FrameHit::Left: return E::Left;
    case FrameHit::Top: return E::Top;
    case FrameHit::Right: return E::Right;
    case FrameHit::Bottom: return E::Bottom;
    case FrameHit::TopLeft: return E::TopLeft;
    case FrameHit::TopRight: return E::TopRight;
    case FrameHit::BottomLeft: return E::BottomLeft;
    case FrameHit::BottomRight: return E::BottomRight;
    default: return E::Move;
  }
}

}  // namespace

void frmResizer::ApplyRing() {
  platform::Region ring;
  for (const platform::RECT& r : ResizerRing(Width(), Height()))
    ring.Combine(platform::Region::Rect(r.Left, r.Top, r.Right, r.Bottom));
  if (!(WindowRgn() && *WindowRgn() == ring)) SetWindowRgn(ring);
}

void frmResizer::Form_MouseDown(std::int16_t button, std::int16_t /*shift*/, float x, float y) {
  if (button != platform::vbLeftButton) return;
  pressed_ = HitTestFrame(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), Width(), Height());
  switch (pressed_) {
    case FrameHit::Client: return;
    case FrameHit::CloseBox:
    case FrameHit::MaximizeBox: Refresh(); return;
    default:
      // The title bar moves the window, the border sizes it: the window manager's own drag
      // where it takes one, else the platform follows the pointer.
      BeginMoveResize(EdgeOf(pressed_), platform::GetCursorPos(), button);
      return;
  }
}

void frmResizer::Form_MouseUp(std::int16_t button, std::int16_t /*shift*/, float x, float y) {
  if (button != platform::vbLeftButton) return;
  const FrameHit pressed = pressed_;
  pressed_ = FrameHit::Client;
  const FrameHit released = HitTestFrame(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), Width(), Height());
  if (pressed == FrameHit::CloseBox || pressed == FrameHit::MaximizeBox) Refresh();
  // A box acts when the button comes up over it, as the system's own boxes do.
  if (released != pressed) return;
  if (pressed == FrameHit::CloseBox) SendMessage(platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0);
  else if (pressed == FrameHit::MaximizeBox) SendMessage(platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
}

void frmResizer::Form_DblClick() {
  if (pressed_ == FrameHit::Caption) {
    pressed_ = FrameHit::Client;
    SendMessage(platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
  }
}

void frmResizer::PaintClient(platform::Image& frame, const platform::RECT& /*dirty*/) {
  // The ring is small: it is drawn whole every time.
  if (frame.Width() != ScaleWidth() || frame.Height() != ScaleHeight())
    frame = platform::Image(ScaleWidth(), ScaleHeight());
  platform::DeviceContext dc(frame);
  DrawRing(dc);
}

void frmResizer::PaintRegionPiece(platform::DeviceContext& dc) { DrawRing(dc); }

void frmResizer::DrawRing(platform::DeviceContext& dc) {
  using namespace platform;
  const std::int32_t w = ScaleWidth(), h = ScaleHeight();
  const RECT client = ResizerClientArea(w, h);
  // The ring: everything outside the client area; the inside keeps the key colour.
  dc.FillRect(RECT{client.Left, client.Top, client.Right, client.Bottom}, BackColor());
  dc.FillRect(RECT{0, 0, w, client.Top}, kFace);
  dc.FillRect(RECT{0, client.Bottom, w, h}, kFace);
  dc.FillRect(RECT{0, client.Top, client.Left, client.Bottom}, kFace);
  dc.FillRect(RECT{client.Right, client.Top, w, client.Bottom}, kFace);
  Bevel(dc, RECT{0, 0, w, h}, kFace, kDarkShadow);
  Bevel(dc, RECT{1, 1, w - 1, h - 1}, kLight, kShadow);

  const RECT caption = ResizerCaptionRect(w);
  dc.FillRect(caption, kCaption);
  dc.SetTextColor(kCaptionText);
  Font font;
  font.Bold = true;
  dc.SetFont(font);
  const RECT maxBox = ResizerMaximizeBoxRect(w);
  RECT text{caption.Left + 4, caption.Top, maxBox.Left - 4, caption.Bottom};
  dc.DrawText(Caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  DrawBox(dc, maxBox, false, pressed_ == FrameHit::MaximizeBox);
  DrawBox(dc, ResizerCloseBoxRect(w), true, pressed_ == FrameHit::CloseBox);

  // The bevel around the inside.
  Scene().Paint(dc);
}
