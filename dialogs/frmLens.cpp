#include "dialogs/frmLens.h"

#include <QString>
#include <algorithm>
#include <cstring>

#include "core/MlStringModule.h"
#include "core/Rounding.h"
#include "core/SettingsOptions.h"
#include "core/modAPI_colors.h"
#include "core/modMain.h"
#include "core/modStorage.h"
#include "dialogs/LensServices.h"
#include "platform/Input.h"
#include "platform/Windowless.h"

namespace {

// Start values that the first layout replaces.
constexpr std::int32_t kInitialLensSize = 300;
constexpr std::int32_t kTimerInterval = 15;
// The pointer as another timer of the same pass of the event loop asked it, if one did; never
// the answer of the magnifier's own last tick, 15 ms ago.
constexpr std::int32_t kPointerAgeMs = 5;
// The virtual screen is measured again every so many ticks (4.5 s).
constexpr std::int32_t kTicksPerScreenCheck = 300;
// Where an attached window lies relative to the pointer.
constexpr std::int32_t kStickOffsetX = 24;
constexpr std::int32_t kStickOffsetY = 32;
constexpr std::int32_t kStickAboveGap = 24;

constexpr std::int16_t kKeyF1 = 112;
constexpr std::int16_t kKeyF2 = 113;
constexpr std::int16_t kKeyF3 = 114;
constexpr std::int16_t kKeyF4 = 115;
constexpr std::int16_t kKeyF12 = 123;
constexpr std::int16_t kKeyContextMenu = 93;

class NoLensServices : public LensServices {
 public:
  void ShowHelp() override {}
  void ShowOptions(std::int32_t) override {}
  void SetMode(std::int32_t, bool) override {}
  void PopupLensMenu(platform::POINTAPI) override {}
  void SetLensMenuFactor(std::int16_t) override {}
  void SetLensMenuGridEnabled(bool) override {}
  void SetLensMenuStick(bool) override {}
  void SetLensMenuChecks(bool, bool, bool, bool, bool) override {}
};

LensServices* g_services = nullptr;

LensServices& Services() {
  static NoLensServices none;
  return g_services ? *g_services : none;
}

platform::RECT VirtualScreenRect() {
  return platform::RECT{modAPI::VirtualScreenLeft, modAPI::VirtualScreenTop,
                        modAPI::VirtualScreenRight, modAPI::VirtualScreenBottom};
}

}  // namespace

void RegisterLensServices(LensServices* services) { g_services = services; }
LensServices* GetLensServices() { return &Services(); }

frmLens::frmLens() : direct_(*this), keyPreview_(*this), tmrMain(kTimerInterval, false) {
  // A tool window without a control box, minimise or maximise button, above other windows:
  // attached to the pointer, with its caption empty, it has no title bar at all.
  setShowInTaskbar(false);
  setControlBox(false);
  setTopmost(true);
  // Its pictures go to its window directly at every tick, so an exposure is painted from the
  // form's own picture, not from a picture the toolkit keeps (which lags behind them). Above
  // every other window and drawn anew at every tick, it needs no copy kept by the server: that
  // would only double each put and make each move paint the whole window again.
  setDrawsStraightToWindow(true);
  setServerKeepsPixels(false);
  Move(200, 200, 240, 240);
  FormFrame.setFrameStyle(3);
  Scene().Add(FormFrame);
  layout_.LensWidth = layout_.LensHeight = kInitialLensSize;

  keyDown_ = keyPreview_.KeyDown.Subscribe(
      [this](std::int16_t& keyCode, std::int16_t shift) { Form_KeyDown(keyCode, shift); });
  // The layout is done again when the window shows: until then the client size is the
  // design size, whatever the placement restored. The frame around it is known from then on.
  // Hidden, the toolkit is told where the last moves left the window, for the placement the
  // main window saves.
  layoutOnShow_ = VisibleChanged.Subscribe([this](bool shown) {
    if (!shown) {
      direct_.Settle();
      return;
    }
    direct_.MeasureFrame();
    if (WindowState() == platform::vbNormal && ScaleHeight() > 1) ArrangeControls();
  });
}

frmLens::~frmLens() = default;

void frmLens::Form_Load() {
  SetRuntimeTexts();
  languageChanged_ = MlStringModule::GetLanguageSupport().LanguageChange.Subscribe(
      [this] { LangSup_LanguageChange(); });
  savedExStyle_ = ExStyle();
  modMain::LensOldWndProc = SetWindowProc(&modMain::LensWindowProc);
  modAPI::InitVirtualScreen();
  ReadSettings(modStorage::SettingsIni);
  layout_.LensWidth = layout_.LensHeight = kInitialLensSize;
  layout_.CaptureWidth = vb::CInt(static_cast<double>(kInitialLensSize) / factor_);
  layout_.CaptureHeight = vb::CInt(static_cast<double>(layout_.LensHeight) / factor_);
  setBackColor(lens::kBackColor);
  picInter_.Resize(layout_.CaptureWidth, layout_.CaptureHeight, static_cast<std::uint32_t>(lens::kBackColor));
  CGHZOrder = 0;
  SetMenuCheckBoxes();
  modStorage::RestoreWindowPlacement(*this, QStringLiteral("FormLens"), false);
  tick_ = tmrMain.Tick.Subscribe([this] { tmrMain_Timer(); });
  // Hidden, the magnifier has nothing to draw: its timer rests, and the first tick after it
  // shows again measures the screen anew.
  shown_ = VisibleChanged.Subscribe([this](bool shown) {
    if (shown && !tmrMain.Enabled()) tickCount_ = kTicksPerScreenCheck;
    tmrMain.setEnabled(shown);
  });
  tmrMain.setEnabled(Visible());
}

void frmLens::Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
  // The window has no close box of its own, but a window manager may still offer one (or
  // Alt+F4): the magnifier is shown and hidden only by the main window, which would go on
  // believing it open.
  if (unloadMode == platform::vbFormControlMenu) cancel = 1;
}

void frmLens::Form_Unload(std::int16_t& /*cancel*/) {
  tmrMain.setEnabled(false);
  shown_.Reset();
  tick_.Reset();
  languageChanged_.Reset();
  SetWindowProc(modMain::LensOldWndProc);
  modMain::LensOldWndProc = nullptr;
  capture_.Release();
  direct_.Release();
}

void frmLens::Form_Resize() {
  FormFrame.Move(0, 0, static_cast<float>(ScaleWidth()), static_cast<float>(ScaleHeight()));
  InvalidatePicture();
  direct_.MeasureFrame();
  if (WindowState() == platform::vbNormal) {
    Cls();
    if (ScaleHeight() > 1) ArrangeControls();
    Refresh();
  }
  SetCaption();
}

void frmLens::SetCaption() {
  if (sticked_) {
    setCaption(QString());
  } else {
    setCaption(MlStringModule::MlString(243, QStringLiteral("Magnifier ")) +
               QString::number(factor_) + QStringLiteral(" X"));
  }
}

void frmLens::LangSup_LanguageChange() {
  SetRuntimeTexts();
  SetCaption();
}

// --- settings ---

void frmLens::ReadSettings(INIFile& ini) {
  SettingsOptions stored;
  {
    INIFile::Batch reading(ini);  // one read of the file for all the keys
    for (const char* key : LensSettingKeys) ReadOption(ini, key, stored);
  }
  // Each setter runs its whole behaviour, in the order of the keys.
  setFactor(lens::ClampFactor(stored.LensFactor));
  setSticked(stored.LensSticked);
  CursorOn = stored.LensCursorOn;
  HotSpotOn = stored.LensHotSpotOn;
  HotSpotColor = stored.LensHotSpotColor;
  HotSpotStyle = static_cast<lens::HotSpotShape>(stored.LensHotSpotStyle);
  HotSpotDrawMode = static_cast<lens::LensDrawMode>(stored.LensHotSpotDrawMode);
  GridOn = stored.LensGridOn;
  GridColor = stored.LensGridColor;
  GridDrawMode = static_cast<lens::LensDrawMode>(stored.LensGridDrawMode);
  // The file keeps one switch and one origin for top and left, one for bottom and right.
  setRulTOn(stored.LensRulTOn);
  setRulLOn(stored.LensRulTOn);
  setRulBOn(stored.LensRulBOn);
  setRulROn(stored.LensRulBOn);
  RulTOrigin = static_cast<lens::RulerOrigin>(stored.LensRulTOrigin);
  RulLOrigin = static_cast<lens::RulerOrigin>(stored.LensRulTOrigin);
  RulBOrigin = static_cast<lens::RulerOrigin>(stored.LensRulBOrigin);
  RulROrigin = static_cast<lens::RulerOrigin>(stored.LensRulBOrigin);
}

void frmLens::WriteSettings(INIFile& ini) const {
  SettingsOptions o;
  o.LensFactor = factor_;
  o.LensSticked = sticked_;
  o.LensCursorOn = CursorOn;
  o.LensHotSpotOn = HotSpotOn;
  o.LensHotSpotColor = HotSpotColor;
  o.LensHotSpotStyle = static_cast<std::int32_t>(HotSpotStyle);
  o.LensHotSpotDrawMode = static_cast<std::int32_t>(HotSpotDrawMode);
  o.LensGridOn = GridOn;
  o.LensGridColor = GridColor;
  o.LensGridDrawMode = static_cast<std::int32_t>(GridDrawMode);
  o.LensRulTOn = rulers_.Top;
  o.LensRulBOn = rulers_.Bottom;
  o.LensRulTOrigin = static_cast<std::int32_t>(RulTOrigin);
  o.LensRulBOrigin = static_cast<std::int32_t>(RulBOrigin);
  INIFile::Batch batch(ini);
  for (const char* key : LensSettingKeys) WriteOption(ini, key, o);
}

// --- properties ---

void frmLens::setFactor(std::int16_t factor) {
  factor_ = lens::ClampFactor(factor);
  Services().SetLensMenuFactor(factor_);
  SetCaption();
  Services().SetLensMenuGridEnabled(factor_ != 1);
  picLens_.Fill(static_cast<std::uint32_t>(lens::kBackColor));
  drawn_.valid = false;
  ArrangeControls();
}

void frmLens::setSticked(bool on) {
  if (!on) direct_.Settle();
  sticked_ = on;
  Services().SetLensMenuStick(on);
  SetCaption();
  ArrangeControls();
  SetMode(currentMode_);
  direct_.MeasureFrame();
}

void frmLens::setRulTOn(bool on) {
  rulers_.Top = on;
  ArrangeControls();
}
void frmLens::setRulBOn(bool on) {
  rulers_.Bottom = on;
  ArrangeControls();
}
void frmLens::setRulLOn(bool on) {
  rulers_.Left = on;
  ArrangeControls();
}
void frmLens::setRulROn(bool on) {
  rulers_.Right = on;
  ArrangeControls();
}

void frmLens::ArrangeControls() {
  layout_ = lens::ArrangeControls(ScaleWidth(), ScaleHeight(), factor_, GridOn, rulers_);
  const auto size = [](platform::Image& image, const platform::RECT& r) {
    const std::int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (image.Width() != w || image.Height() != h) {
      image.Resize(w, h, static_cast<std::uint32_t>(lens::kBackColor));
    }
  };
  size(picLens_, layout_.Lens);
  if (rulers_.Left) size(rulerImages_[static_cast<std::size_t>(lens::RulerSide::Left)], layout_.RulerLeft);
  if (rulers_.Right) size(rulerImages_[static_cast<std::size_t>(lens::RulerSide::Right)], layout_.RulerRight);
  if (rulers_.Top) size(rulerImages_[static_cast<std::size_t>(lens::RulerSide::Top)], layout_.RulerTop);
  if (rulers_.Bottom) size(rulerImages_[static_cast<std::size_t>(lens::RulerSide::Bottom)], layout_.RulerBottom);
  for (auto& painter : rulerPainters_) painter.Invalidate();
  drawn_.valid = false;
  InvalidatePicture();
  Refresh();
}

// --- the window's picture ---

void frmLens::InvalidatePicture() {
  // The whole picture is built again, and shown whole, at the next frame or paint.
  pictureValid_ = false;
  wholeShown_ = false;
  changed_.clear();
}

const platform::Image& frmLens::Picture() {
  if (!pictureValid_) {
    BuildPicture();
  } else if (pictureLags_) {
    PlacePieces();
  }
  return picture_;
}

void frmLens::PlaceInPicture(const platform::Image& part, const platform::RECT& at) {
  const std::int32_t w = std::min({part.Width(), at.Right - at.Left, picture_.Width() - at.Left});
  const std::int32_t h = std::min({part.Height(), at.Bottom - at.Top, picture_.Height() - at.Top});
  if (w <= 0 || h <= 0 || at.Left < 0 || at.Top < 0) return;
  for (std::int32_t y = 0; y < h; ++y) {
    std::memcpy(picture_.Bits() + static_cast<std::size_t>(at.Top + y) * picture_.Width() + at.Left,
                part.Bits() + static_cast<std::size_t>(y) * part.Width(),
                static_cast<std::size_t>(w) * 4);
  }
}

void frmLens::PlacePieces() {
  for (const RulerPlace& r : RulerPlaces()) {
    if (r.on) PlaceInPicture(RulerImage(r.side), r.at);
  }
  PlaceInPicture(picLens_, layout_.Lens);
  pictureLags_ = false;
}

void frmLens::MarkChanged(const platform::Image& part, const platform::RECT& at) {
  changed_.push_back(platform::PicturePiece{&part, at});
  pictureLags_ = true;
}

std::array<frmLens::RulerPlace, 4> frmLens::RulerPlaces() const {
  return {RulerPlace{lens::RulerSide::Top, rulers_.Top, RulTOrigin, true, layout_.RulerTop},
          RulerPlace{lens::RulerSide::Bottom, rulers_.Bottom, RulBOrigin, true, layout_.RulerBottom},
          RulerPlace{lens::RulerSide::Right, rulers_.Right, RulROrigin, false, layout_.RulerRight},
          RulerPlace{lens::RulerSide::Left, rulers_.Left, RulLOrigin, false, layout_.RulerLeft}};
}

void frmLens::BuildPicture() {
  // The frame behind everything, as the form paints it, then every picture over it.
  Form::PaintClient(picture_, ClientRect());
  pictureValid_ = true;
  PlacePieces();
}

void frmLens::PaintClient(platform::Image& frame, const platform::RECT& dirty) {
  const platform::Image& picture = Picture();
  if (frame.Width() != picture.Width() || frame.Height() != picture.Height()) {
    frame = picture;
    return;
  }
  const std::int32_t left = std::max(dirty.Left, 0), right = std::min(dirty.Right, frame.Width());
  for (std::int32_t y = std::max(dirty.Top, 0); y < std::min(dirty.Bottom, frame.Height()); ++y) {
    if (right <= left) break;
    const std::size_t at = static_cast<std::size_t>(y) * frame.Width() + left;
    std::memcpy(frame.Bits() + at, picture.Bits() + at, static_cast<std::size_t>(right - left) * 4);
  }
}

void frmLens::ShowPicture() {
  if (!wholeShown_) {
    changed_.clear();
    wholeShown_ = true;
    if (!direct_.Present(Picture(), ClientRect())) Refresh(ClientRect());
    return;
  }
  if (changed_.empty()) return;
  // The changed pieces go straight to the window, one put of them all; the window's picture
  // catches up only when the toolkit paints. Without shared memory the toolkit paints them.
  if (!direct_.PresentPieces(changed_.data(), changed_.size())) {
    platform::RECT part = changed_.front().at;
    for (const platform::PicturePiece& p : changed_) part = platform::UnionRects(part, p.at);
    if (!direct_.Present(Picture(), ClientRect())) Refresh(part);
  }
  changed_.clear();
}

// --- mode and position ---

void frmLens::SetMode(std::int32_t mode) {
  currentMode_ = mode;
  if (sticked_ && mode == 0) {
    setExStyle(savedExStyle_ | platform::WS_EX_LAYERED);
    SetLayeredAttributes(0xFFFFFFFFu, 255, platform::LWA_ALPHA);
  } else {
    setExStyle(savedExStyle_);
  }
}

void frmLens::UpdatePosition() {
  if (!sticked_ || WindowState() != platform::vbNormal || !Visible()) return;
  // Where the window is, as far as the program knows: asking the server would cost a round
  // trip at every tick.
  const platform::RECT r = direct_.KnownWindowRect();
  const std::int32_t width = r.Right - r.Left, height = r.Bottom - r.Top;
  std::int32_t x = cursorPos_.x + kStickOffsetX;
  std::int32_t y = cursorPos_.y + kStickOffsetY;
  if (y + height > modAPI::VirtualScreenBottom) {
    if (x + width <= modAPI::VirtualScreenRight) {
      y = modAPI::VirtualScreenBottom - height;
    } else {
      y = cursorPos_.y - height - kStickAboveGap;
    }
  }
  if (x + width > modAPI::VirtualScreenRight) x = modAPI::VirtualScreenRight - width;
  if (x != r.Left || y != r.Top) {
    direct_.MoveTo(x, y);
  } else {
    direct_.Settle();
  }
}

// --- the tick ---

void frmLens::Update() {
  if (Visible()) tmrMain_Timer();
}

void frmLens::tmrMain_Timer() {
  if (tickCount_ == kTicksPerScreenCheck) {
    tickCount_ = 0;
    modAPI::InitVirtualScreen();
    if (Visible()) direct_.MeasureFrame();
  }
  ++tickCount_;
  // Hidden, the window would draw nothing with the position: a tick then asks the server
  // nothing, as it runs all day. The first tick after showing reads it again.
  if (!Visible()) return;
  // The pointer and the capture around it in one round trip: the capture is asked for where
  // the pointer is expected, and asked again only when it went elsewhere.
  const std::int32_t w = layout_.CaptureWidth, h = layout_.CaptureHeight;
  const platform::RECT screen = VirtualScreenRect();
  const platform::ScreenCapture::AtPointer got = capture_.CaptureAtPointer(
      w, h, lens::ExpectedCaptureArea(cursorPos_, cursorBefore_, w, h, screen),
      [&](platform::POINTAPI p) { return lens::CaptureOrigin(p, w, h, screen); }, picInter_,
      static_cast<std::uint32_t>(lens::kBackColor), kPointerAgeMs);
  cursorBefore_ = cursorPos_;
  cursorPos_ = got.pointer.position;
  captureLeft_ = got.origin.x;
  captureTop_ = got.origin.y;
  ComposeFrame();
  UpdatePosition();
  // The put and the move go to the server together.
  direct_.Flush();
}

void frmLens::DrawLens() {
  DrawFrame();
  direct_.Flush();
}

void frmLens::DrawFrame() {
  if (!Visible()) return;
  capture_.Capture(captureLeft_, captureTop_, layout_.CaptureWidth, layout_.CaptureHeight,
                   picInter_, static_cast<std::uint32_t>(lens::kBackColor));
  ComposeFrame();
}

void frmLens::ComposeFrame() {
  DrawRulers();
  lens::LensFrame frame;
  frame.Factor = factor_;
  frame.LensWidth = layout_.LensWidth;
  frame.LensHeight = layout_.LensHeight;
  frame.Cursor = cursorPos_;
  frame.CaptureOrigin = CaptureOrigin();
  platform::CursorImage cursor = CursorOn ? platform::GetCursorImage() : platform::CursorImage{};
  const lens::LensSettings& settings = *this;
  // A still pointer over a still screen gives the same picture again: nothing to draw.
  if (!(drawn_.valid && drawn_.frame == frame && drawn_.layout == layout_ &&
        drawn_.settings == settings && drawn_.cursor == cursor && drawn_.capture == picInter_)) {
    lens::ComposeLens(picInter_, picLens_, frame, settings, cursor);
    MarkChanged(picLens_, layout_.Lens);
    drawn_.capture = picInter_;
    drawn_.frame = frame;
    drawn_.settings = settings;
    drawn_.cursor = std::move(cursor);
    drawn_.layout = layout_;
    drawn_.valid = true;
  }
  ShowPicture();
}

void frmLens::DrawRulers() {
  const platform::RECT screen = VirtualScreenRect();
  for (const RulerPlace& r : RulerPlaces()) {
    if (!r.on) continue;
    const std::int32_t offset =
        lens::RulerOffset(r.origin, r.horizontal, CaptureOrigin(), *this, screen);
    const lens::RulerState state = lens::MakeRulerState(r.side, layout_, factor_, GridOn, offset);
    const auto i = static_cast<std::size_t>(r.side);
    if (rulerPainters_[i].Paint(rulerImages_[i], state)) MarkChanged(rulerImages_[i], r.at);
  }
}

// --- menu ---

void frmLens::SetMenuCheckBoxes() {
  Services().SetLensMenuChecks(GridOn, CursorOn, HotSpotOn, rulers_.Top, rulers_.Bottom);
}

void frmLens::mnuLensFactor_Click(std::int16_t index) { setFactor(index); }

void frmLens::mnuLensGrid_Click() {
  GridOn = !GridOn;
  ArrangeControls();
  DrawLens();
  SetMenuCheckBoxes();
}

void frmLens::mnuLensCursor_Click() {
  CursorOn = !CursorOn;
  DrawLens();
  SetMenuCheckBoxes();
}

void frmLens::mnuLensHotSpot_Click() {
  HotSpotOn = !HotSpotOn;
  DrawLens();
  SetMenuCheckBoxes();
}

void frmLens::mnuLensTopLeftScales_Click() {
  const bool on = !rulers_.Top;
  setRulTOn(on);
  setRulLOn(on);
  SetMenuCheckBoxes();
}

void frmLens::mnuLensBottomRightScales_Click() {
  const bool on = !rulers_.Bottom;
  setRulBOn(on);
  setRulROn(on);
  SetMenuCheckBoxes();
}

void frmLens::mnuLensStick_Click() { setSticked(!sticked_); }

void frmLens::PopupMenuAt(platform::POINTAPI screen) { Services().PopupLensMenu(screen); }

// --- input ---

void frmLens::Form_MouseUp(std::int16_t button, std::int16_t /*shift*/, float /*x*/,
                           float /*y*/) {
  if (button == platform::vbRightButton) PopupMenuAt(platform::GetCursorPos());
}

void frmLens::Form_KeyDown(std::int16_t& keyCode, std::int16_t shift) {
  switch (keyCode) {
    case kKeyF1:
      Services().ShowHelp();
      keyCode = 0;
      break;
    case kKeyF12:
      Services().ShowOptions(2);
      keyCode = 0;
      break;
    case kKeyF2: Services().SetMode(0, false); break;
    case kKeyF3: Services().SetMode(2, shift == 1); break;
    case kKeyF4: Services().SetMode(1, shift == 1); break;
    case kKeyContextMenu: PopupMenuAt(ClientToScreen(platform::POINTAPI{0, 0})); break;
    default: break;
  }
}
